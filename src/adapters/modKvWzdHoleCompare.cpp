// The comparisons of the hole-wizard adapter: full and quick parameter comparisons
// over the labels two types share, legacy tapped holes through their major or minor
// diameter, placement sketches, and the hole types alone.
#include "adapters/modKvWzdHole.h"

#include "adapters/modKvAdapterOf.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrStrtok.h"

namespace {

// Selects the candidates that QuickCompare sends to CompareDimensions, where diameters are tested
// against the major and minor diameter instead of by label.
bool IsLegacyTapped(int type) {
    return type == 1 || type == 6;
}

// The labels of a type's row (tokens 1 onward), in order.
template <class Visit> void ForEachRowLabel(int type, Visit visit) {
    // A type without a row yields no tokens, so visit is not called.
    nrStrtok tokens(modKvWzdHole::FindTypeRow(type), L",");
    for (int i = 1; i < tokens.GetCount(); ++i)
        visit(tokens.GetAt(i));
}

// Owns the texts that CommonLabels allocates and deletes them on leaving scope, whichever return
// is taken. The labels carry the spelling of typeA's row.
class LabelList {
public:
    LabelList(int typeA, int typeB) { modKvWzdHole::CommonLabels(typeA, typeB, labels_); }
    ~LabelList() {
        for (int i = 0; i < labels_.GetSize(); ++i)
            delete labels_.GetAt(i);
    }
    int GetSize() const { return labels_.GetSize(); }
    const CString& GetAt(int i) const { return *labels_.GetAt(i); }

private:
    NRFpArray<CString*> labels_;
};

} // namespace

// The score is matched tests over counted tests plus unshared labels. Type and end condition are
// tested for every pair, the texts and codes only where both kinds have them, the dimensions over
// the common labels.
double modKvWzdHole::CompareParameters(modFeature* other, nrReportList* list) {
    modKvWzdHole* candidate = AdapterOf<modKvWzdHole>(other);
    if (!candidate) return 0.0;
    const int typeA = holeType.value, typeB = candidate->holeType.value;
    const int diff = LabelDifference(typeA, typeB);
    LabelList common(typeA, typeB);
    double compared = 0.0, matched = 0.0;
    CompareIntParameter(187, holeType, candidate->holeType, list, &compared, &matched, GetHoleTypeTextTable(), -1);

    // The end condition gets its own match total and no list, so that a failed test can be
    // recognised below and reported with condition texts in place of bare codes.
    double endMatched = 0.0;
    const double before = compared;
    CompareIntValueParameter(188, endCondition, candidate->endCondition, nullptr, &compared, &endMatched, -1,
                             nullptr);
    matched += endMatched;
    // A larger compared shows that the test counted at all; an end condition left out of the
    // comparison must not produce a report line.
    if (list && compared > before && endMatched < 1.0) {
        auto* entry = new nrTplCompareStringInfo(EndConditionText(endCondition.value),
                                                 EndConditionText(candidate->endCondition.value));
        entry->label = GetMessageText(188);
        entry->SetTagValue(0);
        list->Add(entry);
    }
    if (GetHoleKind() != 0 && candidate->GetHoleKind() != 0) {
        CompareTextParameter(784, text1, candidate->text1, list, &compared, &matched, -1, nullptr);
        CompareTextParameter(785, text2, candidate->text2, list, &compared, &matched, -1, nullptr);
        CompareTextParameter(786, text3, candidate->text3, list, &compared, &matched, -1, nullptr);
    }
    // One non-zero end condition is enough to leave out labels grouped with "Depth". Being common,
    // such a label is not in diff either, so skipping it neither raises nor lowers the score.
    const bool anyEnd = endCondition.value != 0 || candidate->endCondition.value != 0;
    // A type from 48 to 55 on either side takes "Thread Depth" out of the comparison in the same
    // neutral way.
    const bool threadDepthless = (typeA >= 48 && typeA <= 55) || (typeB >= 48 && typeB <= 55);
    for (int i = 0; i < common.GetSize(); ++i) {
        const CString& label = common.GetAt(i);
        if (anyEnd && AreSynonyms(label, L"Depth")) continue;
        if (threadDepthless && label == L"Thread Depth") continue;
        modParam<double>* a = GetDimension(label);
        // The candidate resolves the label against its own type's row, so a and b may sit at
        // different indexes under different spellings.
        modParam<double>* b = candidate->GetDimension(label);
        if (!a || !b) continue;
        int tag = IsAngleLabel(label) ? 3 : 1;
        CompareDoubleParameter(GetLabelCode(label), *a, *b, list, &compared, &matched, -1, &tag);
    }
    const int kindA = GetHoleKind(), kindB = candidate->GetHoleKind();
    if (kindA == 2 && kindB == 2)
        CompareLongEnumParameter(794, countersinkCode, candidate->countersinkCode, list, &compared, &matched,
                                 GetCountersinkCodeTextTable(), -1);
    // Kinds 4 and 5 may be mixed, since ReadDefinition fetches the tap code for both; the
    // countersink code needs kind 2 on both sides.
    if ((kindA == 4 || kindA == 5) && (kindB == 4 || kindB == 5))
        CompareLongEnumParameter(793, tapCode, candidate->tapCode, list, &compared, &matched,
                                 GetTapCodeTextTable(), -1);
    // With 4 tests counted, 3 matched and 1 unshared label the score is 3 / 5 = 0.6. When nothing
    // was counted and no label is unshared, the holes count as equal.
    const double denominator = diff + compared;
    return denominator > 0 ? matched / denominator : 1.0;
}

// One-sided, unlike CompareParameters: labels that this hole has and the candidate lacks lower the
// score, while extra labels of the candidate cost nothing.
double modKvWzdHole::QuickCompare(modFeature* other) {
    modKvWzdHole* candidate = AdapterOf<modKvWzdHole>(other);
    if (!candidate) return 0.0;
    // Applies only when the candidate alone is legacy tapped; two such holes are compared by their
    // labels as usual.
    if (!IsLegacyTapped(holeType.value) && IsLegacyTapped(candidate->holeType.value))
        return CompareDimensions(other);
    // "01," and "02," fill the code position that CountCommonLabels skips; without them the first
    // label of each list would go uncounted.
    CString set = L"01,";
    int n = 0;
    ForEachRowLabel(holeType.value, [&](const CString& label) {
        modParam<double>* entry = GetDimension(label);
        // A dimension with condition 0 is left out of n, so its absence from the candidate is not
        // held against it.
        if (!entry || entry->condition == 0) return;
        set += label + L",";
        ++n;
    });
    double compared = 0.0, matched = 0.0;
    LabelList common(holeType.value, candidate->holeType.value);
    CString shared = L"02,";
    for (int i = 0; i < common.GetSize(); ++i) {
        const CString& label = common.GetAt(i);
        modParam<double>* a = GetDimension(label);
        modParam<double>* b = candidate->GetDimension(label);
        if (a && b) CompareDoubleParameter(GetLabelCode(label), *a, *b, nullptr, &compared, &matched, -1, nullptr);
        shared += label + L",";
    }
    const int k = CountCommonLabels(set, shared);
    CompareIntParameter(187, holeType, candidate->holeType, nullptr, &compared, &matched, GetHoleTypeTextTable(),
                        -1);
    CompareIntValueParameter(188, endCondition, candidate->endCondition, nullptr, &compared, &matched, -1,
                             nullptr);
    // With 5 labels in the set and 3 of them shared, 2 are missing. If 5 tests counted and 4
    // matched, the score is 4 / (2 + 5), about 0.57.
    const int missing = n > k ? n - k : 0;
    const double denominator = missing + compared;
    return denominator > 0 ? matched / denominator : 1.0;
}

// Gives each diameter of this hole a chance against the candidate's major diameter and, after a
// failure there, its minor one; the labels in common, type and end condition follow. Unshared
// labels do not enter the denominator here.
double modKvWzdHole::CompareDimensions(modFeature* other) {
    modKvWzdHole* candidate = AdapterOf<modKvWzdHole>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    ForEachRowLabel(holeType.value, [&](const CString& label) {
        modParam<double>* a = GetDimension(label);
        // The case-sensitive "Dia" covers both "Diameter" and the short form "Dia.".
        if (!a || a->condition == 0 || label.Find(L"Dia") < 0) return;
        modParam<double>* major = candidate->GetDimension(L"Major Diameter");
        modParam<double>* minor = candidate->GetDimension(L"Minor Diameter");
        bool majorFailed = false;
        if (major) {
            // The totals before the test are kept to tell its outcome. If the major test fails,
            // compared goes from 1 back to 0; a matching minor test then makes it 1 of 1 and not 1
            // of 2.
            const double c0 = compared, m0 = matched;
            CompareDoubleParameter(153, *a, *major, nullptr, &compared, &matched, -1, nullptr);
            // A failed major test takes back its own count only, then the minor one decides.
            majorFailed = compared > c0 && matched - m0 < 1.0;
            if (majorFailed) compared = c0;
        }
        if (majorFailed && minor)
            CompareDoubleParameter(153, *a, *minor, nullptr, &compared, &matched, -1, nullptr);
    });
    LabelList common(holeType.value, candidate->holeType.value);
    for (int i = 0; i < common.GetSize(); ++i) {
        const CString& label = common.GetAt(i);
        modParam<double>* a = GetDimension(label);
        modParam<double>* b = candidate->GetDimension(label);
        if (a && b) CompareDoubleParameter(GetLabelCode(label), *a, *b, nullptr, &compared, &matched, -1, nullptr);
    }
    CompareIntParameter(187, holeType, candidate->holeType, nullptr, &compared, &matched, GetHoleTypeTextTable(),
                        -1);
    CompareIntValueParameter(188, endCondition, candidate->endCondition, nullptr, &compared, &matched, -1,
                             nullptr);
    return compared > 0 ? matched / compared : 1.0;
}

namespace {

// A missing sketch, a failed query and a negative count all come out as 0 points.
long PointCount(ISketch* sketch) {
    LONG count = 0;
    if (sketch) sketch->GetEntityCount(kvSketchPoints, &count);
    return count > 0 ? count : 0;
}

} // namespace

double modKvWzdHole::CompareGeometry(modFeature* other, nrReportList* list) {
    // Here the adapter lookup serves only as a check that the other model is a wizard hole; the
    // sketches come from the models themselves.
    if (!AdapterOf<modKvWzdHole>(other)) return 0.0;
    ISketch* s = GetPlacementSketch(GetModel());
    ISketch* t = GetPlacementSketch(other);
    const long p = PointCount(s), q = PointCount(t);
    double compared = 0.0, matched = 0.0;
    CompareLongParameter(431, modParam<long>(p, 3), modParam<long>(q, 3), list, &compared, &matched, -1, nullptr);
    // Sketches with different point counts are settled by the count test alone. Two missing
    // sketches both have 0 points and so still reach the sketch test, with null values.
    if (p == q)
        CompareSketchParameter(189, modParam<ISketch*>(s, 3), modParam<ISketch*>(t, 3), list, &compared, &matched,
                               190, nullptr);
    // GetPlacementSketch hands over a reference for each sketch, which must last until the sketch
    // test is done.
    if (s) s->Release();
    if (t) t->Release();
    return compared > 0 ? matched / compared : 1.0;
}

double modKvWzdHole::CompareHoleType(modFeature* other, nrReportList* list) {
    modKvWzdHole* candidate = AdapterOf<modKvWzdHole>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareIntValueParameter(187, holeType, candidate->holeType, list, &compared, &matched, -1, nullptr);
    // -1.0 says that the type was not tested, which keeps it apart from 0.0 for a different type
    // or another kind of feature. The other comparisons answer 1.0 in that case.
    return compared > 0 ? matched / compared : -1.0;
}

double modKvWzdHole::IsSameHoleType(modFeature* other) {
    modKvWzdHole* candidate = AdapterOf<modKvWzdHole>(other);
    if (!candidate) return 0.0;
    // Applies the type's condition directly, without totals or a report.
    return double(TestConditionInt(holeType, candidate->holeType));
}
