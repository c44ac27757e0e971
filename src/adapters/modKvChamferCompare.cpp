// The comparisons of the chamfer adapter: parameters, the Find filter of its own,
// and what the two chamfers were applied to.
#include <vector>

#include "adapters/modKvChamfer.h"
#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/nrResourceGuard.h"
#include "com/ComPtr.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "mfc/KvFormatChecked.h"

namespace {

// Works on a copy, so the adapter keeps its real type, and the condition passes through unchanged.
modParam<int> Folded(modParam<int> type) {
    if (type.value == 18) type.value = 2;
    if (type.value == 19) type.value = 3;
    return type;
}

// A host list of count entities (an empty list for a count not above 0), each
// released when the list ends.
struct EntityList {
    // Holds one slot per counted entity, null where the host gave nothing, so any index below the
    // count is valid.
    std::vector<IDispatch*> items;
    EntityList(IKvChamferDataEx* ex, LONG which, LONG count) {
        if (count <= 0) return;
        items.assign(size_t(count), nullptr);
        // A failed call may have left some slots written. Resetting them all to null keeps the
        // size and stops the destructor from releasing pointers that a failed call left behind.
        if (FAILED(ex->GetList(which, count, items.data()))) items.assign(size_t(count), nullptr);
    }
    ~EntityList() {
        for (IDispatch* e : items)
            if (e) e->Release();
    }
};

// Nothing tested counts as agreement. Otherwise the ratio must lie within the tolerance of 1,
// which absorbs rounding in the sums; 3 matches in 4 tests give 0.75 and fail.
bool ScoreIsOne(double tests, double matches) {
    if (tests == 0.0) return true;
    const double score = matches / tests;
    return score > 1.0 - CompareTolerance && score < 1.0 + CompareTolerance;
}

} // namespace

// Scores matches against comparisons, from 0.0 for a feature that is not a chamfer to 1.0 for full
// agreement. The type decides which values count, while options 9 and 10 are compared for every
// type.
double modKvChamfer::CompareParameters(modFeature* other, nrReportList* list) {
    modKvChamfer* c = AdapterOf<modKvChamfer>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    // The tag passed with each double tells lengths (1) from angles (3). They are variables
    // because the comparison takes their address.
    int length = 1, angular = 3;
    CompareIntParameter(8, chamferType, c->chamferType, list, &compared, &matched, GetChamferTypeTable(), -1);
    // Values are compared only between equal types, since the same member can be meaningful in one
    // type and a cleared 0.0 in another. Differing types therefore cost the type comparison but
    // add no value comparisons.
    if (chamferType.value == c->chamferType.value) {
        switch (chamferType.value) {
        case 1:
            CompareDoubleParameter(9, angle, c->angle, list, &compared, &matched, -1, &angular);
            CompareDoubleParameter(10, distance1, c->distance1, list, &compared, &matched, -1, &length);
            break;
        case 2:
            CompareBoolEnumParameter(775, equalDistance, c->equalDistance, list, &compared, &matched,
                                     GetYesNoTable(), -1);
            CompareDoubleParameter(10, distance1, c->distance1, list, &compared, &matched, -1, &length);
            CompareDoubleParameter(11, distance2, c->distance2, list, &compared, &matched, -1, &length);
            break;
        case 3:
            CompareBoolEnumParameter(775, equalDistance, c->equalDistance, list, &compared, &matched,
                                     GetYesNoTable(), -1);
            // Vertex distances 1 and 2 reuse the labels 10 and 11 of the plain distances. The
            // cases are exclusive, so one report does not show both under the same label.
            CompareDoubleParameter(10, vertexDistance1, c->vertexDistance1, list, &compared, &matched, -1, &length);
            CompareDoubleParameter(11, vertexDistance2, c->vertexDistance2, list, &compared, &matched, -1, &length);
            CompareDoubleParameter(12, vertexDistance3, c->vertexDistance3, list, &compared, &matched, -1, &length);
            break;
        default:
            break;
        }
    }
    CompareBoolEnumParameter(774, param9, c->param9, list, &compared, &matched, GetYesNoTable(), -1);
    CompareBoolParameter(88, param10, c->param10, list, &compared, &matched, -1, nullptr);
    return compared > 0 ? matched / compared : 1.0;
}

// Works as a filter, so it passes no report list anywhere and yields just the score. Unlike
// CompareParameters it does not branch on the type, and members that a type leaves unread take
// part with the 0.0 the read gave them.
double modKvChamfer::QuickCompare(modFeature* other) {
    modKvChamfer* c = AdapterOf<modKvChamfer>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int length = 1, angular = 3;
    CompareIntValueParameter(8, Folded(chamferType), Folded(c->chamferType), nullptr, &compared, &matched, -1,
                             nullptr);
    CompareDoubleParameter(9, angle, c->angle, nullptr, &compared, &matched, -1, &angular);
    CompareDoubleParameter(10, distance1, c->distance1, nullptr, &compared, &matched, -1, &length);
    CompareBoolEnumParameter(775, equalDistance, c->equalDistance, nullptr, &compared, &matched, GetYesNoTable(),
                             -1);
    // A candidate of type 18 holds only distance 1, so that value also stands in for its distance
    // 2. A type 2 chamfer with distances 5 and 5 thus meets a type 18 candidate of 5 as 5 against
    // 5 twice, and their types agree after folding.
    const bool oneDistance = c->chamferType.value == 18 || c->equalDistance.value;
    CompareDoubleParameter(11, distance2, oneDistance ? c->distance1 : c->distance2, nullptr, &compared, &matched,
                           -1, &length);
    CompareDoubleParameter(10, vertexDistance1, c->vertexDistance1, nullptr, &compared, &matched, -1, &length);
    // The same substitution for vertices: a type 19 candidate with vertex distance 4 is compared
    // as 4, 4 and 4, although its second and third members were read as 0.0.
    const bool oneVertexDistance = c->chamferType.value == 19 || c->equalDistance.value;
    CompareDoubleParameter(11, vertexDistance2, oneVertexDistance ? c->vertexDistance1 : c->vertexDistance2,
                           nullptr, &compared, &matched, -1, &length);
    CompareDoubleParameter(12, vertexDistance3, oneVertexDistance ? c->vertexDistance1 : c->vertexDistance3,
                           nullptr, &compared, &matched, -1, &length);
    CompareBoolEnumParameter(774, param9, c->param9, nullptr, &compared, &matched, GetYesNoTable(), -1);
    CompareBoolParameter(88, param10, c->param10, nullptr, &compared, &matched, -1, nullptr);
    return compared > 0 ? matched / compared : 1.0;
}

// Compares one host list of both chamfers and returns true only if everything tested agrees. The
// count is one test, and with compareValues each pair of entities adds its flag. The outcome of
// the counts is also reported separately through countsEqual, because the caller needs it even
// when flags differ.
bool modKvChamfer::CompareSelectionList(LONG which, int countLabel, int entityLabel, IKvChamferDataEx* mine,
                                        IKvChamferDataEx* theirs, bool compareValues, nrReportList* list,
                                        bool* countsEqual) {
    double tests = 0.0, matches = 0.0;
    LONG count1 = 0, count2 = 0;
    mine->GetListCount(which, &count1);
    theirs->GetListCount(which, &count2);
    CompareLongParameter(countLabel, modParam<long>(count1, 3), modParam<long>(count2, 3), list, &tests, &matches,
                         -1, nullptr);
    *countsEqual = count1 == count2;
    if (compareValues && count1 > 0 && count2 > 0) {
        // Both lists keep their entity references until the end of this block, so the raw pointers
        // taken in the loop stay valid for the flag calls.
        EntityList entities1(mine, which, count1), entities2(theirs, which, count2);
        // Texts are fetched only when a report is wanted.
        const CString label = list ? GetMessageText(780) : CString();
        const CString format = list ? GetMessageText(entityLabel) : CString();
        // Pairs entities by position up to the shorter list. With counts 3 and 5 three pairs are
        // compared, and the two extra entities show only through the count test.
        for (LONG i = 0; i < count1 && i < count2; ++i) {
            IDispatch* e1 = entities1.items[size_t(i)];
            IDispatch* e2 = entities2.items[size_t(i)];
            // A missing entity on either side drops the pair without adding a test, so it neither
            // helps nor harms the score.
            if (!e1 || !e2) continue;
            SHORT flag1 = 0, flag2 = 0;
            mine->GetEntityFlag(e1, &flag1);
            theirs->GetEntityFlag(e2, &flag2);
            CString second;
            // The report numbers entities from 1, the loop from 0.
            if (list) KvFormatChecked(second, format, L"d", int(i + 1));
            AccumulateShortEnumCompare(label, modParam<short>(flag1, 3), modParam<short>(flag2, 3), list, &tests,
                                       &matches, GetYesNoTable(), second);
        }
    }
    return ScoreIsOne(tests, matches);
}

// The A, B and C versions differ only in the host list index (0, 1, 2) and in the two report
// labels.
bool modKvChamfer::CompareSelectionListA(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                                         nrReportList* list, bool* countsEqual) {
    return CompareSelectionList(0, 48, 1107, mine, theirs, compareValues, list, countsEqual);
}

bool modKvChamfer::CompareSelectionListB(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                                         nrReportList* list, bool* countsEqual) {
    return CompareSelectionList(1, 782, 1106, mine, theirs, compareValues, list, countsEqual);
}

bool modKvChamfer::CompareSelectionListC(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                                         nrReportList* list, bool* countsEqual) {
    return CompareSelectionList(2, 783, 1105, mine, theirs, compareValues, list, countsEqual);
}

// Chooses the comparison from both types, then reads the selections under access grants. Pairs
// outside the three kinds, such as 1 with 3 or anything with 18 or 19, score 1.0 because nothing
// is tested.
double modKvChamfer::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvChamfer* c = AdapterOf<modKvChamfer>(other);
    if (!c) return 0.0;
    const int t1 = chamferType.value, t2 = c->chamferType.value;
    enum { None, Edges, EdgesWithValues, Vertex } kind = None;
    // Two chamfers of type 1 also compare the per-entity flags. Any other mix of 1 and 2 compares
    // only the counts, so this case must be tested before the wider one below.
    if (t1 == 1 && t2 == 1)
        kind = EdgesWithValues;
    else if (t1 == 3 && t2 == 3)
        kind = Vertex;
    else if ((t1 == 1 || t1 == 2) && (t2 == 1 || t2 == 2))
        kind = Edges;
    if (kind == None) return 1.0;
    double tests = 0.0, matches = 0.0;
    // Extended returns a reference that the caller owns. Attach takes it over without adding
    // another, so the pointer's end releases it exactly once, on the early returns too.
    ComPtr<IKvChamferDataEx> mine = ComPtr<IKvChamferDataEx>::Attach(Extended());
    ComPtr<IKvChamferDataEx> theirs = ComPtr<IKvChamferDataEx>::Attach(c->Extended());
    if (!mine || !theirs) return 1.0;
    CKvModelDocExPtr myDoc(GetModelDocument()), theirDoc(c->GetModelDocument());
    // Declared after the interfaces and documents whose raw pointers they receive, so that they
    // are destroyed before them.
    modKvSelectionAccess<IKvChamferDataEx> myAccess(mine.Get(), myDoc.Get());
    modKvSelectionAccess<IKvChamferDataEx> theirAccess(theirs.Get(), theirDoc.Get());
    if (!myAccess.Granted() || !theirAccess.Granted()) return 1.0;
    // Report texts come from the add-in's language library.
    nrResourceGuard resources;
    if (kind == Vertex) {
        ComPtr<IDispatch> v1, v2;
        mine->GetVertex(v1.ReleaseAndGetAddressOf());
        theirs->GetVertex(v2.ReleaseAndGetAddressOf());
        CompareVertexObjects(v1.Get(), v2.Get(), 201, list, &tests, &matches);
    } else {
        const bool values = kind == EdgesWithValues;
        bool equalA = false, equalB = false, equalC = false;
        // Each list weighs one test however many entities it holds. If A and B agree and C has a
        // different count, the score is 2/3 and the faces are not compared.
        tests += 3.0;
        if (CompareSelectionListA(mine.Get(), theirs.Get(), values, list, &equalA)) matches += 1.0;
        if (CompareSelectionListB(mine.Get(), theirs.Get(), values, list, &equalB)) matches += 1.0;
        if (CompareSelectionListC(mine.Get(), theirs.Get(), values, list, &equalC)) matches += 1.0;
        // Faces are compared only when all three counts agree. If the lists match but the faces do
        // not, the score is 3/4.
        if (equalA && equalB && equalC) {
            tests += 1.0;
            // The class name is needed here: an unqualified call would come back to this override
            // and recurse.
            const double faces = modKvFeature::CompareGeometry(other, list);
            if (faces > 1.0 - CompareTolerance && faces < 1.0 + CompareTolerance) matches += 1.0;
        }
    }
    return tests != 0.0 ? matches / tests : 1.0;
}
