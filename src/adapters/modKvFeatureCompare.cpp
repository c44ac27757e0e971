// The adapter base's comparisons by faces and appearance, and the comparison steps
// the subclasses share.
#include "adapters/modKvFeature.h"

#include <vector>

#include "addin/CKvModelDocExPtr.h"
#include "addin/CKvPartDoc.h"
#include "addin/EntityCompareHelpers.h"
#include "addin/nrqoxApp.h"
#include "com/ComPtr.h"
#include "host/BrepInterfaces.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// The list must not be null; callers test it first. The new entry is handed to the list and not
// deleted here. A label2Id of 0 leaves the second label unset.
void AddStringEntry(nrReportList* list, const CString& side0, const CString& side1, int labelId,
                    int label2Id) {
    auto* entry = new nrTplCompareStringInfo(side0, side1);
    entry->label = GetMessageText(labelId);
    if (label2Id > 0) entry->label2 = GetMessageText(label2Id);
    list->Add(entry);
}

// The face-set mismatch entry of the geometry comparisons.
void AddFaceMismatchEntry(nrReportList* list) {
    AddStringEntry(list, L"-", L"-", 40, 39);
}

bool IsSuppressedModel(modFeature* model) {
    bool suppressed = false;
    model->IsSuppressed(&suppressed);
    return suppressed;
}

// The feature manager of a document, with a reference; null when there is none.
IKvFeatureManager* FeatureManagerOf(IKvModelDoc* document) {
    CKvModelDocExPtr docEx(document);
    if (!docEx.Get()) return nullptr;
    IKvFeatureManager* manager = nullptr;
    if (docEx.Get()->GetFeatureManager(&manager) < 0) return nullptr;
    return manager;
}

// Keeps a document's feature-tree position as it was found and puts it back when the
// scope ends, so that a comparison leaves the user's tree where it was.
class TreePositionKeeper {
public:
    // Reads the position but moves nothing, so it has to be constructed before the first move of
    // the tree.
    explicit TreePositionKeeper(IKvModelDoc* document) : manager_(FeatureManagerOf(document)) {
        if (!manager_) return;
        BSTR name = nullptr;
        VARIANT_BOOL rolledBack = 0;
        if (SUCCEEDED(manager_->GetTreePosition(&name, &rolledBack))) {
            // Stays false when the read fails, which the destructor tells apart from a tree that
            // was read and not rolled back.
            known_ = true;
            rolledBack_ = rolledBack != 0;
            firstRolledBack_ = name;
        }
        SysFreeString(name);
    }
    ~TreePositionKeeper() {
        if (!manager_) return;
        // A position that could not be read is taken to be the end of the tree.
        const bool before = known_ && rolledBack_;
        // A tree rolled back before "Cut1" is put back with kvTreeBefore and that name; in the
        // other cases it goes to the end with an empty name.
        BSTR name = SysAllocString(before ? firstRolledBack_.GetString() : L"");
        VARIANT_BOOL done = 0;
        manager_->SetTreePosition(before ? kvTreeBefore : kvTreeEnd, name, &done);
        SysFreeString(name);
        manager_->Release();
    }
    // A copy would move the tree and release the manager a second time.
    TreePositionKeeper(const TreePositionKeeper&) = delete;
    TreePositionKeeper& operator=(const TreePositionKeeper&) = delete;

private:
    // Holds one reference, given back by the destructor; null turns the keeper into a no-op.
    IKvFeatureManager* manager_;
    bool known_ = false;
    bool rolledBack_ = false;
    CString firstRolledBack_;
};

// A failed call or a negative count reads as no faces.
LONG HostFaceCount(IFeature* feature) {
    LONG count = 0;
    feature->GetFaceCount(&count);
    return count > 0 ? count : 0;
}

// A feature's own faces, released with the holder.
struct OwnFaces {
    // Must be the number of slots in faces, because the destructor passes both to
    // ReleaseFaceArray.
    LONG count = 0;
    IFace** faces = nullptr;
    ~OwnFaces() { modKvFeature::ReleaseFaceArray(faces, count); }
};

// Unpacks from the lowest byte up, the reverse of the packing when the colour is read: 32767 gives
// " (255,127,0)".
CString ColourText(uint32_t colour) {
    CString text;
    text.Format(L" (%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
    return text;
}

// Packed colours compare as the host's 32-bit longs.
long ColourAsLong(uint32_t colour) {
    // The step through int32_t keeps the sign the same where long is wider than 32 bits:
    // 0xFFFFFFFF becomes -1 either way.
    return static_cast<long>(static_cast<int32_t>(colour));
}

} // namespace

const EnumTextTable* modKvFeature::GetEnumTextTable75() {
    return GetEnumTextTable(75);
}

const EnumTextTable* modKvFeature::GetEnumTextTable85() {
    return GetEnumTextTable(85);
}

// Null entries are skipped, so a partly filled array can be passed as long as its unused slots are
// null. The array itself must come from new[].
void modKvFeature::ReleaseFaceArray(IFace** faces, LONG count) {
    if (!faces) return;
    for (LONG i = 0; i < count; ++i)
        if (faces[i]) faces[i]->Release();
    delete[] faces;
}

// Compares the faces recorded by IndexOwnFaces, without moving the feature tree; CompareOwnFaces
// is the variant that asks the host for the faces at the time of the call. The counts decide
// first, and the faces are fetched only when both sides have the same non-zero number.
double modKvFeature::CompareGeometry(modFeature* other, nrReportList* list) {
    if (!other || !other->adapter || !GetHostFeature() || !other->hostFeature) return 0.0;
    // A suppressed feature on either side ends the comparison as equal, before its faces are
    // looked at.
    if (IsSuppressedModel(model) || IsSuppressedModel(other)) return 1.0;
    const int c1 = ownFaceCount;
    const int c2 = other->adapter->ownFaceCount;
    if (c1 == 0 && c2 == 0) return 1.0;
    if (c1 != c2) {
        if (list) AddFaceMismatchEntry(list);
        return 0.0;
    }
    IFace** faces1 = nullptr;
    IFace** faces2 = nullptr;
    const bool got1 = GetIndexedFaces(model, &faces1);
    // The other side is fetched only when the first fetch succeeded; otherwise faces2 stays null
    // and the score is 0.0.
    const bool got2 = got1 && other->adapter->GetIndexedFaces(other, &faces2);
    // Faces that cannot be had are not a difference to report: 0.0 only.
    const bool compare = got1 && got2 && faces1 && faces2;
    const double score = compare && CompareFaceArrayPair(faces1, c1, faces2, c2) ? 1.0 : 0.0;
    // GetIndexedFaces sets the array only on success, so after a failure the pointer is null and
    // this call does nothing.
    ReleaseFaceArray(faces1, got1 ? c1 : 0);
    ReleaseFaceArray(faces2, got2 ? c2 : 0);
    if (compare && score < 1.0 && list) AddFaceMismatchEntry(list);
    return score;
}

double modKvFeature::CompareOwnFaces(modFeature* other, nrReportList* list) {
    if (!other || !other->adapter || !GetHostFeature() || !other->hostFeature) return 0.0;
    if (IsSuppressedModel(model) || IsSuppressedModel(other)) return 1.0;
    modKvFeature* otherAdapter = other->adapter;

    // Both keepers record their position before either tree moves, so two features of one document
    // store the same position. They are declared ahead of own1 and own2, and destruction runs in
    // reverse: the faces are released first, then the trees are put back.
    const TreePositionKeeper keepThis(GetModelDocument());
    const TreePositionKeeper keepOther(otherAdapter->GetModelDocument());
    // Each side's faces are taken while the tree stands just after that feature: when
    // both features share a document, the second move may roll the first one back.
    OwnFaces own1, own2;
    // A tree that cannot be moved counts as having no faces, so its faces are not asked for.
    const LONG nA = MoveTreePosition(kvTreeAfter) ? HostFaceCount(GetHostFeature()) : 0;
    if (nA > 0) GetOwnFaces(&own1.count, &own1.faces);
    const LONG nB = otherAdapter->MoveTreePosition(kvTreeAfter) ? HostFaceCount(other->hostFeature) : 0;
    if (nB > 0) otherAdapter->GetOwnFaces(&own2.count, &own2.faces);

    // These are the host's full face counts. GetOwnFaces drops faces owned by another feature, so
    // own1.count and own2.count can be smaller than nA and nB.
    if (nA == 0 && nB == 0) return 1.0;
    if (nA != nB) {
        if (list) {
            const CString format = GetMessageText(203);
            CString side0, side1;
            // Each side's count is put into message 203, so 6 against 8 faces reports both numbers
            // instead of the "-" of a plain face mismatch.
            KvFormatChecked(side0, format, L"d", static_cast<int>(nA));
            KvFormatChecked(side1, format, L"d", static_cast<int>(nB));
            AddStringEntry(list, side0, side1, 40, 0);
        }
        return 0.0;
    }
    const double score = CompareFaceArrays(own1.count, own1.faces, own2.count, own2.faces) ? 1.0 : 0.0;
    if (score < 1.0 && list) AddFaceMismatchEntry(list);
    return score;
}

// Asks the host for all faces of the feature and keeps those whose owner is this feature or that
// report no owner. The outputs are cleared first, so they are valid on each return. The kept
// references pass to the caller, who gives them back with ReleaseFaceArray.
bool modKvFeature::GetOwnFaces(LONG* count, IFace*** faces) {
    if (faces) *faces = nullptr;
    if (count) *count = 0;
    IFeature* feature = GetHostFeature();
    if (!feature || !count || !faces) return true;
    LONG n = 0;
    feature->GetFaceCount(&n);
    std::vector<IFace*> list;
    if (n > 0) {
        list.assign(static_cast<size_t>(n), nullptr);
        LONG filled = 0;
        feature->GetFaces(n, list.data(), &filled);
        // Limits the list to what the host filled: with n = 6, an answer of 4 keeps 4 entries, 9
        // keeps 6 and -1 keeps none.
        list.resize(static_cast<size_t>(filled < 0 ? 0 : (filled > n ? n : filled)));
    }
    std::vector<IFace*> kept;
    for (IFace* face : list) {
        if (!face) continue;
        IFeature* owner = nullptr;
        face->IGetFeature(&owner);
        // Ownership is decided by comparing interface pointers. A rejected face is released at
        // once, since nothing else would give its reference back.
        if (owner && owner != feature)
            face->Release();
        else
            kept.push_back(face);
        // The owner came with its own reference, which is separate from the face's and is released
        // whether or not the face was kept.
        if (owner) owner->Release();
    }
    *count = static_cast<LONG>(kept.size());
    if (kept.empty()) return true;
    *faces = new IFace*[kept.size()];
    for (size_t i = 0; i < kept.size(); ++i)
        (*faces)[i] = kept[i];
    return true;
}

HRESULT modKvFeature::ApplyColour() {
    IFeature* feature = GetHostFeature();
    if (!feature) return E_FAIL;
    double values[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    LONG status = 1;
    // The current values are read first because SetMaterialValues takes all nine: the entries
    // GetColor does not write go back as they were read.
    feature->GetMaterialValues(9, values, &status);
    model->GetColor(values);
    VARIANT_BOOL done = 0;
    return feature->SetMaterialValues(9, values, &done);
}

bool modKvFeature::MoveTreePosition(int code) {
    IKvFeatureManager* manager = FeatureManagerOf(GetModelDocument());
    if (!manager) return false;
    // The end position needs no feature, so it goes with an empty name; other codes are relative
    // to the feature named here.
    BSTR name = SysAllocString(code == kvTreeEnd ? L"" : model->GetName().GetString());
    VARIANT_BOOL done = 0;
    manager->SetTreePosition(code, name, &done);
    SysFreeString(name);
    manager->Release();
    // done is preset to 0, so a failed host call also answers false.
    return done != 0;
}

namespace {

// The element's own identity test with the face: a host may hand out two objects for
// one face. An element without the test is the face only when it is the same object.
bool IsSameFace(IFace* element, IFace* face) {
    // The null test comes first so that two null pointers do not count as the same face.
    if (!element || !face) return false;
    IKvSameEntity* identity = nullptr;
    if (FAILED(element->QueryInterface(IID_IKvSameEntity, reinterpret_cast<void**>(&identity))) || !identity)
        return element == face;
    VARIANT_BOOL same = 0;
    const HRESULT status = identity->IsSame(face, &same);
    identity->Release();
    return SUCCEEDED(status) && same != 0;
}

} // namespace

// Searches the document's body faces for each own face and stores the position of the first match,
// which GetIndexedFaces later uses to pick from the copy-face list. Calling it again replaces the
// earlier record. CompareGeometry reads both the count and the indices, so this has to run for
// both features beforehand.
void modKvFeature::IndexOwnFaces() {
    delete[] ownFaceIndex;
    ownFaceIndex = nullptr;
    OwnFaces own;
    GetOwnFaces(&own.count, &own.faces);
    ownFaceCount = own.count;
    if (own.count <= 0) return;
    if (!own.faces || !own.faces[0]) {
        ownFaceCount = 0;
        return;
    }
    auto* part = dynamic_cast<CKvPartDoc*>(FindDocWrapper(GetModelDocument()));
    // The count stays set for a document that is not a part, but without an index array
    // GetIndexedFaces answers false.
    if (!part) return;
    NRFpArray<IFace*> bodyFaces;
    part->GetBodyFaces(bodyFaces);
    ownFaceIndex = new int[static_cast<size_t>(own.count)];
    for (LONG i = 0; i < own.count; ++i) {
        // -1 marks a face not found among the body faces. One such entry is enough for
        // GetIndexedFaces to refuse the whole set.
        ownFaceIndex[i] = -1;
        for (int j = 0; j < bodyFaces.GetSize(); ++j)
            if (IsSameFace(bodyFaces.GetAt(j), own.faces[i])) {
                ownFaceIndex[i] = j;
                break;
            }
    }
}

// Takes position i of the body-face list to mean the same face as position i of the copy-face
// list, so the two lists must run in the same order. The result is all or nothing: *faces is set
// only when each index lies inside the copy list.
bool modKvFeature::GetIndexedFaces(modFeature* owningModel, IFace*** faces) {
    if (faces) *faces = nullptr;
    if (!faces || !owningModel || !owningModel->adapter) return false;
    const modKvFeature* adapter = owningModel->adapter;
    if (!adapter->ownFaceIndex || adapter->ownFaceCount < 1) return false;
    auto* part = dynamic_cast<CKvPartDoc*>(FindDocWrapper(owningModel->document));
    if (!part) return false;
    NRFpArray<IFace*> copyFaces;
    part->GetCopyFaces(copyFaces);
    // The trailing parentheses set the slots to null. ReleaseFaceArray needs that when a bad index
    // ends the loop early and the later slots have not been filled.
    IFace** out = new IFace*[static_cast<size_t>(adapter->ownFaceCount)]();
    for (int i = 0; i < adapter->ownFaceCount; ++i) {
        const int at = adapter->ownFaceIndex[i];
        if (at < 0 || at >= copyFaces.GetSize()) {
            ReleaseFaceArray(out, adapter->ownFaceCount);
            return false;
        }
        out[i] = copyFaces.GetAt(at);
        // The caller gets a reference of its own for each face, matching the Release in
        // ReleaseFaceArray.
        if (out[i]) out[i]->AddRef();
    }
    *faces = out;
    return true;
}

double modKvFeature::CompareAppearance(modFeature* other, nrReportList* list) {
    if (!other) return 0.0;
    // The three results are stored before they are combined. Chaining the calls with && would stop
    // at the first difference and leave the later ones out of the report.
    const bool colour = CompareColour(other, list);
    const bool light = CompareLight(other, list);
    const bool textured = CompareTexture(other, list);
    return colour && light && textured ? 1.0 : 0.0;
}

bool modKvFeature::CompareColour(modFeature* other, nrReportList* list) {
    if (!other) return false;
    double compared = 0.0, matched = 0.0;
    // The flag is negated on both sides, so the enumeration text is chosen by "has no own
    // material". Changing the sense here would swap the reported texts.
    CompareBoolEnumParameter(1133, modParam<bool>(!model->hasOwnMaterial.value, 3),
                             modParam<bool>(!other->hasOwnMaterial.value, 3), list, &compared, &matched,
                             GetEnumTextTable75(), -1);
    int tag = 7;
    CompareLongParameter(1140, modParam<long>(ColourAsLong(model->colour.value), 3),
                         modParam<long>(ColourAsLong(other->colour.value), 3), list, &compared, &matched, 0,
                         &tag);
    // The colour is compared a second time as text, which puts the readable components, such as "
    // (255,127,0)", before the comparison.
    CompareTextParameter(1131, modParam<CString>(ColourText(model->colour.value), 3),
                         modParam<CString>(ColourText(other->colour.value), 3), list, &compared, &matched, -1,
                         nullptr);
    return matched == compared;
}

bool modKvFeature::CompareLight(modFeature* other, nrReportList* list) {
    if (!other || !other->adapter) return false;
    // Pairs labels with lighting values in a different order from storage: label 1134 takes index
    // 4, which was read from values[7] or preference 77, and label 1135 takes index 0. Both tables
    // must be changed together.
    static const int kOrder[6] = {4, 0, 1, 2, 3, 5};
    static const int kLabels[6] = {1134, 1135, 1136, 1137, 1138, 1139};
    const modFeatLightProp& mine = lightValues.value;
    const modFeatLightProp& theirs = other->adapter->lightValues.value;
    double compared = 0.0, matched = 0.0;
    for (int i = 0; i < 6; ++i) {
        int tag = 11;
        CompareDoubleParameter(kLabels[i], modParam<double>(mine.values[kOrder[i]], 3),
                               modParam<double>(theirs.values[kOrder[i]], 3), list, &compared, &matched, -1,
                               &tag);
    }
    // Both totals are local to this step, so the answer depends on these six values alone and not
    // on the colour or texture results.
    return matched == compared;
}

// With two textures, name, value, angle and option are compared. With one, only the names are, and
// message 1146 stands in for the missing one. With none, nothing is counted, 0.0 equals 0.0 and
// the answer is true.
bool modKvFeature::CompareTexture(modFeature* other, nrReportList* list) {
    if (!other || !other->adapter) return false;
    const modFeatTextureProp& t1 = texture.value;
    const modFeatTextureProp& t2 = other->adapter->texture.value;
    double compared = 0.0, matched = 0.0;
    if (t1.Present && t2.Present) {
        // Uses the resolved names, so two textures stored under different names match when their
        // look-ups give the same text.
        CompareTextParameter(1145, modParam<CString>(t1.ResolvedName, 3),
                             modParam<CString>(t2.ResolvedName, 3), list, &compared, &matched, -1, nullptr);
        CompareDoubleParameter(1142, modParam<double>(t1.Value, 3), modParam<double>(t2.Value, 3), list,
                               &compared, &matched, -1, nullptr);
        int angleTag = 3;
        CompareDoubleParameter(1143, modParam<double>(t1.Angle, 3), modParam<double>(t2.Angle, 3), list,
                               &compared, &matched, -1, &angleTag);
        CompareBoolParameter(1144, modParam<bool>(t1.Option, 3), modParam<bool>(t2.Option, 3), list,
                             &compared, &matched, -1, nullptr);
    } else if (t1.Present || t2.Present) {
        const CString none = GetMessageText(1146);
        CompareTextParameter(1145, modParam<CString>(t1.Present ? t1.ResolvedName : none, 3),
                             modParam<CString>(t2.Present ? t2.ResolvedName : none, 3), list, &compared,
                             &matched, -1, nullptr);
    }
    return matched == compared;
}

// An object that is missing or is not a vertex leaves both totals unchanged, so the pair counts
// neither as a match nor as a difference. Only the two queried interfaces are released; the
// objects stay with the caller.
void modKvFeature::CompareVertexObjects(IDispatch* object1, IDispatch* object2, int labelId,
                                        nrReportList* list, double* compared, double* matched) {
    if (!object1 || !object2) return;
    IVertex* vertex1 = nullptr;
    IVertex* vertex2 = nullptr;
    object1->QueryInterface(IID_IVertex, reinterpret_cast<void**>(&vertex1));
    object2->QueryInterface(IID_IVertex, reinterpret_cast<void**>(&vertex2));
    if (vertex1 && vertex2) CompareVertexPositions(vertex1, vertex2, labelId, list, compared, matched);
    if (vertex1) vertex1->Release();
    if (vertex2) vertex2->Release();
}

void modKvFeature::CompareSketchPointObjects(IDispatch* object1, IDispatch* object2, int labelId,
                                             nrReportList* list, double* compared, double* matched) {
    if (!object1 || !object2) return;
    ComPtr<ISketchPoint> point1 = ComPtr<IDispatch>(object1).As<ISketchPoint>();
    ComPtr<ISketchPoint> point2 = ComPtr<IDispatch>(object2).As<ISketchPoint>();
    if (!point1 || !point2) return;
    nrqoxApp* app = GetAddinApp();
    IKvApp* host = app ? app->GetHostApp() : nullptr;
    ComPtr<IKvMathUtility> utility;
    if (host) host->GetMathUtility(utility.ReleaseAndGetAddressOf());
    // The conversion to model space needs the host's math utility. Without the add-in, its host or
    // the utility, the pair is left uncounted.
    if (!utility) return;
    double p1[3] = {0.0, 0.0, 0.0};
    double p2[3] = {0.0, 0.0, 0.0};
    // Both points are converted before comparing, because points of different sketches have
    // coordinates that cannot be compared directly.
    SketchPointToModel(point1.Get(), utility.Get(), p1);
    SketchPointToModel(point2.Get(), utility.Get(), p2);
    int tag = 9;
    ComparePositionParameter(labelId, modParam<nrposition>(nrposition(p1), 3),
                             modParam<nrposition>(nrposition(p2), 3), list, compared, matched, -1, &tag);
}

void modKvFeature::CompareVertexPositions(IVertex* vertex1, IVertex* vertex2, int labelId, nrReportList* list,
                                          double* compared, double* matched) {
    // Checked here as well, so a caller that holds vertices directly can pass null and have the
    // pair left out of the totals.
    if (!vertex1 || !vertex2) return;
    double p1[3] = {0.0, 0.0, 0.0};
    double p2[3] = {0.0, 0.0, 0.0};
    vertex1->IGetPoint(p1);
    vertex2->IGetPoint(p2);
    int tag = 9;
    ComparePositionParameter(labelId, modParam<nrposition>(nrposition(p1), 3),
                             modParam<nrposition>(nrposition(p2), 3), list, compared, matched, -1, &tag);
}

void modKvFeature::CompareFlagWithCount(bool flag1, bool flag2, long count1, long count2, nrReportList* list,
                                        double* compared, double* matched) {
    CompareBoolEnumParameter(778, modParam<bool>(flag1, 3), modParam<bool>(flag2, 3), list, compared, matched,
                             GetEnumTextTable85(), -1);
    // A count is compared only when both flags are on. Flags on/off with counts 5 and 7 add just
    // the flag's difference; on/on with the same counts adds a second test for the numbers.
    if (flag1 && flag2)
        CompareLongParameter(779, modParam<long>(count1, 3), modParam<long>(count2, 3), list, compared,
                             matched, 791, nullptr);
}
