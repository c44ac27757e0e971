// The comparisons of the fillet adapter: parameters (also the search filter) and
// what the two fillets were applied to.
#include <cstdio>
#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvFillet.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/EntityCompareHelpers.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// Scores two fillets as matches divided by tests, giving 1.0 when nothing could be tested.
// CompareParameters works on the values stored in the two adapters, and also serves searches in
// which this fillet holds the criteria. CompareGeometry instead asks the host through both second
// interfaces, and passes the work to one helper per kind while selection access is held. Each
// helper first compares the sizes of the selections and adds the face comparison only when those
// sizes agree. The helpers share the two running totals and the optional report list of their
// caller.
modParam<long> Count(LONG value) {
    return modParam<long>(value, 3);
}

// The value starts at 0 and the getter's result is not looked at, so a getter that fails without
// writing counts as 0.
template <class Get> LONG Read(Get get) {
    LONG value = 0;
    get(&value);
    return value;
}

} // namespace

double modKvFillet::CompareParameters(modFeature* other, nrReportList* list) {
    modKvFillet* candidate = AdapterOf<modKvFillet>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareIntParameter(421, filletType, candidate->filletType, list, &compared, &matched, GetFilletTypeTextMap(), -1);
    CompareBoolParameter(51, param7, candidate->param7, list, &compared, &matched, -1, nullptr);
    // These options are read from the host for kind 0 and hold no comparable choice for a pair of
    // other or mixed kinds.
    const bool bothKind0 = filletType.value == 0 && candidate->filletType.value == 0;
    if (bothKind0) {
        CompareBoolParameter(50, multiRadius, candidate->multiRadius, list, &compared, &matched, -1, nullptr);
        CompareBoolParameter(774, param9, candidate->param9, list, &compared, &matched, -1, nullptr);
        CompareBoolParameter(52, param8, candidate->param8, list, &compared, &matched, -1, nullptr);
        CompareIntParameter(49, param3, candidate->param3, list, &compared, &matched, GetFilletParam3TextMap(), -1);
    }
    int tag1 = 1;
    if (radiusCount.condition == 0) {
        // The search criteria: any one radius of a multi-radius candidate will do.
        if (candidate->radiusCount.value > 0) {
            compared += 1.0;
            // However many radii the candidate has, they make one test: with three radii of which
            // one is accepted, this adds 1 to both totals.
            if (CountRadiiMeetingCondition(radius, candidate->radiusList) > 0) matched += 1.0;
        } else if (candidate->filletType.value == 0 || (candidate->filletType.value == 2 && filletType.value == -1)) {
            // A candidate without listed radii is tested on its single radius if it is kind 0, or
            // if it is kind 2 and the criterion asks for any kind (-1). Other candidates get no
            // radius test here.
            compared += 1.0;
            if (TestConditionDouble(radius, candidate->radius) == 1) matched += 1.0;
        }
        CompareIntParameter(49, param3, candidate->param3, list, &compared, &matched, GetFilletParam3TextMap(), -1);
    } else if (bothKind0) {
        // Radii are compared like with like, single with single or list with list. When only one
        // side is multi-radius there is no radius test; the multiRadius comparison above covers
        // that difference.
        if (!multiRadius.value && !candidate->multiRadius.value)
            CompareDoubleParameter(54, radius, candidate->radius, list, &compared, &matched, -1, &tag1);
        else if (multiRadius.value && candidate->multiRadius.value)
            CompareRadiusArray(54, radiusList, candidate->radiusList, list, &compared, &matched, -1, &tag1, false);
    }
    if (filletType.value == 2 && candidate->filletType.value == 2) {
        // A kind-2 radius counts only when param12 is 0 on both sides, the same condition under
        // which WriteDefinition writes it.
        if (param12.value == 0 && candidate->param12.value == 0)
            CompareDoubleParameter(54, radius, candidate->radius, list, &compared, &matched, -1, &tag1);
        CompareBoolParameter(1115, param10, candidate->param10, list, &compared, &matched, -1, nullptr);
        CompareBoolParameter(1155, param11, candidate->param11, list, &compared, &matched, -1, nullptr);
    }
    // Three matches out of four tests give 0.75.
    return compared > 0 ? matched / compared : 1.0;
}

bool modKvFillet::FacesMatch(modKvFillet* other, nrReportList* list) {
    // The base class version is named explicitly; a virtual call would come back to the fillet's
    // CompareGeometry and from there to this method without end.
    const double score = modKvFeature::CompareGeometry(other->GetModel(), list);
    // Turns the base score into yes or no: a partial match of the faces counts as none.
    return score > 1.0 - CompareTolerance && score < 1.0 + CompareTolerance;
}

double modKvFillet::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvFillet* candidate = AdapterOf<modKvFillet>(other);
    if (!candidate) return 0.0;
    // 1.0 leaves the geometry neutral where selections are not to be read. Different kinds get the
    // same answer below, since CompareParameters already compares the kind.
    if (HasFlaggedSubObject() || candidate->HasFlaggedSubObject()) return 1.0;
    if (filletType.value != candidate->filletType.value) return 1.0;
    IKvFilletData2* mine = SecondInterface();
    IKvFilletData2* theirs = candidate->SecondInterface();
    double tests = 0.0, matches = 0.0;
    if (mine && theirs) {
        // Each fillet's selections are reached through its own document's extended interface.
        CKvModelDocExPtr myDoc(GetModelDocument()), theirDoc(candidate->GetModelDocument());
        modKvSelectionAccess<IKvFilletData2> myAccess(mine, myDoc.Get());
        modKvSelectionAccess<IKvFilletData2> theirAccess(theirs, theirDoc.Get());
        // The access objects live only in this block, so they are destroyed before the interfaces
        // they were opened on are released below.
        if (myAccess.Granted() && theirAccess.Granted()) {
            if (filletType.value == 0) CompareGeometryKind0(candidate, mine, theirs, list, &tests, &matches);
            if (filletType.value == 2) CompareGeometryKind2(candidate, mine, theirs, list, &tests, &matches);
            if (filletType.value == 3) CompareGeometryKind3(candidate, mine, theirs, list, &tests, &matches);
        }
    }
    if (mine) mine->Release();
    if (theirs) theirs->Release();
    return tests != 0 ? matches / tests : 1.0;
}

void modKvFillet::CompareGeometryKind0(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs,
                                       nrReportList* list, double* tests, double* matches) {
    const LONG a1 = Read([&](LONG* v) { mine->GetCountA(v); }), a2 = Read([&](LONG* v) { theirs->GetCountA(v); });
    const LONG b1 = Read([&](LONG* v) { mine->GetCountB(v); }), b2 = Read([&](LONG* v) { theirs->GetCountB(v); });
    const LONG s1 = Read([&](LONG* v) { mine->GetSetCount(0, v); });
    const LONG s2 = Read([&](LONG* v) { theirs->GetSetCount(0, v); });
    const LONG c1 = Read([&](LONG* v) { mine->GetCountC(v); }), c2 = Read([&](LONG* v) { theirs->GetCountC(v); });
    CompareLongParameter(48, Count(a1), Count(a2), list, tests, matches, -1, nullptr);
    CompareLongParameter(782, Count(b1), Count(b2), list, tests, matches, -1, nullptr);
    CompareLongParameter(783, Count(s1), Count(s2), list, tests, matches, -1, nullptr);
    CompareLongParameter(1100, Count(c1), Count(c2), list, tests, matches, -1, nullptr);
    // The flag is compared only when both fillets have entries in count C.
    if (c1 > 0 && c2 > 0) {
        VARIANT_BOOL e1 = 0, e2 = 0;
        mine->GetFlagE(&e1);
        theirs->GetFlagE(&e2);
        CompareBoolParameter(1212, modParam<bool>(e1 != 0, 3), modParam<bool>(e2 != 0, 3), list, tests,
                             matches, -1, nullptr);
    }
    // With unequal sizes the difference is already in the count comparisons, so the faces add no
    // further test.
    if (a1 == a2 && b1 == b2 && s1 == s2 && c1 == c2) {
        *tests += 1.0;
        if (FacesMatch(other, list)) *matches += 1.0;
    }
}

void modKvFillet::CompareGeometryKind2(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs,
                                       nrReportList* list, double* tests, double* matches) {
    LONG set1[2], set2[2];
    for (int s = 0; s < 2; ++s) {
        // Kind 2 uses sets 1 and 2; set 0 belongs to kind 0 and sets 3 to 5 to kind 3.
        set1[s] = Read([&](LONG* v) { mine->GetSetCount(s + 1, v); });
        set2[s] = Read([&](LONG* v) { theirs->GetSetCount(s + 1, v); });
        CompareLongParameter(783, Count(set1[s]), Count(set2[s]), list, tests, matches, s == 0 ? 1122 : 1123,
                             nullptr);
    }
    CompareLongParameter(1118, param12, other->param12, list, tests, matches, -1, nullptr);
    const long n = param12.value;
    // Entities are paired by position, so both counts must be equal; a difference is left to the
    // comparison just above.
    if (n > 0 && n == other->param12.value) {
        // The slots start as null, so one that the host does not fill is skipped by the query and
        // the releases below.
        std::vector<IDispatch*> first(size_t(n), nullptr), second(size_t(n), nullptr);
        mine->GetParam12Entities(LONG(n), first.data());
        theirs->GetParam12Entities(LONG(n), second.data());
        for (long i = 0; i < n; ++i) {
            IEdge* e1 = nullptr;
            IEdge* e2 = nullptr;
            if (first[size_t(i)]) first[size_t(i)]->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&e1));
            if (second[size_t(i)]) second[size_t(i)]->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&e2));
            *tests += 1.0;
            // An entity that is absent or not an edge makes its pair a mismatch; its test has
            // already been counted.
            if (e1 && e2 && CompareEntityParamArrays(e1, e2)) {
                *matches += 1.0;
            } else if (list) {
                auto* entry = new nrTplCompareStringInfo(L"-", L"-");
                entry->label.Format(L"%s<%d>", GetMessageText(1117).GetString(), int(i + 1));
                entry->label2 = GetMessageText(247);
                list->Add(entry);
            }
            if (e1) e1->Release();
            if (e2) e2->Release();
        }
        // These references are separate from the edge references released in the loop, so both
        // sets have to be given back.
        for (IDispatch* object : first)
            if (object) object->Release();
        for (IDispatch* object : second)
            if (object) object->Release();
    }
    VARIANT_BOOL p1 = 0, p2 = 0;
    // The flag is asked from the host again while access is held, not taken from the stored
    // param11.
    mine->GetParam11(&p1);
    theirs->GetParam11(&p2);
    CompareBoolParameter(1155, modParam<bool>(p1 != 0, 3), modParam<bool>(p2 != 0, 3), list, tests, matches,
                         -1, nullptr);
    IDispatch* v1 = nullptr;
    IDispatch* v2 = nullptr;
    mine->GetVertex(&v1);
    theirs->GetVertex(&v2);
    // Two vertices are compared as objects. If only one side has a vertex, true is compared with
    // false, which records the difference; if neither has one, no test is added.
    if (v1 && v2)
        CompareVertexObjects(v1, v2, 1116, list, tests, matches);
    else if (v1 || v2)
        CompareBoolParameter(1116, modParam<bool>(v1 != nullptr, 3), modParam<bool>(v2 != nullptr, 3), list,
                             tests, matches, -1, nullptr);
    if (v1) v1->Release();
    if (v2) v2->Release();
    if (set1[0] == set2[0] && set1[1] == set2[1]) {
        *tests += 1.0;
        if (FacesMatch(other, list)) *matches += 1.0;
    }
}

void modKvFillet::CompareGeometryKind3(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs,
                                       nrReportList* list, double* tests, double* matches) {
    // Indexed by the loop counter, not by the set number: set 3 goes with 1119, set 4 with 1121
    // and set 5 with 1120.
    const int kSecondLabels[3] = {1119, 1121, 1120};
    bool allEqual = true;
    for (int s = 0; s < 3; ++s) {
        const LONG c1 = Read([&](LONG* v) { mine->GetSetCount(s + 3, v); });
        const LONG c2 = Read([&](LONG* v) { theirs->GetSetCount(s + 3, v); });
        CompareLongParameter(783, Count(c1), Count(c2), list, tests, matches, kSecondLabels[s], nullptr);
        // One unequal set is enough to leave out the face test, but the loop still compares and
        // reports the remaining sets.
        allEqual = allEqual && c1 == c2;
    }
    if (allEqual) {
        *tests += 1.0;
        if (FacesMatch(other, list)) *matches += 1.0;
    }
}
