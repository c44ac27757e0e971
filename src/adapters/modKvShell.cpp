/*
 * Keeps a shell's general thickness, its face counts and a list of thicknesses for single faces,
 * and exchanges them with the host. Reading fills the numbers only; the faces themselves are
 * fetched during geometry comparison, while selection access to both features is held. Param5 owns
 * heap copies of the single thicknesses, and the two face lists own one reference per face.
 * Positions in Param5 correspond to positions in the thickness face list, which is how a matched
 * pair of faces finds its two values.
 */
#include "adapters/modKvShell.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/EntityCompareHelpers.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

modKvShell::modKvShell(modFeature* owningModel)
    : modKvFeature(owningModel), Thickness(0.0, 3), Param2(false, 3), FaceCount(0, 3), Param4(0, 3),
      Faces(NRFpArray<IFace*>(), 3), ThicknessFaces(NRFpArray<IFace*>(), 3), HasFaceThicknesses(0, 3) {
    if (FetchData(IID_IKvShellData, &FeatureData)) ReadDefinition();
}

modKvShell::~modKvShell() {
    ClearParam5();
    ReleaseFaces(ThicknessFaces.value);
    ReleaseFaces(Faces.value);
}

// The array stores bare pointers, so the elements must be deleted before RemoveAll drops them.
void modKvShell::ClearParam5() {
    for (int i = 0; i < Param5.GetSize(); ++i)
        delete Param5.GetAt(i);
    Param5.RemoveAll();
}

// Gives back the reference each entry holds and empties the list, so a second call, such as the
// destructor's after a comparison, releases nothing twice.
void modKvShell::ReleaseFaces(NRFpArray<IFace*>& faces) {
    for (int i = 0; i < faces.GetSize(); ++i)
        if (IFace* face = faces.GetAt(i)) face->Release();
    faces.RemoveAll();
}

// Returns -1.0 for an index with no entry, which happens when a read stopped early: with a count
// of 3 and one value read, index 2 gives -1.0.
modParam<double> modKvShell::GetParam5At(int index) const {
    if (index < 0 || index >= Param5.GetSize()) return modParam<double>(-1.0, 3);
    return *Param5.GetAt(index);
}

void modKvShell::SetParam5At(int index, modParam<double> value) {
    // The count and the list length can differ, so both limit the index: with a count of 3 and two
    // entries, index 2 is ignored.
    if (index < 0 || index >= Param4.value || index >= Param5.GetSize()) return;
    *Param5.GetAt(index) = value;
}

bool modKvShell::ReadDefinition() {
    BeginRead();
    if (!FeatureData) {
        Thickness.value = 0.0;
        Param2.value = true;
        FaceCount.value = 0;
        Param4.value = 0;
        HasFaceThicknesses = modParam<int>(0, 3);
        return false;
    }
    Thickness.value = ReadValue(FeatureData, &IKvShellData::GetThickness, 0.0);
    Param2.value = ReadValue(FeatureData, &IKvShellData::GetParam2, 1) != 0;
    LONG count = 0;
    FeatureData->GetFaceCount(&count);
    // A failed call leaves 0 and a negative count becomes 0, so the counts can serve as loop
    // limits and array sizes.
    FaceCount.value = count > 0 ? count : 0;
    count = 0;
    FeatureData->GetThicknessFaceCount(&count);
    Param4.value = count > 0 ? count : 0;
    HasFaceThicknesses.value = Param4.value > 0 ? 1 : 0;
    ClearParam5();
    for (long i = 0; i < Param4.value; ++i) {
        double value = 0.0;
        // Stopping at the first failure keeps every stored value at its host index; skipping one
        // would shift the rest. A failure at index 2 of 4 leaves two entries.
        if (FAILED(FeatureData->GetFaceThickness(LONG(i), &value))) break;
        Param5.Add(new modParam<double>(value, 3));
    }
    return true;
}

bool modKvShell::WriteDefinition() {
    if (!FeatureData) return false;
    if (FAILED(FeatureData->PutThickness(Thickness.value))) return false;
    if (FAILED(FeatureData->PutParam2(Param2.value ? 1 : 0))) return false;
    // Single thicknesses are written only from a complete list. With a count of 4 and two entries
    // none is put, and the host keeps its own.
    if (Param4.value > 0 && Param5.GetSize() == Param4.value)
        for (int i = 0; i < Param5.GetSize(); ++i)
            if (FAILED(FeatureData->PutFaceThickness(i, Param5.GetAt(i)->value))) return false;
    // Success needs both an accepted modify call and a feature status of 0 afterwards.
    return ApplyDefinition(FeatureData) && GetStatusCode() == 0;
}

void modKvShell::CopyParameters(modFeature* other) {
    modKvShell* source = AdapterOf<modKvShell>(other);
    if (!source) return;
    if (source->Thickness.condition != 7) Thickness = source->Thickness;
    if (source->Param2.condition != 7) Param2 = source->Param2;
    if (source->FaceCount.condition != 7) FaceCount = source->FaceCount;
    if (source->Param4.condition != 7) Param4 = source->Param4;
    // The list is replaced whatever the condition of Param4, so count and length may differ
    // afterwards. Each value is copied into a new object because both adapters delete their own.
    ClearParam5();
    // The source's list may be shorter than its count.
    for (int i = 0; i < source->Param5.GetSize() && i < source->Param4.value; ++i)
        Param5.Add(new modParam<double>(*source->Param5.GetAt(i)));
}

// Counts pairs, not faces: under an equality condition {1, 2} against {2, 2} gives 2.
// CompareParameters only asks whether the count is above zero.
int modKvShell::CountMatchingPairs(const NRFpArray<modParam<double>*>& a, const NRFpArray<modParam<double>*>& b) {
    int count = 0;
    for (int i = 0; i < a.GetSize(); ++i)
        for (int j = 0; j < b.GetSize(); ++j)
            if (TestConditionDouble(*a.GetAt(i), *b.GetAt(j)) > 0) ++count;
    return count;
}

int modKvShell::CountMatchingValues(const modParam<double>& value, const NRFpArray<modParam<double>*>& list) {
    int count = 0;
    for (int i = 0; i < list.GetSize(); ++i)
        if (TestConditionDouble(value, *list.GetAt(i)) != 0) ++count;
    return count;
}

double modKvShell::CompareParameters(modFeature* other, nrReportList* list) {
    modKvShell* candidate = AdapterOf<modKvShell>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    // The test has three outcomes: negative leaves the criterion out, 0 counts it as compared
    // only, and positive counts it as matched too.
    const int r = TestConditionInt(HasFaceThicknesses, candidate->HasFaceThicknesses);
    if (r >= 0) compared += 1.0;
    if (r > 0) matched += 1.0;
    CompareBoolParameter(216, Param2, candidate->Param2, list, &compared, &matched, -1, nullptr);
    CompareLongParameter(217, FaceCount, candidate->FaceCount, list, &compared, &matched, -1, nullptr);
    CompareLongParameter(218, Param4, candidate->Param4, list, &compared, &matched, -1, nullptr);
    if (Param4.condition == 0) {
        int tag = 0;
        // The general thicknesses are compared directly only when the candidate has no faces with
        // their own thickness; the search below covers the mixed cases.
        if (candidate->Param4.value == 0)
            CompareDoubleParameter(215, Thickness, candidate->Thickness, list, &compared, &matched, -1, &tag);
        // k collects hits between any thickness of one shell and any of the other. Under an
        // equality condition, a general thickness of 2 here matches a candidate with general
        // thickness 3 and a single face of 2.
        int k = 0;
        if (HasFaceThicknesses.value == 1) {
            // When only this shell has single thicknesses, the candidate's general value is tested
            // against them, carrying this shell's thickness condition.
            if (candidate->HasFaceThicknesses.value == 1)
                k = CountMatchingPairs(Param5, candidate->Param5);
            else
                k = CountMatchingValues(modParam<double>(candidate->Thickness.value, Thickness.condition), Param5);
        } else {
            k = TestConditionDouble(Thickness, candidate->Thickness) > 0 ? 1 : 0;
            if (candidate->HasFaceThicknesses.value == 1) k += CountMatchingValues(Thickness, candidate->Param5);
        }
        // The search is worth one point however many hits k holds.
        compared += 1.0;
        if (k > 0) matched += 1.0;
    } else {
        int tag = 1;
        CompareDoubleParameter(215, Thickness, candidate->Thickness, list, &compared, &matched, -1, &tag);
    }
    return ComputeMatchScore(compared, matched);
}

// Appends the faces to the list without clearing it. The count is also the size of the array the
// host fills, so it must be positive.
void modKvShell::FetchFaces(bool ownThickness, long count, NRFpArray<IFace*>& faces) {
    if (count <= 0) return;
    std::vector<IDispatch*> objects(size_t(count), nullptr);
    const HRESULT hr = ownThickness ? FeatureData->GetThicknessFaces(LONG(count), objects.data())
                                    : FeatureData->GetFaces(LONG(count), objects.data());
    if (FAILED(hr)) return;
    for (IDispatch* object : objects) {
        if (!object) continue;
        IFace* face = nullptr;
        // The list keeps the reference gained here, and the object's own is released below.
        // Objects that are not faces are dropped, so the list can end up shorter than the count.
        object->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face));
        if (face) faces.Add(face);
        object->Release();
    }
}

void modKvShell::ReadFaces() {
    FetchFaces(false, FaceCount.value, Faces.value);
}

// Unlike Faces, this list is not emptied after a comparison, so the faces of the previous one are
// released first.
void modKvShell::ReadThicknessFaces() {
    ReleaseFaces(ThicknessFaces.value);
    FetchFaces(true, Param4.value, ThicknessFaces.value);
}

namespace {

void AppendFaceListEntry(nrReportList* list, int labelId) {
    if (!list) return;
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    entry->label = GetMessageText(labelId);
    entry->label2 = GetMessageText(39);
    list->Add(entry);
}

} // namespace

double modKvShell::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvShell* candidate = AdapterOf<modKvShell>(other);
    if (HasFlaggedSubObject() || (candidate && candidate->HasFlaggedSubObject())) return 1.0;
    double compared = 0.0, matched = 0.0;
    if (!candidate || !FeatureData || !candidate->FeatureData) return 0.0;
    // Access to both definitions must be open before any face is fetched, and the guards keep it
    // until the function returns. If either is refused, no face is compared.
    modKvSelectionAccess<IKvShellData> mine(FeatureData, GetModelDocument());
    modKvSelectionAccess<IKvShellData> theirs(candidate->FeatureData, candidate->GetModelDocument());
    if (mine.Granted() && theirs.Granted()) {
        // Unequal counts, such as 3 and 4, add nothing here; CompareParameters already scores
        // them.
        if (FaceCount.value == candidate->FaceCount.value && FaceCount.value > 0) {
            compared += 1.0;
            ReadFaces();
            candidate->ReadFaces();
            if (CompareFaceLists(Faces.value, candidate->Faces.value))
                matched += 1.0;
            else
                AppendFaceListEntry(list, 1686);
        }
        if (Param4.value == candidate->Param4.value && Param4.value > 0) {
            compared += 1.0;
            ReadThicknessFaces();
            candidate->ReadThicknessFaces();
            if (CompareFaceLists(ThicknessFaces.value, candidate->ThicknessFaces.value)) {
                matched += 1.0;
                // Single thicknesses are compared only once the face lists agree, and they add
                // points of their own to the score.
                CompareFaceThicknesses(&compared, &matched, candidate, list);
            } else {
                AppendFaceListEntry(list, 1687);
            }
        }
    }
    // ReadFaces appends, so both lists must be empty before the next comparison. The calls are
    // harmless when nothing was fetched.
    ReleaseFaces(Faces.value);
    ReleaseFaces(candidate->Faces.value);
    return ComputeMatchScore(compared, matched);
}

// The two shells may list their faces in different orders, so every face is tried against every
// other. If face 0 here matches face 2 there, value 0 is compared with value 2.
void modKvShell::CompareFaceThicknesses(double* compared, double* matched, modKvShell* other, nrReportList* list) {
    const CString label2 = list ? GetMessageText(1687) : CString();
    int tag = 1;
    for (int i = 0; i < ThicknessFaces.value.GetSize(); ++i)
        for (int j = 0; j < other->ThicknessFaces.value.GetSize(); ++j) {
            if (!CompareTwoFaces(ThicknessFaces.value.GetAt(i), other->ThicknessFaces.value.GetAt(j))) continue;
            // The label is built only for a report, and it numbers faces from 1 while the loop
            // counts from 0.
            CString label;
            if (list)
                label.Format(L"%s<%d> %s", GetMessageText(197).GetString(), i + 1, GetMessageText(219).GetString());
            AccumulateDoubleCompare(label, GetParam5At(i), other->GetParam5At(j), list, compared, matched, label2,
                                    &tag);
        }
}
