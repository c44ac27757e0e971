/*
 * Reads, writes, copies and compares a revolved feature's definition through its host data
 * interface. The constructor fetches the interface and reads the values; CopyParameters changes
 * only stored values, so WriteDefinition has to follow to bring them to the host.
 * CompareParameters scores the stored settings and angles, while CompareGeometry scores a flag,
 * the profile sketch, the axis and the multi-body settings, the last two read from the host during
 * the comparison. Past their early answers both return matched divided by compared, or 1.0 when
 * nothing was compared.
 */
#include "adapters/modKvRevolve.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvExtrude.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"
#include "model/nrCurveRef.h"
#include "model/nrEntityRef.h"

namespace {

// Splits one three-way result into two counters: below 0 leaves both at 0, 0 counts as compared
// only, and above 0 counts as compared and matched.
void CountMatch(const modParam<double>& criterion, const modParam<double>& candidate, int* compared,
                int* matched) {
    *compared = *matched = 0;
    const int r = TestConditionDouble(criterion, candidate);
    if (r >= 0) ++*compared;
    if (r > 0) ++*matched;
}

} // namespace

const EnumTextTable* modKvRevolve::Param1TextTable() {
    return GetEnumTextTable(7);
}

const EnumTextTable* modKvRevolve::AxisTypeTextTable() {
    return GetEnumTextTable(98);
}

modKvRevolve::modKvRevolve(modFeature* owningModel) : modKvFeature(owningModel) {
    // The qualified name states which read runs, as a virtual call in a constructor would not
    // reach a subclass either.
    if (FetchData(IID_IKvRevolveData, &data)) modKvRevolve::ReadDefinition();
}

modKvRevolve::~modKvRevolve() {
    if (profileSketch.value) profileSketch.value->Release();
}

bool modKvRevolve::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // One getter serves both angles: 1 selects angle1 and 0 selects angle2, the same pairing
    // WriteDefinition uses with PutAngle.
    auto angle = [&](VARIANT_BOOL forward) {
        double value = 0.0;
        ValueRead(data->GetAngle(forward, &value));
        return value;
    };
    param3.value = QueryHostFeatureFlag();
    param1.value = ReadValue(data, &IKvRevolveData::GetParam1, 0);
    param2.value = ReadFlag(data, &IKvRevolveData::GetParam2, false);
    thin.value = ReadFlag(data, &IKvRevolveData::GetThin);
    param5.value = ReadFlag(data, &IKvRevolveData::GetParam5);
    angle1.value = angle(1);
    angle2.value = angle(0);
    // The write puts the thin type and first thickness back whether the revolution is
    // thin or not; the second thickness only for thin type 3.
    ThinWall().Read(data, 0, ValueReadNote(), modKvSecondThickness::EveryType);
    if (IFeature* feature = GetHostFeature()) {
        // A repeated read has to release the earlier sketch before the pointer is overwritten, or
        // that reference would be lost. Without a host feature the earlier sketch stays.
        if (profileSketch.value) profileSketch.value->Release();
        profileSketch.value = FindProfileSketch(feature);
    }
    param6.value = ReadFlag(data, &IKvRevolveData::GetParam6);
    return true;
}

bool modKvRevolve::WriteDefinition() {
    if (!data) return false;
    // The chain stops at the first put that fails, and the definition is then not applied. Param6
    // goes out through the callback handed to the thin-wall step.
    const bool put = SUCCEEDED(data->PutParam1(param1.value)) && SUCCEEDED(data->PutParam5(param5.value ? 1 : 0)) &&
                     SUCCEEDED(data->PutAngle(1, angle1.value)) && SUCCEEDED(data->PutAngle(0, angle2.value)) &&
                     ThinWall().Put(data, [&] { return SUCCEEDED(data->PutParam6(param6.value ? 1 : 0)); });
    if (!put) return false;
    const bool applied = ApplyDefinition(data);
    // Kept as the revolution has it: a rebuild that leaves the feature in error fails.
    LONG status = -1;
    // Without a host feature the status stays at -1, so the write answers false even when the
    // definition was applied.
    if (IFeature* feature = GetHostFeature()) feature->GetStatus(&status);
    return applied && status == 0;
}

modKvThinWall<IKvRevolveData, LONG, int> modKvRevolve::ThinWall() {
    // The call table is built once for the class; each returned helper pairs it with this
    // adapter's own thin type and thicknesses.
    static const modKvThinWallCalls<IKvRevolveData, LONG> calls = {
        &IKvRevolveData::GetThinType, &IKvRevolveData::PutThinType, &IKvRevolveData::GetThinThickness,
        &IKvRevolveData::PutThinThickness};
    return {calls, thinType, thinThickness1, thinThickness2};
}

// Leaves out param3, which is asked from the host feature, and the profile sketch, whose pointer
// owns a reference that a plain copy would not take.
void modKvRevolve::CopyParameters(modFeature* other) {
    modKvRevolve* s = AdapterOf<modKvRevolve>(other);
    if (!s) return;
    CopyIfSet(param1, s->param1);
    CopyIfSet(param2, s->param2);
    CopyIfSet(thin, s->thin);
    CopyIfSet(param5, s->param5);
    CopyIfSet(angle1, s->angle1);
    CopyIfSet(angle2, s->angle2);
    CopyIfSet(thinType, s->thinType);
    CopyIfSet(thinThickness1, s->thinThickness1);
    CopyIfSet(thinThickness2, s->thinThickness2);
    CopyIfSet(param6, s->param6);
}

modParam<double> modKvRevolve::TotalThickness() const {
    // The read fetches the second thickness for every type, so this test keeps it out where it
    // does not count: 2.0 and 1.5 total 3.5 for type 3, but 2.0 otherwise.
    const double extra = thinType.value == 3 ? thinThickness2.value : 0.0;
    return modParam<double>(thinThickness1.value + extra, thinThickness1.condition);
}

double modKvRevolve::CompareParameters(modFeature* other, nrReportList* list) {
    modKvRevolve* c = AdapterOf<modKvRevolve>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int length = 1;
    CompareIntParameter(70, param1, c->param1, list, &compared, &matched, Param1TextTable(), -1);
    CompareBoolParameter(71, param2, c->param2, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(72, thin, c->thin, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(73, param5, c->param5, list, &compared, &matched, -1, nullptr);
    // With only one side thin there is no common ground for type and thickness; the difference is
    // left to the flag comparison above.
    if (thin.value && c->thin.value) {
        CompareIntParameter(222, thinType, c->thinType, list, &compared, &matched, modKvExtrude::ThinTypeTextTable(),
                            -1);
        CompareDoubleParameter(74, TotalThickness(), c->TotalThickness(), list, &compared, &matched, -1, &length);
    }
    // The condition of param5 decides how the angles count. When it is not 0, each direction adds
    // to the totals itself, the second only if param1 is 2 on both sides. When it is 0, the angles
    // make up a single comparison that either direction can satisfy: if the first angles differ
    // but the second ones agree and the other side's param1 is 2, the result is 1 matched of 1
    // compared.
    if (param5.condition != 0) {
        CompareDirection1(c, &compared, &matched, list);
        if (param1.value == 2 && c->param1.value == 2) CompareDirection2(c, &compared, &matched, list);
    } else {
        compared += 1.0;
        double c1 = 0.0, m1 = 0.0;
        CompareDirection1(c, &c1, &m1, list);
        // Equality also holds for 0 of 0, so a first direction that counted nothing passes as a
        // match.
        if (m1 == c1) {
            matched += 1.0;
        } else if (c->param1.value == 2) {
            double c2 = 0.0, m2 = 0.0;
            CompareDirection2(c, &c2, &m2, list);
            if (m2 == c2) matched += 1.0;
        }
    }
    return compared > 0 ? matched / compared : 1.0;
}

void modKvRevolve::CompareDirection1(modKvRevolve* c, double* compared, double* matched, nrReportList* list) {
    int angular = 3;
    CompareDoubleParameter(68, angle1, c->angle1, list, compared, matched, 67, &angular);
}

void modKvRevolve::CompareDirection2(modKvRevolve* c, double* compared, double* matched, nrReportList* list) {
    int angular = 3;
    // Shares label 68 with the first direction; 69 in place of 67 tells the two apart.
    CompareDoubleParameter(68, angle2, c->angle2, list, compared, matched, 69, &angular);
}

void modKvRevolve::CountForwardValueMatch(modKvRevolve* other, int* compared, int* matched) {
    *compared = *matched = 0;
    // Tests the angle alone and reports nothing; a null other leaves 0 compared and 0 matched.
    if (other) CountMatch(angle1, other->angle1, compared, matched);
}

void modKvRevolve::CountReverseValueMatch(modKvRevolve* other, int* compared, int* matched) {
    *compared = *matched = 0;
    if (other) CountMatch(angle2, other->angle2, compared, matched);
}

double modKvRevolve::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvRevolve* c = AdapterOf<modKvRevolve>(other);
    // Without the other's adapter there is nothing to compare with.
    if (!c) return 0.0;
    // Comes after the null test because both sides are asked; one flagged side is enough to answer
    // 1.0 and skip the steps below.
    if (HasFlaggedSubObject() || c->HasFlaggedSubObject()) return 1.0;
    double compared = 0.0, matched = 0.0;
    CompareBoolParameter(857, param6, c->param6, list, &compared, &matched, -1, nullptr);
    CompareSketchParameter(77, profileSketch, c->profileSketch, list, &compared, &matched, 78, nullptr);
    CompareAxis(c, list, &compared, &matched);
    CompareMultiBodySettings(c, list, &compared, &matched);
    return compared > 0 ? matched / compared : 1.0;
}

void modKvRevolve::CompareAxis(modKvRevolve* c, nrReportList* list, double* compared, double* matched) {
    if (!data || !c->data) return;
    LONG type1 = -1, type2 = -1;
    data->GetAxisType(&type1);
    c->data->GetAxisType(&type2);
    CompareLongEnumParameter(1303, modParam<long>(type1, 3), modParam<long>(type2, 3), list, compared, matched,
                             AxisTypeTextTable(), -1);
    // Different axis types end the step before any selection access is requested, as the type
    // comparison has already covered the difference.
    if (type1 != type2) return;
    CKvModelDocExPtr myDoc(GetModelDocument()), theirDoc(c->GetModelDocument());
    modKvSelectionAccess<IKvRevolveData> mine(data, myDoc.Get());
    modKvSelectionAccess<IKvRevolveData> theirs(c->data, theirDoc.Get());
    // Declared after the two access objects, so the axis references are released before the
    // accesses are given back, since locals are destroyed in reverse order.
    ComPtr<IDispatch> e1, e2;
    data->GetAxis(e1.ReleaseAndGetAddressOf());
    c->data->GetAxis(e2.ReleaseAndGetAddressOf());
    if (!e1 || !e2) return;
    // Types 1 and 5 are compared as entities and type 10 as a sketch curve; another type adds
    // nothing beyond the type comparison.
    if (type1 == 1 || type1 == 5) {
        nrEntityRef(e1.Get()).AddEntityCompareInfo(nrEntityRef(e2.Get()), 1304, list, compared, matched);
    } else if (type1 == 10) {
        ComPtr<IKvSketchCurve> c1 = e1.As<IKvSketchCurve>(), c2 = e2.As<IKvSketchCurve>();
        nrCurveRef(c1.Get()).AddCurveCompareInfo(nrCurveRef(c2.Get()), 1304, list, compared, matched);
    }
}

void modKvRevolve::CompareMultiBodySettings(modKvRevolve* c, nrReportList* list, double* compared,
                                            double* matched) {
    if (!data || !c->data || param3.value || c->param3.value) return;
    // Goes on when param2 is clear on both sides, or when both param2 and param6 are set on both.
    // With param2 set on both but param6 on only one, the step ends here.
    const bool both = param2.value && c->param2.value && param6.value && c->param6.value;
    if (!both && (param2.value || c->param2.value)) return;
    CKvModelDocExPtr myDoc(GetModelDocument()), theirDoc(c->GetModelDocument());
    modKvSelectionAccess<IKvRevolveData> mine(data, myDoc.Get());
    modKvSelectionAccess<IKvRevolveData> theirs(c->data, theirDoc.Get());
    if (!mine.Granted() || !theirs.Granted()) return;
    // Both parts need at least 2 solid bodies, so 1 body against 3 leaves the totals unchanged.
    if (modKvExtrude::SolidBodyCount(GetModelDocument()) <= 1 ||
        modKvExtrude::SolidBodyCount(c->GetModelDocument()) <= 1)
        return;
    bool flag1 = false, flag2 = false;
    long count1 = 0, count2 = 0;
    GetMultiBodySettings(&flag1, &count1);
    c->GetMultiBodySettings(&flag2, &count2);
    CompareFlagWithCount(flag1, flag2, count1, count2, list, compared, matched);
}

void modKvRevolve::GetMultiBodySettings(bool* flag, long* count) {
    // The locals start at 0, so without a data interface the caller receives false and 0 instead
    // of whatever its variables held.
    VARIANT_BOOL f = 0;
    LONG n = 0;
    if (data) data->GetMultiBody(&f, &n);
    *flag = f != 0;
    *count = n;
}
