/*
 * Holds a scale's settings as parameters that are read from the host, written back, copied from
 * another adapter and scored against one. Reads and copies both restore the rule that a uniform
 * scale has three equal factors. The reference entity is kept apart from the plain values: it is
 * counted by hand, left out of copying, and fetched afresh when geometry is compared. Parameter
 * and geometry comparison each keep their own compared and matched totals.
 */
#include "adapters/modKvScale.h"

#include "adapters/modKvAdapterOf.h"
#include "model/CompareTransforms.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

// ScaleReference must be null before the read, because ReadDefinition releases whatever it finds
// there.
modKvScale::modKvScale(modFeature* owningModel)
    : modKvFeature(owningModel), ScaleAbout(0, 3), Uniform(true, 3), Factor1(1.0, 3), Factor2(1.0, 3),
      Factor3(1.0, 3), ScaleReference(nullptr, 3) {
    if (FetchData(IID_IKvScaleData, &FeatureData)) ReadDefinition();
}

modKvScale::~modKvScale() {
    if (ScaleReference.value) ScaleReference.value->Release();
    ScaleReference.value = nullptr;
}

const EnumTextTable* modKvScale::GetEnumTextTable0() {
    return GetEnumTextTable(0);
}

// AddRef comes before Release so that passing in the entity already held is harmless: with one
// reference left, releasing first could destroy it before it is kept again.
void modKvScale::SetReferenceEntity(modParam<IDispatch*> p) {
    if (p.value) p.value->AddRef();
    if (ScaleReference.value) ScaleReference.value->Release();
    ScaleReference = p;
}

// The caller owns the returned reference and must release it. Null comes back without a data
// interface or when the host call fails.
IDispatch* modKvScale::ReadReference() const {
    IDispatch* entity = nullptr;
    if (FeatureData && FAILED(FeatureData->GetReference(&entity))) entity = nullptr;
    return entity;
}

bool modKvScale::ReadDefinition() {
    BeginRead();
    if (!FeatureData) {
        ScaleAbout.value = 0;
        Uniform = modParam<bool>(false, 3);
        Factor1 = Factor2 = Factor3 = modParam<double>(1.0, 3);
        return false;
    }
    double f1 = 1.0, f2 = 1.0, f3 = 1.0;
    VARIANT_BOOL uniform = 0;
    // A failed call may have filled some of the outputs, so all four go back to a non-uniform
    // scale of 1.0.
    if (!ValueRead(FeatureData->GetFactors(&f1, &f2, &f3, &uniform))) {
        f1 = f2 = f3 = 1.0;
        uniform = 0;
    }
    Factor1.value = f1;
    // With the uniform flag only the first factor counts: host values 2, 1, 1 are stored as 2, 2,
    // 2.
    Factor2.value = uniform ? f1 : f2;
    Factor3.value = uniform ? f1 : f3;
    Uniform.value = uniform != 0;
    const LONG about = ReadValue(FeatureData, &IKvScaleData::GetScaleAbout, 0);
    ScaleAbout.value = about;
    // The old reference is given back first, and the one from ReadReference is kept without a
    // further AddRef. For other codes a held entity stays until it is replaced or the adapter is
    // destroyed.
    if (about == 2) {
        if (ScaleReference.value) ScaleReference.value->Release();
        ScaleReference.value = ReadReference();
    }
    return true;
}

bool modKvScale::WriteDefinition() {
    if (!FeatureData) return false;
    if (FAILED(FeatureData->PutScaleAbout(LONG(ScaleAbout.value)))) return false;
    if (FAILED(FeatureData->PutFactors(Factor1.value, Factor2.value, Factor3.value, Uniform.value ? 1 : 0)))
        return false;
    return ApplyDefinition(FeatureData);
}

void modKvScale::CopyParameters(modFeature* other) {
    modKvScale* source = AdapterOf<modKvScale>(other);
    if (!source) return;
    if (source->ScaleAbout.condition != 7) ScaleAbout = source->ScaleAbout;
    if (source->Uniform.condition != 7) Uniform = source->Uniform;
    if (source->Factor1.condition != 7) Factor1 = source->Factor1;
    if (source->Factor2.condition != 7) Factor2 = source->Factor2;
    if (source->Factor3.condition != 7) Factor3 = source->Factor3;
    // Factors with condition 7 were skipped, so equality has to be restored. If this adapter holds
    // 1, 5, 3 and the uniform source gives only a first factor of 2, the result is 2, 2, 2,
    // conditions included.
    if (Uniform.value) Factor2 = Factor3 = Factor1;
}

double modKvScale::CompareParameters(modFeature* other, nrReportList* list) {
    modKvScale* candidate = AdapterOf<modKvScale>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareLongEnumParameter(208, ScaleAbout, candidate->ScaleAbout, list, &compared, &matched, GetEnumTextTable0(),
                             -1);
    CompareBoolParameter(209, Uniform, candidate->Uniform, list, &compared, &matched, -1, nullptr);
    // Two uniform scales are compared by one factor, so a difference is not counted three times.
    // If only one is uniform, its equal factors are still compared one by one: 2, 2, 2 against 2,
    // 2, 3 differs in the third alone.
    if (Uniform.value && candidate->Uniform.value) {
        CompareDoubleParameter(214, Factor1, candidate->Factor1, list, &compared, &matched, -1, nullptr);
    } else {
        CompareDoubleParameter(210, Factor1, candidate->Factor1, list, &compared, &matched, -1, nullptr);
        CompareDoubleParameter(211, Factor2, candidate->Factor2, list, &compared, &matched, -1, nullptr);
        CompareDoubleParameter(212, Factor3, candidate->Factor3, list, &compared, &matched, -1, nullptr);
    }
    return ComputeMatchScore(compared, matched);
}

double modKvScale::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvScale* candidate = AdapterOf<modKvScale>(other);
    // Tested before the missing candidate, so a flagged sub-object here gives 1.0 even when the
    // other feature has no scale adapter.
    if (HasFlaggedSubObject() || (candidate && candidate->HasFlaggedSubObject())) return 1.0;
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    if (ScaleAbout.value == 2 && candidate->ScaleAbout.value == 2 && FeatureData && candidate->FeatureData) {
        // Both references are fetched for this comparison only and released below; the entity in
        // ScaleReference is not touched.
        IDispatch* mine = ReadReference();
        IDispatch* theirs = candidate->ReadReference();
        CompareDispatchTransforms(213, modParam<IDispatch*>(mine, 3), modParam<IDispatch*>(theirs, 3), list,
                                  &compared, &matched, GetModelDocument(), candidate->GetModelDocument());
        if (mine) mine->Release();
        if (theirs) theirs->Release();
    }
    return ComputeMatchScore(compared, matched);
}
