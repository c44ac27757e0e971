// The loft's comparisons: parameters, and geometry by profiles, guide curves, end
// references, reference entity and body options.
#include "adapters/modKvLoft.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvProfileCompare.h"
#include "adapters/modKvSelectionAccess.h"
#include "mfc/KvFormatChecked.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrCurveRef.h"
#include "model/nrEntityRef.h"

// This loft is the criterion and the other the candidate. Every comparison adds to the two totals,
// from which the score is made at the end; the list may be null, and then only the totals count.
// Values that depend on a constraint, the thin state or guide curves are compared only where both
// sides can have them, so that defaults are not scored as matches.
double modKvLoft::CompareParameters(modFeature* other, nrReportList* list) {
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    double* t = &compared;
    double* m = &matched;
    int angleTag = 3, lengthTag = 1;
    CompareBoolParameter(250, Param1, c->Param1, list, t, m, -1, nullptr);
    CompareBoolParameter(251, Thin, c->Thin, list, t, m, -1, nullptr);
    CompareShortParameter(248, ProfileCount, c->ProfileCount, list, t, m, -1, nullptr);
    const short start = StartConstraint.value, end = EndConstraint.value;
    // Needs the same code on both sides, because ReadDefinition fills the angles only for 1 and 2.
    // With 1 against 2 the angles are passed over, and the difference shows in the comparison of
    // the constraints further down.
    if (start == c->StartConstraint.value && (start == 1 || start == 2)) {
        CompareDoubleParameter(1221, StartAngle, c->StartAngle, list, t, m, -1, &angleTag);
        CompareBoolEnumParameter(1223, StartAngleFlag, c->StartAngleFlag, list, t, m, GetEnumTextTable16(), -1);
    }
    if (end == c->EndConstraint.value && (end == 1 || end == 2)) {
        CompareDoubleParameter(1222, EndAngle, c->EndAngle, list, t, m, -1, &angleTag);
        CompareBoolEnumParameter(1224, EndAngleFlag, c->EndAngleFlag, list, t, m, GetEnumTextTable16(), -1);
    }
    // The options are read only for a nonzero constraint, so two lofts with code 0 have nothing to
    // compare here.
    if (start == c->StartConstraint.value && start != 0)
        CompareBoolParameter(1219, StartOption, c->StartOption, list, t, m, -1, nullptr);
    if (end == c->EndConstraint.value && end != 0)
        CompareBoolParameter(1220, EndOption, c->EndOption, list, t, m, -1, nullptr);
    if (GuideCurveCount.value > 0 && c->GuideCurveCount.value > 0)
        CompareLongEnumParameter(1214, GuideCurveMode, c->GuideCurveMode, list, t, m, GetEnumTextTable95(), -1);
    CompareShortParameter(249, GuideCurveCount, c->GuideCurveCount, list, t, m, -1, nullptr);
    CompareBoolParameter(253, Param4, c->Param4, list, t, m, -1, nullptr);
    CompareBoolParameter(254, Closed, c->Closed, list, t, m, -1, nullptr);
    CompareBoolParameter(859, Param6, c->Param6, list, t, m, -1, nullptr);
    // If only one side is thin, the comparison of Thin above already counts the difference, and
    // the other side has no wall values to set against it.
    if (Thin.value && c->Thin.value) {
        CompareShortEnumParameter(268, ThinType, c->ThinType, list, t, m, GetEnumTextTable2(), -1);
        // Held type 0 stands for the host's types 0 and 1, and only this flag tells them apart.
        // Host types 0 and 1 thus compare as equal types with flags false and true.
        if (ThinType.value == 0 && c->ThinType.value == 0)
            CompareBoolParameter(856, ThinTypeOneFlag, c->ThinTypeOneFlag, list, t, m, -1, nullptr);
        // The two thicknesses are reduced to one total by thin-wall type, so they count as a
        // single comparison and not as two.
        CompareDoubleParameter(255, TotalThinThickness(Thickness1, Thickness2.value, ThinType.value),
                               TotalThinThickness(c->Thickness1, c->Thickness2.value, c->ThinType.value), list, t,
                               m, -1, &lengthTag);
    }
    CompareShortEnumParameter(261, StartConstraint, c->StartConstraint, list, t, m, GetEnumTextTable1(), -1);
    // Unlike the angles, factor and flag do not need equal codes: 1 against 3 is compared. The
    // candidate's code must lie within 1 to 4; the criterion's may lie outside if its condition is
    // 0.
    if (IsCode1To4(c->StartConstraint.value) && (IsCode1To4(start) || StartConstraint.condition == 0)) {
        CompareDoubleParameter(256, StartFactor, c->StartFactor, list, t, m, -1, nullptr);
        CompareBoolEnumParameter(257, StartConstraintFlag, c->StartConstraintFlag, list, t, m,
                                 GetEnumTextTable16(), -1);
    }
    CompareShortEnumParameter(262, EndConstraint, c->EndConstraint, list, t, m, GetEnumTextTable1(), -1);
    if (IsCode1To4(c->EndConstraint.value) && (IsCode1To4(end) || EndConstraint.condition == 0)) {
        CompareDoubleParameter(258, EndFactor, c->EndFactor, list, t, m, -1, nullptr);
        CompareBoolEnumParameter(259, EndConstraintFlag, c->EndConstraintFlag, list, t, m, GetEnumTextTable16(),
                                 -1);
    }
    // The candidate's constraints are read only within its count; a criterion entry
    // beyond it counts as compared and not matched.
    const NRFpArray<int>& mine = GuideCurveConstraints.value;
    const NRFpArray<int>& theirs = c->GuideCurveConstraints.value;
    // The label pattern is fetched once, and only when there is a list to report to.
    const CString format = list ? GetMessageText(260) : CString();
    // Bounded by the count and by the array, since SetParam19 can change the count without
    // touching the array. Further guide curves of the candidate are not visited; the comparison of
    // the counts covers them.
    for (int i = 0; i < GuideCurveCount.value && i < mine.GetSize(); ++i) {
        if (i >= theirs.GetSize() || i >= c->GuideCurveCount.value) {
            // With 3 criterion entries against 2, the entry at i = 2 adds 1 to compared and
            // nothing to matched, which lowers the score without a line in the list. Under a
            // condition other than 3 the entry is ignored.
            if (GuideCurveConstraints.condition == 3) compared += 1.0;
            continue;
        }
        CString label;
        if (list) KvFormatChecked(label, format.GetString(), L"d", i + 1);
        // The condition belongs to the whole array, so it is attached to each single value for the
        // comparison. Labels count from 1.
        AccumulateIntCompare(label, modParam<int>(mine.GetAt(i), GuideCurveConstraints.condition),
                             modParam<int>(theirs.GetAt(i), c->GuideCurveConstraints.condition), list, t, m,
                             GetEnumTextTable1(), -1);
    }
    return ComputeMatchScore(compared, matched);
}

// Without both data objects the score is 0.0; a flagged sub-object on either side gives 1.0 before
// any geometry is touched. Otherwise the parts are compared in turn into shared totals. If either
// side's selection access is refused, none of them runs and both totals stay 0.
double modKvLoft::CompareGeometry(modFeature* other, nrReportList* list) {
    if (!FeatureData) return 0.0;
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!c || !c->FeatureData) return 0.0;
    if (HasFlaggedSubObject() || c->HasFlaggedSubObject()) return 1.0;
    double compared = 0.0, matched = 0.0;
    IKvModelDocEx* myDoc = ExtendedDocument(GetModelDocument());
    IKvModelDocEx* theirDoc = ExtendedDocument(c->GetModelDocument());
    {
        // Both accesses must live through all the comparisons, which fetch entities from the two
        // data objects. The inner block ends them before the documents they were opened with are
        // released below.
        modKvSelectionAccess<IKvLoftData> mine(FeatureData, myDoc);
        modKvSelectionAccess<IKvLoftData> theirs(c->FeatureData, theirDoc);
        if (mine.Granted() && theirs.Granted()) {
            CompareProfiles(other, list, &compared, &matched);
            CompareGuideCurves(other, list, &compared, &matched);
            CompareEndReference(other, list, &compared, &matched, true);
            CompareEndReference(other, list, &compared, &matched, false);
            CompareReferenceEntity(other, list, &compared, &matched);
            CompareBodyOptions(c, list, &compared, &matched);
        }
    }
    if (myDoc) myDoc->Release();
    if (theirDoc) theirDoc->Release();
    return ComputeMatchScore(compared, matched);
}

// The number of profiles to fetch is the ProfileCount of the last ReadDefinition, not a fresh
// count from the host. Both arrays hold references and are released once the comparison is done.
void modKvLoft::CompareProfiles(modFeature* other, nrReportList* list, double* compared, double* matched) {
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    IKvLoftData* a = FeatureData;
    IKvLoftData* b = c->FeatureData;
    std::vector<IDispatch*> mine =
        FetchEntityArray(ProfileCount.value, [a](LONG n, IDispatch** out) { return a->GetProfiles(n, out); });
    std::vector<IDispatch*> theirs =
        FetchEntityArray(c->ProfileCount.value, [b](LONG n, IDispatch** out) { return b->GetProfiles(n, out); });
    CompareEntityArrays(mine, theirs, 263, true, list, compared, matched);
    ReleaseEntityArray(mine);
    ReleaseEntityArray(theirs);
}

// Works as CompareProfiles does, with GuideCurveCount as the size. It compares the curves
// themselves; their constraints are dealt with in CompareParameters.
void modKvLoft::CompareGuideCurves(modFeature* other, nrReportList* list, double* compared, double* matched) {
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    IKvLoftData* a = FeatureData;
    IKvLoftData* b = c->FeatureData;
    std::vector<IDispatch*> mine = FetchEntityArray(
        GuideCurveCount.value, [a](LONG n, IDispatch** out) { return a->GetGuideCurves(n, out); });
    std::vector<IDispatch*> theirs = FetchEntityArray(
        c->GuideCurveCount.value, [b](LONG n, IDispatch** out) { return b->GetGuideCurves(n, out); });
    CompareEntityArrays(mine, theirs, 264, false, list, compared, matched);
    ReleaseEntityArray(mine);
    ReleaseEntityArray(theirs);
}

namespace {

// How an end reference reads: the entity's type text, or a sketch curve's kind text
// ("kind@owner"), or "-". Sets the interfaces the object offers (with references).
CString EndReferenceText(IDispatch* object, IKvEntity** entity, IKvSketchCurve** curve) {
    *entity = nullptr;
    *curve = nullptr;
    // A missing object reads the same as one that offers neither interface, so two ends without a
    // usable reference have equal texts.
    if (!object) return L"-";
    // The entity interface is asked for first, and the curve interface only if that fails. At most
    // one of the two outputs is therefore set, and the caller must release it.
    object->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(entity));
    if (*entity) return nrEntityRef(object).GetTypeText();
    object->QueryInterface(IID_IKvSketchCurve, reinterpret_cast<void**>(curve));
    if (*curve) return nrCurveRef(*curve).GetKindText();
    return L"-";
}

// Cuts the owner off, so "kind@owner" gives "kind". A text without the sign gives an empty string,
// not the whole text.
CString TextBeforeAt(const CString& text) {
    const int at = text.Find(L'@');
    return at < 0 ? CString() : text.Left(at);
}

} // namespace

// Compares the reference object of one end, chosen by start. The data objects are read directly,
// so the caller should hold selection access, as CompareGeometry does.
void modKvLoft::CompareEndReference(modFeature* other, nrReportList* list, double* compared, double* matched,
                                    bool start) {
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    // Only constraint code 2 on both sides leads to a comparison. For 2 against 1 the totals stay
    // as they are, and the differing codes are counted in CompareParameters.
    if (start && (StartConstraint.value != 2 || c->StartConstraint.value != 2)) return;
    if (!start && (EndConstraint.value != 2 || c->EndConstraint.value != 2)) return;
    const int label = start ? 265 : 266;
    IDispatch* a = nullptr;
    IDispatch* b = nullptr;
    if (start) {
        FeatureData->GetStartReference(&a);
        c->FeatureData->GetStartReference(&b);
    } else {
        FeatureData->GetEndReference(&a);
        c->FeatureData->GetEndReference(&b);
    }
    IKvEntity* entityA = nullptr;
    IKvEntity* entityB = nullptr;
    IKvSketchCurve* curveA = nullptr;
    IKvSketchCurve* curveB = nullptr;
    const CString textA = EndReferenceText(a, &entityA, &curveA);
    const CString textB = EndReferenceText(b, &entityB, &curveB);
    // Two sketch curves of one kind are compared in detail even when their owners differ.
    // Comparing the full texts would make "kind@A" and "kind@B" a mismatch on the owner's name
    // alone.
    if (curveA && curveB && TextBeforeAt(textA) == TextBeforeAt(textB)) {
        nrCurveRef(curveA).AddCurveCompareInfo(nrCurveRef(curveB), label, list, compared, matched);
    } else {
        CompareTextParameter(label, modParam<CString>(textA, 3), modParam<CString>(textB, 3), list, compared,
                             matched, -1, nullptr);
        // Equal type texts alone do not make two entities the same, so their details are compared
        // as well. With different texts, or a curve against an entity, the mismatch from the text
        // comparison is the only result.
        if (textA == textB && entityA && entityB)
            nrEntityRef(a).AddEntityCompareInfo(nrEntityRef(b), label, list, compared, matched);
    }
    // The interfaces from EndReferenceText carry references of their own beside those of a and b,
    // so all six are released separately. This has to stay after the last use of the entities and
    // curves.
    for (IUnknown* u : {static_cast<IUnknown*>(entityA), static_cast<IUnknown*>(entityB),
                        static_cast<IUnknown*>(curveA), static_cast<IUnknown*>(curveB), static_cast<IUnknown*>(a),
                        static_cast<IUnknown*>(b)})
        if (u) u->Release();
}

// Compares the entities first, even if one or both are missing, and then a number that belongs to
// them. The number counts as one further comparison, and only when both entities exist.
void modKvLoft::CompareReferenceEntity(modFeature* other, nrReportList* list, double* compared, double* matched) {
    modKvLoft* c = AdapterOf<modKvLoft>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    IDispatch* a = nullptr;
    IDispatch* b = nullptr;
    FeatureData->GetReferenceEntity(&a);
    c->FeatureData->GetReferenceEntity(&b);
    modParam<double> numberA(0.0, 3), numberB(0.0, 3);
    // The number is asked for only where there is an entity; on a side without one it stays 0.0
    // and is not compared.
    if (a) FeatureData->GetReferenceNumber(&numberA.value);
    if (b) c->FeatureData->GetReferenceNumber(&numberB.value);
    nrEntityRef(a).AddEntityCompareInfo(nrEntityRef(b), 267, list, compared, matched);
    if (a && b) {
        *compared += 1.0;
        if (TestConditionDouble(numberA, numberB) != 0) {
            *matched += 1.0;
        } else if (list) {
            // The entry shows "-" for both sides instead of the numbers: the report says that they
            // differ, not by how much. It is handed to the list and not deleted here.
            auto* entry = new nrTplCompareStringInfo(L"-", L"-");
            entry->label = GetMessageText(626);
            entry->label2 = GetMessageText(754);
            list->Add(entry);
        }
    }
    if (a) a->Release();
    if (b) b->Release();
}

// Adds nothing to the totals if either side has its host feature flag set, or if the two lofts are
// not of a comparable sort.
void modKvLoft::CompareBodyOptions(modKvLoft* other, nrReportList* list, double* compared, double* matched) {
    if (!other || !FeatureData || !other->FeatureData) return;
    if (HostFeatureFlag.value || other->HostFeatureFlag.value) return;
    // Two bosses are compared only if Param6 is set on both; two cuts need no such condition. A
    // boss against a cut returns early, and that difference is counted through Param1 in
    // CompareParameters.
    const bool bothBoss = Param1.value && other->Param1.value && Param6.value && other->Param6.value;
    const bool bothCut = !Param1.value && !other->Param1.value;
    if (!bothBoss && !bothCut) return;
    // The callback reads side 0 from this loft and the other side from the candidate. It captures
    // local names by reference, so it may be used only during this call.
    CompareBodyOptionsOfParts(
        GetModelDocument(), other->GetModelDocument(),
        [&](int side, bool* flag, long* count) { (side == 0 ? this : other)->ReadBodyOptions(flag, count); }, this,
        list, compared, matched);
}
