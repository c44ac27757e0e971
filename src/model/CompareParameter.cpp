/*
 * Compares a criterion with a candidate, keeps running totals and files a report entry for a
 * mismatch. A call passes through up to three layers: a front turns text ids into labels, an
 * accumulation names the condition test for its type, and a template counts the answer. Plain
 * values end in Accumulate, coded values in AccumulateEnum, which reports texts from a table and
 * also returns the answer. The totals are added to and not reset here, so one pair can serve many
 * comparisons before ComputeMatchScore turns it into a score.
 */
#include "model/CompareParameter.h"

#include "model/CompareSupport.h"
#include "model/EntityConditions.h"
#include "model/SketchCompare.h"
#include "model/TextLookup.h"

namespace {

// Without a report list the message lookup is saved; the empty label is harmless, as entries are
// made only for a list.
CString LabelText(int id, const nrReportList* list) {
    return list ? GetMessageText(id) : CString();
}

// The second label of the plain fronts: ids of 0 or below stand for none.
CString SecondLabelText(int id, const nrReportList* list) {
    return list && id > 0 ? GetMessageText(id) : CString();
}

// The second step of the enumerated comparisons: -1 stands for none.
CString EnumSecondLabelText(int id, const nrReportList* list) {
    // Unlike in SecondLabelText, an id of 0 is looked up here.
    return list && id != -1 ? GetMessageText(id) : CString();
}

// Counts one comparison of a plain value. A negative answer leaves the totals alone, 0 raises
// compared only and 1 raises both: after the answers 1, 0 and -1, compared has grown by 2 and
// matched by 1. Both totals must be given, while list and tag may be null.
template <class T, class Test>
void Accumulate(Test test, const CString& label, const modParam<T>& criterion, const modParam<T>& candidate,
                nrReportList* list, double* compared, double* matched, const CString& label2, int* tag) {
    const int r = test(criterion, candidate);
    if (r < 0) return;
    *compared += 1.0;
    *matched += r;
    // A match leaves no entry, and without a list a mismatch is only counted.
    if (r >= 1 || !list) return;
    // The entry is built from the whole parameters, so its type follows T; the enumerated
    // comparisons store two texts instead.
    auto* entry = new nrTplCompareInfo<T>(criterion, candidate);
    entry->label = label;
    entry->label2 = label2;
    entry->SetTagValue(tag ? *tag : 0);
    list->Add(entry);
}

// Resolves both text ids and passes the parameters on untouched. The accumulation has to be the
// one for T, since it alone decides which test is run.
template <class T, class Accumulation>
void Front(Accumulation accumulate, int labelId, const modParam<T>& criterion, const modParam<T>& candidate,
           nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    accumulate(LabelText(labelId, list), criterion, candidate, list, compared, matched,
               SecondLabelText(label2Id, list), tag);
}

// Compares a coded value. A criterion whose condition is not 3 returns -1 before the test is run
// and leaves totals and report alone. Otherwise the test's answer is returned as well as counted,
// so a caller can act on the single result.
template <class T, class Test>
int AccumulateEnum(Test test, const CString& label, const modParam<T>& criterion,
                   const modParam<T>& candidate, nrReportList* list, double* compared, double* matched,
                   const EnumTextTable* table, const CString& label2) {
    if (criterion.condition != 3) return -1;
    const int r = test(criterion, candidate);
    if (r >= 0) {
        *compared += 1.0;
        *matched += r;
    }
    if (r < 1 && list) {
        // The report shows the table's texts for the two codes, not the numbers; a bool is looked
        // up as 0 or 1.
        auto* entry = new nrTplCompareStringInfo(GetEnumText(static_cast<int>(criterion.value), table),
                                                 GetEnumText(static_cast<int>(candidate.value), table));
        entry->label = label;
        if (!label2.IsEmpty()) entry->label2 = label2;
        entry->SetTagValue(0);
        list->Add(entry);
    }
    return r;
}

} // namespace

// The accumulations from here on take finished labels and differ in the test they name; counting
// and reporting are the same for all of them.
void AccumulateBoolCompare(const CString& label, const modParam<bool>& criterion,
                           const modParam<bool>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionBool, label, criterion, candidate, list, compared, matched, label2, tag);
}

// CompareRadiusArray calls this directly, because it builds a label with an index for each
// element.
void AccumulateDoubleCompare(const CString& label, const modParam<double>& criterion,
                             const modParam<double>& candidate, nrReportList* list, double* compared,
                             double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionDouble, label, criterion, candidate, list, compared, matched, label2, tag);
}

// For longs that are plain numbers; codes with texts go through AccumulateLongEnumCompare.
void AccumulateLongCompare(const CString& label, const modParam<long>& criterion,
                           const modParam<long>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionLong, label, criterion, candidate, list, compared, matched, label2, tag);
}

// For shorts that are plain numbers; AccumulateShortEnumCompare is the counterpart for codes.
void AccumulateShortCompare(const CString& label, const modParam<short>& criterion,
                            const modParam<short>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionShort, label, criterion, candidate, list, compared, matched, label2, tag);
}

void AddCompareInfoText(const CString& label, const modParam<CString>& criterion,
                        const modParam<CString>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionText, label, criterion, candidate, list, compared, matched, label2, tag);
}

// ReportLengthDifference also uses this, with totals it throws away, just to get an entry for two
// unequal lengths.
void AddCompareInfoInt(const CString& label, const modParam<int>& criterion, const modParam<int>& candidate,
                       nrReportList* list, double* compared, double* matched, const CString& label2,
                       int* tag) {
    Accumulate(TestConditionInt, label, criterion, candidate, list, compared, matched, label2, tag);
}

// The whole position is a single test, whatever part of it differs.
void AddCompareInfoPosition(const CString& label, const modParam<nrposition>& criterion,
                            const modParam<nrposition>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionPosition, label, criterion, candidate, list, compared, matched, label2, tag);
}

// A sketch adds at most one to each total, however much it contains, so it weighs no more in the
// score than a single number.
void AddCompareInfoSketch(const CString& label, const modParam<ISketch*>& criterion,
                          const modParam<ISketch*>& candidate, nrReportList* list, double* compared,
                          double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionSketch, label, criterion, candidate, list, compared, matched, label2, tag);
}

// The edge pointers are handed to the test and the entry as they come; no reference is added or
// released in this function.
void AddCompareInfoEdge(const CString& label, const modParam<IEdge*>& criterion,
                        const modParam<IEdge*>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionEdge, label, criterion, candidate, list, compared, matched, label2, tag);
}

// CompareRefAxisParameter is the front that calls this with text ids resolved.
void AddCompareInfoRefAxis(const CString& label, const modParam<IRefAxis*>& criterion,
                           const modParam<IRefAxis*>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionRefAxis, label, criterion, candidate, list, compared, matched, label2, tag);
}

// A plane the criterion does not ask about, for which the test answers below 0, leaves the score
// unchanged.
void AddCompareInfoRefPlane(const CString& label, const modParam<IRefPlane*>& criterion,
                            const modParam<IRefPlane*>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionRefPlane, label, criterion, candidate, list, compared, matched, label2, tag);
}

// Like the other entity accumulations, this adds one test per pair of faces.
void AddCompareInfoFace(const CString& label, const modParam<IFace*>& criterion,
                        const modParam<IFace*>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionFace, label, criterion, candidate, list, compared, matched, label2, tag);
}

// Vertices have no front with text ids here, so the caller supplies finished labels.
void AddCompareInfoVertex(const CString& label, const modParam<IVertex*>& criterion,
                          const modParam<IVertex*>& candidate, nrReportList* list, double* compared,
                          double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionVertex, label, criterion, candidate, list, compared, matched, label2, tag);
}

// Reference curves also take finished labels only.
void AddCompareInfoReferenceCurve(const CString& label, const modParam<IReferenceCurve*>& criterion,
                                  const modParam<IReferenceCurve*>& candidate, nrReportList* list,
                                  double* compared, double* matched, const CString& label2, int* tag) {
    Accumulate(TestConditionReferenceCurve, label, criterion, candidate, list, compared, matched, label2,
               tag);
}

// The plain fronts from here to CompareSketchParameter differ only in the accumulation they name.
// They return nothing, so a caller learns the outcome from the totals.
void CompareBoolParameter(int labelId, const modParam<bool>& criterion, const modParam<bool>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AccumulateBoolCompare, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

// For one value; a list of radii goes through CompareRadiusArray, which counts differently.
void CompareDoubleParameter(int labelId, const modParam<double>& criterion, const modParam<double>& candidate,
                            nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AccumulateDoubleCompare, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

void CompareLongParameter(int labelId, const modParam<long>& criterion, const modParam<long>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AccumulateLongCompare, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

void CompareShortParameter(int labelId, const modParam<short>& criterion, const modParam<short>& candidate,
                           nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AccumulateShortCompare, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

void CompareTextParameter(int labelId, const modParam<CString>& criterion, const modParam<CString>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AddCompareInfoText, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

// Reports the bare numbers; CompareIntParameter is the variant for codes that have texts.
void CompareIntValueParameter(int labelId, const modParam<int>& criterion, const modParam<int>& candidate,
                              nrReportList* list, double* compared, double* matched, int label2Id, int* tag) {
    Front(AddCompareInfoInt, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

void ComparePositionParameter(int labelId, const modParam<nrposition>& criterion,
                              const modParam<nrposition>& candidate, nrReportList* list, double* compared,
                              double* matched, int label2Id, int* tag) {
    Front(AddCompareInfoPosition, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

// The text ids are resolved before the sketches are tested, so with a list the lookups are made
// even when the sketches match.
void CompareSketchParameter(int labelId, const modParam<ISketch*>& criterion,
                            const modParam<ISketch*>& candidate, nrReportList* list, double* compared,
                            double* matched, int label2Id, int* tag) {
    Front(AddCompareInfoSketch, labelId, criterion, candidate, list, compared, matched, label2Id, tag);
}

// The innermost of three int functions: CompareIntParameter resolves the label,
// AccumulateIntCompare the second label, and this one compares. A caller enters at the level that
// fits the texts it already has.
int AccumulateIntEnumCompare(const CString& label, const modParam<int>& criterion,
                             const modParam<int>& candidate, nrReportList* list, double* compared,
                             double* matched, const EnumTextTable* table, const CString& label2) {
    return AccumulateEnum(TestConditionInt, label, criterion, candidate, list, compared, matched, table,
                          label2);
}

// For callers with a finished label but only an id for the second one; -1 gives none.
int AccumulateIntCompare(const CString& label, const modParam<int>& criterion, const modParam<int>& candidate,
                         nrReportList* list, double* compared, double* matched, const EnumTextTable* table,
                         int label2Id) {
    return AccumulateIntEnumCompare(label, criterion, candidate, list, compared, matched, table,
                                    EnumSecondLabelText(label2Id, list));
}

// The table is read only for a mismatch that goes into a list.
int CompareIntParameter(int labelId, const modParam<int>& criterion, const modParam<int>& candidate,
                        nrReportList* list, double* compared, double* matched, const EnumTextTable* table,
                        int label2Id) {
    return AccumulateIntCompare(LabelText(labelId, list), criterion, candidate, list, compared, matched,
                                table, label2Id);
}

// The test compares the longs themselves; the cast to int is made only for the table lookup.
int AccumulateLongEnumCompare(const CString& label, const modParam<long>& criterion,
                              const modParam<long>& candidate, nrReportList* list, double* compared,
                              double* matched, const EnumTextTable* table, const CString& label2) {
    return AccumulateEnum(TestConditionLong, label, criterion, candidate, list, compared, matched, table,
                          label2);
}

// The middle step for longs: the label is finished and only the second text is still an id.
int CompareLongEnumParameterText(const CString& label, const modParam<long>& criterion,
                                 const modParam<long>& candidate, nrReportList* list, double* compared,
                                 double* matched, const EnumTextTable* table, int label2Id) {
    return AccumulateLongEnumCompare(label, criterion, candidate, list, compared, matched, table,
                                     EnumSecondLabelText(label2Id, list));
}

// Returns the answer of the innermost step unchanged: -1 when the criterion's condition is not 3.
int CompareLongEnumParameter(int labelId, const modParam<long>& criterion, const modParam<long>& candidate,
                             nrReportList* list, double* compared, double* matched,
                             const EnumTextTable* table, int label2Id) {
    return CompareLongEnumParameterText(LabelText(labelId, list), criterion, candidate, list, compared,
                                        matched, table, label2Id);
}

// A flag is reported with the table's texts for 0 and 1, where AccumulateBoolCompare builds its
// entry from the bare flags.
int AccumulateBoolEnumCompare(const CString& label, const modParam<bool>& criterion,
                              const modParam<bool>& candidate, nrReportList* list, double* compared,
                              double* matched, const EnumTextTable* table, const CString& label2) {
    return AccumulateEnum(TestConditionBool, label, criterion, candidate, list, compared, matched, table,
                          label2);
}

// Takes the label as text, which suits a caller that composes it from several parts.
int CompareBoolEnumParameterText(const CString& label, const modParam<bool>& criterion,
                                 const modParam<bool>& candidate, nrReportList* list, double* compared,
                                 double* matched, const EnumTextTable* table, int label2Id) {
    return AccumulateBoolEnumCompare(label, criterion, candidate, list, compared, matched, table,
                                     EnumSecondLabelText(label2Id, list));
}

// Both text ids depend on the same list, so without one the flags are compared and counted with no
// lookup at all.
int CompareBoolEnumParameter(int labelId, const modParam<bool>& criterion, const modParam<bool>& candidate,
                             nrReportList* list, double* compared, double* matched,
                             const EnumTextTable* table, int label2Id) {
    return CompareBoolEnumParameterText(LabelText(labelId, list), criterion, candidate, list, compared,
                                        matched, table, label2Id);
}

// The last of the coded types; shorts are compared as shorts and widened only to find their texts.
int AccumulateShortEnumCompare(const CString& label, const modParam<short>& criterion,
                               const modParam<short>& candidate, nrReportList* list, double* compared,
                               double* matched, const EnumTextTable* table, const CString& label2) {
    return AccumulateEnum(TestConditionShort, label, criterion, candidate, list, compared, matched, table,
                          label2);
}

// The second text is resolved here, so the step below receives only finished texts.
int CompareShortEnumParameterText(const CString& label, const modParam<short>& criterion,
                                  const modParam<short>& candidate, nrReportList* list, double* compared,
                                  double* matched, const EnumTextTable* table, int label2Id) {
    return AccumulateShortEnumCompare(label, criterion, candidate, list, compared, matched, table,
                                      EnumSecondLabelText(label2Id, list));
}

// The outermost step for shorts, with both texts given as ids.
int CompareShortEnumParameter(int labelId, const modParam<short>& criterion, const modParam<short>& candidate,
                              nrReportList* list, double* compared, double* matched,
                              const EnumTextTable* table, int label2Id) {
    return CompareShortEnumParameterText(LabelText(labelId, list), criterion, candidate, list, compared,
                                         matched, table, label2Id);
}

// Compares two lists of numbers position by position, not as multisets, so the same radii in
// another order do not match. Unpaired elements of the longer list lower the score through the
// totals, but are not reported one by one.
bool CompareRadiusArray(int labelId, const modParam<NRFpArray<double>>& criterion,
                        const modParam<NRFpArray<double>>& candidate, nrReportList* list, double* compared,
                        double* matched, int label2Id, int* tag, bool countFlag) {
    // False means that nothing was compared and the totals are unchanged.
    if (criterion.condition != 3) return false;
    const int c1 = criterion.value.GetSize();
    const int c2 = candidate.value.GetSize();
    const int n = c1 < c2 ? c1 : c2;
    // Kept apart because compared grows by both lengths less the matches, not by the number of
    // pairs. Lengths 3 and 2 with two equal pairs add 3 to compared and 2 to matched; with one
    // equal pair they add 4 and 1. Two equal lists of 3 add 3 and 3, and two empty lists add
    // nothing.
    double localCompared = 0.0, localMatched = 0.0;
    const CString label = LabelText(labelId, list);
    const CString label2 = SecondLabelText(label2Id, list);

    // The lengths are reported here but counted through the elements below.
    if (countFlag && c1 != c2) ReportLengthDifference(label, c1, c2, list);
    for (int i = 0; i < n; ++i) {
        CString elementLabel;
        // Positions are shown from 1, so index 0 is reported as [1].
        elementLabel.Format(L"%s [%d]", label.GetString(), i + 1);
        // The elements carry no condition of their own, so both get 3, the condition the whole
        // list was checked for above.
        AccumulateDoubleCompare(elementLabel, modParam<double>(criterion.value.GetAt(i), 3),
                                modParam<double>(candidate.value.GetAt(i), 3), list, &localCompared,
                                &localMatched, label2, tag);
    }
    *matched += localMatched;
    *compared += (c1 + c2) - localMatched;
    // True says only that the lists were compared; whether they matched shows in the totals.
    return true;
}

// Makes its entry through an ordinary int comparison, so a null list gives no entry.
void ReportLengthDifference(const CString& label, int length1, int length2, nrReportList* list) {
    CString countLabel = label;
    if (list) {
        countLabel += L' ';
        countLabel += GetMessageText(152);
    }
    // Dropped on return, because the callers count the lengths themselves: CompareCounts as a
    // separate test, CompareRadiusArray through its elements.
    double scratchCompared = 0.0, scratchMatched = 0.0;
    AddCompareInfoInt(countLabel, modParam<int>(length1, 3), modParam<int>(length2, 3), list,
                      &scratchCompared, &scratchMatched, CString(), nullptr);
}

// Three matches in four tests give 0.75. When nothing was compared the score is 1.0, so criteria
// that ask nothing accept the candidate, and a division by zero is avoided.
double ComputeMatchScore(double compared, double matched) {
    return compared > 0.0 ? matched / compared : 1.0;
}

// The score must lie less than CompareTolerance from 1.0 on either side, which leaves room for
// rounding in the division but not for a real mismatch larger than that.
bool IsMatchScoreAccepted(double score) {
    return score + CompareTolerance > 1.0 && score - CompareTolerance < 1.0;
}
