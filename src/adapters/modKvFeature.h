// modKvFeature: the base of the adapters, the host-side half of a feature model.
// An adapter is created by its model's constructor, owned by the model and deleted
// with it; it wraps an existing host feature (reached through the model) and never
// creates one. The base reads the feature's name and appearance at construction,
// answers suppression, status and flagged sub-objects, suppresses and unsuppresses,
// and compares two features by their faces and appearance. Subclasses add the
// feature-data interface of their type and its parameters, and follow one protocol:
// the constructor reads the definition once; ReadDefinition reads values only;
// WriteDefinition puts them and applies the definition (true only when the host
// applied it); CopyParameters takes the other model's values whose condition is not 7.
// A read keeps a value's preset when the host does not give it; when the write would
// put that preset back (also through an interface the read could not query), the read
// marks the adapter (ValueReadFailed) and the modify step leaves the feature alone.
//
// Comparisons never fail: a missing other model or host feature gives 0.0. Face
// arrays handed out hold one reference per face; ReleaseFaceArray gives them back.
#pragma once

#include <vector>

#include "host/kvhost.h"
#include "model/CompareParameter.h"
#include "model/NRFpArray.h"
#include "model/modParam.h"

class CKvModelDoc;
class EnumTextTable;
class modFeature;

// The feature's lighting values: its material values 4 to 9, in the host's order.
struct modFeatLightProp {
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    bool isSet = false; // read from the feature itself
};

struct modFeatTextureProp {
    CString Name;
    CString ResolvedName; // what the texture's look-up gives for Name, else Name
    double Value = 0.0;
    double Angle = 0.0; // radians
    bool Option = false;
    bool Present = false; // the feature has a texture in the active configuration
};

class modKvFeature {
public:
    explicit modKvFeature(modFeature* owningModel);
    virtual ~modKvFeature();
    modKvFeature(const modKvFeature&) = delete;
    modKvFeature& operator=(const modKvFeature&) = delete;

    virtual bool ReadDefinition() = 0;
    virtual bool WriteDefinition() = 0;
    // -1.0: the base does not compare parameters.
    virtual double CompareParameters(modFeature* other, nrReportList* list);
    virtual double CompareHoleType(modFeature* other, nrReportList* list);
    virtual double IsSameHoleType(modFeature* other);
    virtual double CompareGeometry(modFeature* other, nrReportList* list);
    virtual double CompareOwnFaces(modFeature* other, nrReportList* list);
    virtual double CompareAppearance(modFeature* other, nrReportList* list);
    virtual void CopyParameters(modFeature* other) = 0;
    virtual double QuickCompare(modFeature* other);
    // In the model's configuration (the active one when it names none). Answers the
    // host call's status; *suppressed is false when the host does not answer.
    virtual int IsSuppressed(bool* suppressed);
    virtual bool HasFlaggedSubObject();
    // True only when the host changed the state; no host call when it is already right.
    virtual bool Suppress();
    virtual bool Unsuppress();
    virtual bool ReservedFlag();
    // The host feature's status, -1 when it cannot be read.
    virtual int GetStatusCode();
    // The feature's faces that no other feature owns: *faces is a new array (null
    // when *count is 0). Always true.
    virtual bool GetOwnFaces(LONG* count, IFace*** faces);
    // Writes the model's colour into the feature's material values; the host's status.
    virtual HRESULT ApplyColour();

    // The last step of every adapter's write, reached only when every value was put
    // (a write in which one put failed ends with false before it, so the host keeps
    // what it held): the host's modify call on the feature-data interface. True only
    // when the host applied the definition and rebuilt the feature.
    bool ApplyDefinition(IDispatch* data);

    modFeature* GetModel() const { return model; }
    IKvModelDoc* GetModelDocument() const;
    IFeature* GetHostFeature() const;

    static CString EndConditionText(int code);
    bool QueryHostFeatureFlag();
    void ReadColourAndLight(modFeature* owningModel);
    void ReadTexture(modFeature* owningModel);

    // Comparison steps of the appearance; true when all they counted matched.
    bool CompareColour(modFeature* other, nrReportList* list);
    bool CompareLight(modFeature* other, nrReportList* list);
    bool CompareTexture(modFeature* other, nrReportList* list);

    // Moves the feature tree of the model's document: code 1 to the end, any other
    // code with this feature's name.
    bool MoveTreePosition(int code);
    // Records, per own face, its index in the document's body-face list.
    void IndexOwnFaces();
    // The recorded faces, taken from the document's copy-face list.
    bool GetIndexedFaces(modFeature* owningModel, IFace*** faces);

    // Steps the subclasses' comparisons share; each adds to the caller's totals.
    void CompareVertexObjects(IDispatch* object1, IDispatch* object2, int labelId, nrReportList* list,
                              double* compared, double* matched);
    // Two sketch points compared by their model-space positions (tag 9).
    void CompareSketchPointObjects(IDispatch* object1, IDispatch* object2, int labelId, nrReportList* list,
                                   double* compared, double* matched);
    void CompareVertexPositions(IVertex* vertex1, IVertex* vertex2, int labelId, nrReportList* list,
                                double* compared, double* matched);
    void CompareFlagWithCount(bool flag1, bool flag2, long count1, long count2, nrReportList* list,
                              double* compared, double* matched);

    // Base services no adapter calls (modKvFeatureServices.cpp).
    // The feature after this one, with a reference (null at the end): the host's
    // answer, 1 without a host feature.
    int GetNextHostFeature(IFeature** next);
    // Appends each sub-feature whose host type name is typeName (case-sensitive), with
    // a reference the caller gives back; the names of such sub-features.
    void CollectSubFeaturesByType(const CString& typeName, NRFpArray<IFeature*>& features);
    void CollectSubFeatureNamesByType(const CString& typeName, std::vector<CString>& names);
    // Writes lightValues into the feature's material values 4 to 9, keeping the
    // colour; the host's answer.
    HRESULT ApplyLight();
    // Gives the feature the texture of texture's name in the active configuration.
    bool ApplyTexture();
    bool IsTypeCode46To62();
    // Edge comparisons: one test each, an entry (label message 199, numbered for the
    // "At" forms) for a pair that differs. True when the edges are the same.
    bool CompareEdges(IEdge* edge1, IEdge* edge2, nrReportList* list, double* compared, double* matched);
    bool CompareEdgeObjects(IDispatch* object1, IDispatch* object2, nrReportList* list, double* compared,
                            double* matched);
    bool CompareEdgesAt(IEdge* edge1, IEdge* edge2, int number, nrReportList* list, double* compared,
                        double* matched);
    // Pairs below the smaller count, numbered from 1; true when all compared the same.
    bool CompareEdgeObjectArrays(LONG count1, IDispatch** objects1, LONG count2, IDispatch** objects2,
                                 nrReportList* list, double* compared, double* matched);
    // The first vertex an edge of the feature's faces reports (start before end), with
    // a reference; null when none.
    static IVertex* FindFirstFaceVertex(IFeature* feature);

    const modParam<modFeatLightProp>& GetLightValues() const { return lightValues; }
    const modParam<modFeatTextureProp>& GetTexture() const { return texture; }
    int GetOwnFaceCount() const { return ownFaceCount; }
    // True when the last reading of the definition lost a size (a depth, diameter or
    // distance: read as 0, it would look small) to a failed host call. Kept up by the
    // extrusion, hole, wizard hole and chamfer adapters, whose sizes the simplification
    // tests, and the fillet adapter (its radius and item radii).
    bool SizeReadFailed() const { return sizeReadFailed; }
    // True when the last reading lost any value the write puts back (a size among
    // them), or a value that decides what the write puts: a modify leaves such a
    // feature alone, since its write would put the preset in the host's value's place.
    bool ValueReadFailed() const { return valueReadFailed; }

    static void ReleaseFaceArray(IFace** faces, LONG count);
    // The add-in's wrapper of a host document, or null.
    static CKvModelDoc* FindDocWrapper(IKvModelDoc* document);
    // Enumeration texts of the own-material flag and of a flag with a count.
    static const EnumTextTable* GetEnumTextTable75();
    static const EnumTextTable* GetEnumTextTable85();

protected:
    // The host feature's data interface I: its definition, queried for iid and given
    // back at once. The base holds the interface (*data, borrowed by the subclass)
    // until the adapter ends or a later fetch hands out a new one, which replaces it.
    // Answers whether the host handed out the definition; *data stays untouched when
    // it did not, and is null when the definition is not of that type.
    template <class I> bool FetchData(REFIID iid, I** data) {
        IFeature* feature = GetHostFeature();
        IDispatch* definition = nullptr;
        if (!feature || FAILED(feature->GetDefinition(&definition)) || !definition) return false;
        I* fetched = nullptr;
        definition->QueryInterface(iid, reinterpret_cast<void**>(&fetched));
        definition->Release();
        if (fetched) HoldData(fetched);
        *data = fetched;
        return true;
    }

    modFeature* model;
    int ownFaceCount = 0;
    int* ownFaceIndex = nullptr;
    modParam<modFeatLightProp> lightValues;
    modParam<modFeatTextureProp> texture;
    bool sizeReadFailed = false;
    bool valueReadFailed = false;

    // A new reading of the definition: nothing lost yet.
    void BeginRead() { sizeReadFailed = valueReadFailed = false; }
    // A read of a value the write puts back: notes its failure, answers its success.
    bool ValueRead(HRESULT hr) {
        if (FAILED(hr)) valueReadFailed = true;
        return SUCCEEDED(hr);
    }
    // ValueRead as a callable, for a helper that reads values on the adapter's behalf.
    auto ValueReadNote() {
        return [this](HRESULT hr) { return ValueRead(hr); };
    }
    // A read of a size, which the size tests also decide on.
    bool SizeRead(HRESULT hr) {
        if (FAILED(hr)) sizeReadFailed = true;
        return ValueRead(hr);
    }
    // The query of an interface a read goes through: when the host does not hand it
    // out nothing is read through it, and the write puts nothing through it either;
    // a lost read only where a value behind it decides what the write puts (decides).
    // Answers whether it was handed out.
    bool InterfaceRead(IUnknown* reached, bool decides) {
        if (!reached && decides) valueReadFailed = true;
        return reached != nullptr;
    }
    // Reads of one value; the preset stays when the host does not answer. A value the
    // write puts back (putBack) is read through ValueRead.
    template <class I> bool ReadFlag(I* data, HRESULT (I::*get)(VARIANT_BOOL*), bool putBack = true) {
        VARIANT_BOOL flag = 0;
        const HRESULT hr = (data->*get)(&flag);
        if (putBack) ValueRead(hr);
        return flag != 0;
    }
    template <class I, class T, class P>
    T ReadValue(I* data, HRESULT (I::*get)(T*), P preset, bool putBack = true) {
        T value = static_cast<T>(preset);
        const HRESULT hr = (data->*get)(&value);
        if (putBack) ValueRead(hr);
        return value;
    }

private:
    // Gives back the interface held before, if any.
    void HoldData(IUnknown* data);

    IUnknown* heldData = nullptr; // the last fetched data interface, one reference
};
