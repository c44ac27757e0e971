/*
 * Moves a loft's settings between the host's loft data object and this adapter's parameters, in
 * both directions, and takes them over from another loft. The constructor fetches the data object
 * and fills the parameters through ReadDefinition. CopyParameters then changes parameters only, so
 * a WriteDefinition has to follow before the host sees them. Writing depends on an earlier read:
 * the profile and guide-curve counts and the guide curves' types decide whether the closed flag
 * goes back. Without the data object, reading and writing return false and the parameters keep the
 * values they had.
 */
#include "adapters/modKvLoft.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvProfileCompare.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/EntityCompareHelpers.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"
#include "model/nrEntityRef.h"

// Each parameter starts with condition 3 and a neutral value, which stays when FetchData fails.
// The constraint flags start as true, the same value ReadDefinition gives them for codes outside 1
// to 4. ReadDefinition is virtual, but called from a constructor it runs this class's version, so
// an override in a derived class would not be reached from here.
modKvLoft::modKvLoft(modFeature* owningModel)
    : modKvFeature(owningModel), Param1(true, 3), Thin(false, 3), HostFeatureFlag(false, 3), Param4(false, 3),
      Closed(false, 3), Param6(false, 3), Param7(false, 3), ThinType(0, 3), Thickness1(0.0, 3),
      Thickness2(0.0, 3), ThinTypeOneFlag(false, 3), StartConstraint(0, 3), StartConstraintFlag(true, 3),
      StartFactor(0.0, 3), EndConstraint(0, 3), EndConstraintFlag(true, 3), EndFactor(0.0, 3),
      ProfileCount(0, 3), GuideCurveCount(0, 3), GuideCurveConstraints(NRFpArray<int>(), 3),
      GuideCurveTypes(NRFpArray<long>(), 3), GuideCurveMode(0, 3), StartOption(false, 3), EndOption(false, 3),
      StartAngle(0.0, 3), EndAngle(0.0, 3), StartAngleFlag(false, 3), EndAngleFlag(false, 3) {
    if (FetchData(IID_IKvLoftData, &FeatureData)) ReadDefinition();
}

// The four wrappers supply CompareParameters with its value texts: table 1 for the constraint
// codes of both ends and of the guide curves, 2 for the thin-wall type, 16 for the constraint and
// angle flags, 95 for the guide-curve mode.
const EnumTextTable* modKvLoft::GetEnumTextTable1() {
    return GetEnumTextTable(1);
}
const EnumTextTable* modKvLoft::GetEnumTextTable2() {
    return GetEnumTextTable(2);
}
const EnumTextTable* modKvLoft::GetEnumTextTable16() {
    return GetEnumTextTable(16);
}
const EnumTextTable* modKvLoft::GetEnumTextTable95() {
    return GetEnumTextTable(95);
}

// Dependent values are read after the value that decides on them: the thin wall after Thin,
// factors, flags, options and angles after their constraint, the guide-curve arrays after their
// count. Keep that order when adding a parameter.
bool modKvLoft::ReadDefinition() {
    BeginRead();
    if (!FeatureData) return false;
    IKvLoftData* d = FeatureData;
    Param1.value = ReadFlag(d, &IKvLoftData::GetBoss, false);
    // Without the thin state nothing of the thin wall is read or written.
    Thin.value = ReadFlag(d, &IKvLoftData::GetThin, false);
    Param4.value = ReadFlag(d, &IKvLoftData::GetParam4);
    Closed.value = ReadFlag(d, &IKvLoftData::GetClosed);
    Param6.value = ReadFlag(d, &IKvLoftData::GetParam6);
    if (Thin.value) ThinWall().Read(d, -1, ValueReadNote());
    StartConstraint.value = ReadValue(d, &IKvLoftData::GetStartConstraint, 0);
    // Only codes 1 to 4 carry a factor and a flag. For another code, such as 0, both are set back
    // to 0.0 and true, so a second read does not keep those of an earlier constraint.
    if (IsCode1To4(StartConstraint.value)) {
        StartFactor.value = ReadValue(d, &IKvLoftData::GetStartFactor, 0.0);
        StartConstraintFlag.value = ReadFlag(d, &IKvLoftData::GetStartConstraintFlag);
    } else {
        StartFactor.value = 0.0;
        StartConstraintFlag.value = true;
    }
    EndConstraint.value = ReadValue(d, &IKvLoftData::GetEndConstraint, 0);
    if (IsCode1To4(EndConstraint.value)) {
        EndFactor.value = ReadValue(d, &IKvLoftData::GetEndFactor, 0.0);
        EndConstraintFlag.value = ReadFlag(d, &IKvLoftData::GetEndConstraintFlag);
    } else {
        EndFactor.value = 0.0;
        EndConstraintFlag.value = true;
    }
    // The counts and the guide curves' values decide only whether the closed flag goes
    // back, as read; the guide curves' arrays are read afresh.
    const short profiles = ReadValue(d, &IKvLoftData::GetProfileCount, 0, false);
    ProfileCount.value = profiles > 0 ? profiles : 0;
    const short guides = ReadValue(d, &IKvLoftData::GetGuideCurveCount, 0, false);
    // The clamp also protects the array size below: a count of -1 cast to size_t would ask for an
    // enormous vector.
    GuideCurveCount.value = guides > 0 ? guides : 0;
    GuideCurveConstraints.value.RemoveAll();
    GuideCurveTypes.value.RemoveAll();
    // The host numbers guide curves from 1, the array from 0, so entry 0 comes from curve 1. An
    // entry is added even when the call sets no code; it is then 0, which keeps later entries at
    // the place of their curve.
    for (short i = 0; i < GuideCurveCount.value; ++i) {
        SHORT code = 0;
        d->GetGuideCurveConstraint(SHORT(i + 1), &code);
        GuideCurveConstraints.value.Add(code);
    }
    if (GuideCurveCount.value > 0) {
        // The types come in one call, into a buffer of exactly the count passed along.
        // GuideCurvesAreClosed later pairs them with the curves by position.
        std::vector<LONG> types(size_t(GuideCurveCount.value), 0);
        d->GetGuideCurveTypes(LONG(types.size()), types.data());
        for (LONG type : types)
            GuideCurveTypes.value.Add(type);
    }
    HostFeatureFlag.value = QueryHostFeatureFlag();
    GuideCurveMode.value = ReadValue(d, &IKvLoftData::GetGuideCurveMode, 0, false);
    if (StartConstraint.value != 0) StartOption.value = ReadFlag(d, &IKvLoftData::GetStartOption, false);
    if (EndConstraint.value != 0) EndOption.value = ReadFlag(d, &IKvLoftData::GetEndOption, false);
    // Angles belong to codes 1 and 2 only, a narrower range than the 1 to 4 of factor and flag.
    // CompareParameters uses the same two codes.
    if (StartConstraint.value == 1 || StartConstraint.value == 2) {
        StartAngle.value = ReadValue(d, &IKvLoftData::GetStartAngle, 0.0, false);
        StartAngleFlag.value = ReadFlag(d, &IKvLoftData::GetStartAngleFlag, false);
    }
    if (EndConstraint.value == 1 || EndConstraint.value == 2) {
        EndAngle.value = ReadValue(d, &IKvLoftData::GetEndAngle, 0.0, false);
        EndAngleFlag.value = ReadFlag(d, &IKvLoftData::GetEndAngleFlag, false);
    }
    return true;
}

// Ties the shared thin-wall code to this adapter's own members and to the loft's get and put
// calls, so reading, writing and copying follow one set of rules. The call table is static because
// it is the same for every loft.
modKvThinWall<IKvLoftData, SHORT, short> modKvLoft::ThinWall() {
    static const modKvThinWallCalls<IKvLoftData, SHORT> calls = {&IKvLoftData::GetThinType, &IKvLoftData::PutThinType,
                                                                &IKvLoftData::GetThickness, &IKvLoftData::PutThickness};
    return {calls, ThinType, Thickness1, Thickness2, &ThinTypeOneFlag};
}

// Puts the values into the data object one by one and applies them at the end with
// ApplyDefinition. The puts made before a refused one are not taken back here. The boss flag, the
// options, the angles and the guide-curve mode are not put.
bool modKvLoft::WriteDefinition() {
    if (!FeatureData) return false;
    IKvLoftData* d = FeatureData;
    if (FAILED(d->PutParam4(Param4.value ? 1 : 0))) return false;
    if (ProfileCount.value > 2) {
        // The guide curves are examined only when Closed is true and there are some. With Closed
        // false and 2 guide curves, 0 is written without a look at them; with Closed true and 2
        // guide curves, 1 is written only if GuideCurvesAreClosed agrees. Otherwise the put is
        // skipped and the write goes on.
        const bool write = !(Closed.value && GuideCurveCount.value > 0) || GuideCurvesAreClosed();
        if (write && FAILED(d->PutClosed(Closed.value ? 1 : 0))) return false;
    }
    if (FAILED(d->PutParam6(Param6.value ? 1 : 0))) return false;
    if (Thin.value && !ThinWall().Put(d)) return false;
    if (FAILED(d->PutStartConstraint(StartConstraint.value))) return false;
    // The constraint is put first, then its flag and factor, and those two only for codes 1 to 4.
    // A refused flag ends the write before the factor is tried.
    if (IsCode1To4(StartConstraint.value) && (FAILED(d->PutStartConstraintFlag(StartConstraintFlag.value ? 1 : 0)) ||
                                              FAILED(d->PutStartFactor(StartFactor.value))))
        return false;
    if (FAILED(d->PutEndConstraint(EndConstraint.value))) return false;
    if (IsCode1To4(EndConstraint.value) && (FAILED(d->PutEndConstraintFlag(EndConstraintFlag.value ? 1 : 0)) ||
                                            FAILED(d->PutEndFactor(EndFactor.value))))
        return false;
    return ApplyDefinition(d);
}

// Counts, guide-curve arrays, options, angles and the guide-curve mode are not copied. Nothing
// changes when the other feature yields no loft adapter.
void modKvLoft::CopyParameters(modFeature* other) {
    modKvLoft* s = AdapterOf<modKvLoft>(other);
    if (!s) return;
    CopyIfSet(Param1, s->Param1);
    CopyIfSet(Thin, s->Thin);
    CopyIfSet(Param4, s->Param4);
    if (ProfileCount.value > 2 || s->ProfileCount.value > 2) CopyIfSet(Closed, s->Closed);
    CopyIfSet(Param6, s->Param6);
    if (s->Thin.value) ThinWall().TakeSet(s->ThinWall());
    CopyIfSet(StartConstraint, s->StartConstraint);
    // Tests our code after the copy above. If the source has 3, ours is now 3 and flag and factor
    // follow; if it has 0, ours is 0 and they stay. A source whose constraint has condition 7 may
    // still pass on its flag and factor, provided our own code is within 1 to 4.
    if (IsCode1To4(StartConstraint.value) && (IsCode1To4(s->StartConstraint.value) || s->StartConstraint.condition == 7)) {
        CopyIfSet(StartConstraintFlag, s->StartConstraintFlag);
        CopyIfSet(StartFactor, s->StartFactor);
    }
    CopyIfSet(EndConstraint, s->EndConstraint);
    if (IsCode1To4(EndConstraint.value) && (IsCode1To4(s->EndConstraint.value) || s->EndConstraint.condition == 7)) {
        CopyIfSet(EndConstraintFlag, s->EndConstraintFlag);
        CopyIfSet(EndFactor, s->EndFactor);
    }
}

// Fetches the curves under selection access and picks the test for each by its selection type. The
// loop condition ends the walk at the first open curve, and the whole array is released afterwards
// in either case.
bool modKvLoft::GuideCurvesAreClosed() {
    if (!FeatureData) return true;
    IKvModelDocEx* extended = ExtendedDocument(GetModelDocument());
    modKvSelectionAccess<IKvLoftData> access(FeatureData, extended);
    if (extended) extended->Release();
    if (!access.Granted()) return true;
    IKvLoftData* d = FeatureData;
    std::vector<IDispatch*> curves = FetchEntityArray(
        GuideCurveCount.value, [d](LONG n, IDispatch** out) { return d->GetGuideCurves(n, out); });
    bool closed = true;
    for (size_t i = 0; closed && i < curves.size(); ++i) {
        IDispatch* curve = curves[i];
        // A curve without a recorded type gets -1, which falls through to the last branch and
        // counts as open.
        const long type = int(i) < GuideCurveTypes.value.GetSize() ? GuideCurveTypes.value.GetAt(int(i)) : -1;
        if (type == 1) {
            IEdge* edge = nullptr;
            if (curve) curve->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&edge));
            if (!edge) {
                closed = false;
                continue;
            }
            IVertex* start = nullptr;
            IVertex* end = nullptr;
            edge->IGetStartVertex(&start);
            edge->IGetEndVertex(&end);
            // An edge counts as closed when its start and end vertices compare as the same point.
            closed = CompareVertexPoints(start, end);
            if (start) start->Release();
            if (end) end->Release();
            edge->Release();
        } else if (type == 9) {
            ISketch* sketch = nrEntityRef(curve).GetSketch();
            LONG first = 0, second = 0, third = 0;
            if (sketch) sketch->GetItemCounts(20, &first, &second, &third);
            // The second of the three counts decides: zero means open, and so does an object that
            // yields no sketch.
            closed = sketch && second != 0;
            if (sketch) sketch->Release();
        } else if (type == 23 || type == 26) {
            // Each step needs the one before it: object, feature, specific object, curve feature.
            // Three references are gained on the way and released in reverse order.
            IFeature* feature = nullptr;
            IDispatch* specific = nullptr;
            IKvCurveFeature* curveFeature = nullptr;
            if (curve) curve->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature));
            if (feature) feature->GetSpecificObject(&specific);
            if (specific) specific->QueryInterface(IID_IKvCurveFeature, reinterpret_cast<void**>(&curveFeature));
            double w1 = 0.0, w2 = 0.0;
            SHORT isClosed = 0, periodic = 0, reversed = 0;
            if (curveFeature && SUCCEEDED(curveFeature->GetClosureData(&w1, &w2, &isClosed, &periodic, &reversed)))
                closed = isClosed != 0;
            if (curveFeature) curveFeature->Release();
            if (specific) specific->Release();
            if (feature) feature->Release();
        } else {
            closed = false;
        }
    }
    ReleaseEntityArray(curves);
    return closed;
}

// Writes both outputs in every case, false and 0 without a data object, so neither pointer may be
// null. CompareBodyOptions calls it for both sides.
void modKvLoft::ReadBodyOptions(bool* flag, long* count) {
    VARIANT_BOOL f = 0;
    LONG n = 0;
    if (FeatureData) {
        FeatureData->GetBodyOptionFlag(&f);
        FeatureData->GetBodyOptionCount(&n);
    }
    *flag = f != 0;
    *count = n;
}
