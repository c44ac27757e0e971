// CKvPartDoc: the wrapper of one open host part. Besides the base's answers it owns
// the part's event sink (created and connected when it is given its application),
// counts the part's solid bodies and keeps two parallel face lists (the faces of the
// part's bodies and of copies of them), which stay empty until CollectBodyFaces runs.
// The wrapper holds one reference on every listed face and on every copy it made,
// and gives them back when it goes.
//
// The size maps give every body its volume and every feature the volume of the
// smallest body its faces lie on; each key holds one reference of its own, given back
// by ClearSizeMaps. The fillet-search pair stores the name of the first tree item
// that is not rolled back and moves the tree back to it afterwards.
#pragma once

#include "addin/CKvModelDoc.h"
#include "host/BrepInterfaces.h"
#include "model/NRFpArray.h"

class kvxPartEvents;
class CKvTessBody;

using CKvFeatureSizeMap = CMap<IFeature*, IFeature*, double, double>;
using CKvBodySizeMap = CMap<IBody2*, IBody2*, double, double>;

class CKvPartDoc : public CKvModelDoc {
public:
    explicit CKvPartDoc(IKvModelDoc* document);
    ~CKvPartDoc() override;

    // Also creates the part event sink and connects it to the host document.
    void SetApplication(CKvApp* application) override;

    // Solid bodies of the part; 0 without a part interface or bodies.
    int GetBodyCount();
    // Appends the bodies of the kind, each with a reference for the caller; true for
    // one body or more.
    bool GetBodies(NRFpArray<IBody2*>& bodies, int kind, bool flag);
    // True without a part or when it has neither solid nor sheet bodies.
    bool IsEmpty() override;
    IFeature* GetFeatureByName(CString name) override;
    // The same, telling a lookup the host failed (failed set) from a part that has no
    // feature of that name (null, failed clear).
    IFeature* LookUpFeature(CString name, bool* failed);
    // Volume of a solid body; 0.0 for anything else.
    static double GetBodyVolume(IBody2* body);
    // The smallest recorded volume of the bodies the feature's faces lie on.
    double GetFeatureBodyVolume(IFeature* feature);

    // Fills both size maps once; true when the walk met a feature.
    bool ComputeBodySizes();
    CKvFeatureSizeMap* GetFeatureSizeMap() const { return m_featureSizes; }
    CKvBodySizeMap* GetBodySizeMap() const { return m_bodySizes; }
    void ClearSizeMaps();

    void PrepareFilletSearch();
    void FinishFilletSearch();
    const CString& GetStoredItemName() const { return m_storedItemName; }

    // The body's faces as triangles; null when the host cannot tessellate it.
    static CKvTessBody* TessellateBody(IBody2* body, double chordTolerance);

    // Copies of the two face lists; the faces carry no reference of the copy's own.
    void GetBodyFaces(NRFpArray<IFace*>& faces) const { faces = m_bodyFaces; }
    void GetCopyFaces(NRFpArray<IFace*>& faces) const { faces = m_copyFaces; }
    // Appends the faces of every body of the part, and of a copy of each body; true
    // when the host answered bodies.
    bool CollectBodyFaces();
    // Appends the body's faces in its enumeration order, each with its own reference.
    static void AddBodyFaces(IBody* body, NRFpArray<IFace*>& list);
    // Releases the listed faces (and the copies they came from) and empties both lists.
    void ClearFaceLists();

    // Part events 1, 3, 5, 27 and 29 (the sink answers the host their negation).
    virtual int OnPartEvent1() { return 1; }
    virtual int OnPartEvent3() { return 1; }
    virtual int OnPartEvent5() { return 1; }
    virtual int OnPartEvent27() { return 1; }
    virtual int OnPartEvent29() { return 1; }

    kvxPartEvents* GetEventSink() const { return m_events; }

protected:
    kvxPartEvents* m_events = nullptr;
    NRFpArray<IFace*> m_bodyFaces;
    NRFpArray<IFace*> m_copyFaces;
    NRFpArray<IBody*> m_bodyCopies;
    CString m_storedItemName;
    CKvFeatureSizeMap* m_featureSizes = nullptr;
    CKvBodySizeMap* m_bodySizes = nullptr;
};
