// The geometry comparison of the extrude adapter: the profile sketches, then, with
// both features' selections open, the start reference, the reference pair, the end
// references, the multi-body settings and the item count.
#include "adapters/modKvExtrude.h"
#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/CKvPartDoc.h"
#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrCurveRef.h"
#include "model/nrEntityRef.h"

namespace {

// Wraps a raw host value as a parameter, so that codes and counts fetched during the comparison
// can go through the same helpers as stored fields. Condition 3 is also the preset of the
// adapter's own parameters.
modParam<long> Code(long value) {
    return modParam<long>(value, 3);
}

// Both curve pointers are held in locals until the function ends, so the interfaces handed to
// nrCurveRef stay alive during the comparison.
void CompareCurves(IDispatch* e1, IDispatch* e2, int labelId, nrReportList* list, double* compared,
                   double* matched) {
    ComPtr<IKvSketchCurve> c1 = ComPtr<IDispatch>(e1).As<IKvSketchCurve>();
    ComPtr<IKvSketchCurve> c2 = ComPtr<IDispatch>(e2).As<IKvSketchCurve>();
    nrCurveRef(c1.Get()).AddCurveCompareInfo(nrCurveRef(c2.Get()), labelId, list, compared, matched);
}

} // namespace

// The sketches are compared before any access is asked for, so they count even when a data
// interface or a grant is missing; the score then rests on them alone. Inside the block, locals
// are destroyed in reverse order: entity references first, then both selection accesses, and the
// documents they were opened on last.
double modKvExtrude::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvExtrude* c = AdapterOf<modKvExtrude>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareSketchParameter(38, profileSketch, c->profileSketch, list, &compared, &matched, 39, nullptr);
    if (data && c->data) {
        CKvModelDocExPtr myDoc(GetModelDocument()), theirDoc(c->GetModelDocument());
        modKvSelectionAccess<IKvExtrudeData> mine(data, myDoc.Get());
        modKvSelectionAccess<IKvExtrudeData> theirs(c->data, theirDoc.Get());
        if (mine.Granted() && theirs.Granted()) {
            const long start = startCondition.value;
            // Only equal start codes of 1 or 2 have a reference to compare. Different codes add
            // nothing here because CompareParameters already counts them, and it also deals with
            // the offset of code 3.
            if (start == c->startCondition.value && (start == 1 || start == 2)) {
                ComPtr<IDispatch> e1, e2;
                LONG type1 = -1, type2 = -1;
                data->GetStartReference(e1.ReleaseAndGetAddressOf(), &type1);
                c->data->GetStartReference(e2.ReleaseAndGetAddressOf(), &type2);
                // For code 1 the selection types are scored first, and the entities only when the
                // types agree. Code 2 goes straight to the vertex comparison.
                if (start == 1) {
                    CompareLongEnumParameter(1165, Code(type1), Code(type2), list, &compared, &matched,
                                             SelectionTypeTextTable(), -1);
                    if (type1 == type2)
                        nrEntityRef(e1.Get()).AddEntityCompareInfo(nrEntityRef(e2.Get()), 1166, list, &compared,
                                                                   &matched);
                } else {
                    CompareVertexObjects(e1.Get(), e2.Get(), 1160, list, &compared, &matched);
                }
            }
            CompareReferenceEntities(c, list, &compared, &matched);
            // A direction takes part only when both features have the same end code and it is 3,
            // 4, 5 or 7. Codes 4 and 4 are compared; 4 and 5 are skipped, as CompareParameters
            // counts that difference.
            for (bool direction1 : {true, false}) {
                const int side = direction1 ? 0 : 1;
                const int end = endCondition[side].value;
                if (end == c->endCondition[side].value && (end == 3 || end == 4 || end == 5 || end == 7))
                    CompareEndReference(c, list, direction1, &compared, &matched);
            }
            // The settings count only when param3 is off in both and param4 is either off in both
            // or on in both together with param14. Both parts also need more than one solid body:
            // 3 and 2 bodies qualify, 3 and 1 do not. The body counts come last, so the documents
            // are not asked when the flags already rule the comparison out.
            const bool noParam3 = !param3.value && !c->param3.value;
            const bool allFour = param4.value && c->param4.value && param14.value && c->param14.value;
            if (noParam3 && (allFour || (!param4.value && !c->param4.value)) &&
                SolidBodyCount(GetModelDocument()) > 1 && SolidBodyCount(c->GetModelDocument()) > 1) {
                bool flag1 = false, flag2 = false;
                long count1 = 0, count2 = 0;
                GetMultiBodySettings(&flag1, &count1);
                c->GetMultiBodySettings(&flag2, &count2);
                CompareFlagWithCount(flag1, flag2, count1, count2, list, &compared, &matched);
            }
            CompareItemCount(c, list, &compared, &matched);
        }
    }
    return compared > 0 ? matched / compared : 1.0;
}

// Works from coarse to fine: the count, then the selection types, then the entities. Each stage
// returns early on a difference, so entities of unlike types are never set against each other.
void modKvExtrude::CompareReferenceEntities(modKvExtrude* c, nrReportList* list, double* compared,
                                            double* matched) {
    ComPtr<IDispatch> first1, second1, first2, second2;
    LONG type1 = -1, secondType1 = -1, count1 = -1, type2 = -1, secondType2 = -1, count2 = -1;
    data->GetReferencePair(first1.ReleaseAndGetAddressOf(), &type1, second1.ReleaseAndGetAddressOf(), &secondType1,
                           &count1);
    c->data->GetReferencePair(first2.ReleaseAndGetAddressOf(), &type2, second2.ReleaseAndGetAddressOf(),
                              &secondType2, &count2);
    // The counts start at -1, and a negative one is taken as 0. So -1 against 0 compares as equal,
    // and the method then returns because there is nothing to look at.
    count1 = count1 < 0 ? 0 : count1;
    count2 = count2 < 0 ? 0 : count2;
    CompareLongParameter(1201, Code(count1), Code(count2), list, compared, matched, -1, nullptr);
    if (count1 != count2 || count1 <= 0) return;
    // A second type of -1 means that there is no second reference. This looks at the criterion's
    // side alone, but past the type check below it holds for both, since the second types are
    // equal there.
    const bool hasSecond = secondType1 != -1;
    CompareLongEnumParameter(hasSecond ? 1209 : 1202, Code(type1), Code(type2), list, compared, matched,
                             SelectionTypeTextTable(), -1);
    if (hasSecond)
        CompareLongEnumParameter(1210, Code(secondType1), Code(secondType2), list, compared, matched,
                                 SelectionTypeTextTable(), -1);
    if (type1 != type2 || secondType1 != secondType2) return;
    int firstLabel = 1211;
    // The type selects the comparison that fits the object: 3 a vertex, 10 a sketch curve, 11 a
    // sketch point, and the rest a general entity. Type 10 and the default keep the preset label
    // 1211.
    switch (type1) {
    case 1:
    case 2:
        firstLabel = type1 == 1 ? 1205 : 1206;
        nrEntityRef(first1.Get()).AddEntityCompareInfo(nrEntityRef(first2.Get()), firstLabel, list, compared,
                                                       matched);
        break;
    case 3:
        firstLabel = 1203;
        CompareVertexObjects(first1.Get(), first2.Get(), firstLabel, list, compared, matched);
        break;
    case 10:
        CompareCurves(first1.Get(), first2.Get(), firstLabel, list, compared, matched);
        break;
    case 11:
        firstLabel = 1207;
        CompareSketchPointObjects(first1.Get(), first2.Get(), firstLabel, list, compared, matched);
        break;
    default:
        nrEntityRef(first1.Get()).AddEntityCompareInfo(nrEntityRef(first2.Get()), firstLabel, list, compared,
                                                       matched);
        break;
    }
    if (!hasSecond) return;
    // Vertices and sketch points have labels of their own as second reference. Other types reuse
    // the label chosen for the first: with a first type of 1, such a second reference is reported
    // under 1205 as well.
    if (secondType1 == 3)
        CompareVertexObjects(second1.Get(), second2.Get(), 1204, list, compared, matched);
    else if (secondType1 == 11)
        CompareSketchPointObjects(second1.Get(), second2.Get(), 1208, list, compared, matched);
    else
        nrEntityRef(second1.Get()).AddEntityCompareInfo(nrEntityRef(second2.Get()), firstLabel, list, compared,
                                                        matched);
}

void modKvExtrude::CompareEndReference(modKvExtrude* c, nrReportList* list, bool direction1, double* compared,
                                       double* matched) {
    const VARIANT_BOOL forward = direction1 ? 1 : 0;
    LONG kind1 = -1, kind2 = -1;
    ComPtr<IDispatch> e1, e2;
    data->GetEndReference(forward, &kind1, e1.ReleaseAndGetAddressOf());
    c->data->GetEndReference(forward, &kind2, e2.ReleaseAndGetAddressOf());
    CompareLongEnumParameter(588, Code(kind1), Code(kind2), list, compared, matched, EndReferenceTextTable(),
                             direction1 ? 22 : 28);
    // Besides ending the comparison when the kinds differ, this keeps the index into kLabels
    // within 1 to 7. The preset of -1, left by a call that sets nothing, is stopped here too.
    if (kind1 != kind2 || kind1 < 1 || kind1 > 7) return;
    // The row is the reference kind and the column the direction, so kind 6 in direction 2 gives
    // 766. Row 0 only fills the table so that kinds can index it directly.
    static const int kLabels[8][2] = {{0, 0},     {733, 734}, {765, 767}, {727, 728},
                                      {729, 730}, {731, 732}, {764, 766}, {1113, 1114}};
    const int label = kLabels[kind1][direction1 ? 0 : 1];
    switch (kind1) {
    case 1:
        CompareVertexObjects(e1.Get(), e2.Get(), label, list, compared, matched);
        break;
    case 6:
        CompareSketchPointObjects(e1.Get(), e2.Get(), label, list, compared, matched);
        break;
    // Bodies weigh one point, won only when both objects are bodies and the pair compares as
    // equal. The braces are required: without them the default label would jump past the
    // initialisation of b1 and b2, which C++ forbids.
    case 7: {
        *compared += 1.0;
        ComPtr<IBody2> b1 = e1.As<IBody2>(), b2 = e2.As<IBody2>();
        if (b1 && b2 && CompareBodyPair(e1.Get(), e2.Get())) {
            *matched += 1.0;
        } else if (list) {
            auto* entry = new nrTplCompareStringInfo(L"-", L"-");
            entry->label = GetMessageText(label);
            entry->label2 = GetMessageText(39);
            list->Add(entry);
        }
        break;
    }
    default:
        nrEntityRef(e1.Get()).AddEntityCompareInfo(nrEntityRef(e2.Get()), label, list, compared, matched);
        break;
    }
}

// The counts start at 0 and the call results are not tested, so a call that leaves its output
// alone counts as no items.
void modKvExtrude::CompareItemCount(modKvExtrude* c, nrReportList* list, double* compared, double* matched) {
    LONG count1 = 0, count2 = 0;
    data->GetItemCount(&count1);
    c->data->GetItemCount(&count2);
    CompareLongParameter(1213, Code(count1), Code(count2), list, compared, matched, -1, nullptr);
}

// Sets both outputs in every case: without a data interface they are false and 0. Any nonzero flag
// becomes true, so both 1 and the COM value -1 are accepted.
void modKvExtrude::GetMultiBodySettings(bool* flag, long* count) {
    VARIANT_BOOL f = 0;
    LONG n = 0;
    if (data) data->GetMultiBody(&f, &n);
    *flag = f != 0;
    *count = n;
}

// A null document gives 0, which makes the caller's test for more than one body fail and leaves
// the multi-body settings out.
int modKvExtrude::SolidBodyCount(IKvModelDoc* document) {
    if (!document) return 0;
    // The wrapper keeps the reference it is given.
    document->AddRef();
    CKvPartDoc part(document);
    return part.GetBodyCount();
}
