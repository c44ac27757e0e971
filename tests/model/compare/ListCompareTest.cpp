/*
 * Exercises the text, number and feature list comparisons, which pair off equal elements
 * regardless of order and return 1 when nothing is left over, 0 when something is, and -1 when the
 * condition rules the comparison out. The calls add to the compared and matched totals passed by
 * pointer instead of resetting them, and describe differences in a report list that may be null.
 * Tests that use the fixture's compared_ and matched_ for several calls therefore expect running
 * sums, and their calls cannot be reordered freely.
 */
#include "CompareTestSupport.h"
#include "model/CompareListParams.h"

namespace {

// The cast is needed because the element type is a non-const wchar_t*. The texts passed in are
// string literals, so writing through an element would be undefined behaviour.
modParam<NRFpArray<wchar_t*>> Texts(std::initializer_list<const wchar_t*> texts, int condition = 3) {
    NRFpArray<wchar_t*> list;
    for (const wchar_t* t : texts)
        list.Add(const_cast<wchar_t*>(t));
    return modParam<NRFpArray<wchar_t*>>(list, condition);
}

modParam<NRFpArray<long>> Numbers(std::initializer_list<long> numbers, int condition = 3) {
    NRFpArray<long> list;
    for (long n : numbers)
        list.Add(n);
    return modParam<NRFpArray<long>>(list, condition);
}

class ListCompare : public CompareTest {};

TEST_F(ListCompare, TextListsCompareAsMultisetsAndReportWhatOnlyOneSideHas) {
    // side0 and side1 are the leftover texts expected in the report, and a null side0 means no
    // leftover entry. For {A, A, B} against {A, B}, one A and the B pair off, so side 0 shows "A"
    // and the empty side 1 shows "-". With compareCounts set, the sizes form a second test, which
    // raises compared from 1 to 2.
    const struct {
        const char* name;
        modParam<NRFpArray<wchar_t*>> a, b;
        bool compareCounts;
        int result;
        double compared, matched;
        const wchar_t *side0, *side1;
    } cases[] = {
        {"order and case do not matter", Texts({L"Alpha", L"Beta"}), Texts({L"beta", L"Alpha"}), false, 1, 1,
         1, nullptr, nullptr},
        {"a repeated text counts", Texts({L"A", L"A", L"B"}), Texts({L"A", L"B"}), false, 0, 1, 0, L"A",
         L"-"},
        {"remainders are sorted and joined", Texts({L"C", L"A"}), Texts({L"B"}), false, 0, 1, 0, L"A, C",
         L"B"},
        {"two empty lists", Texts({}), Texts({}), false, 1, 1, 1, nullptr, nullptr},
        {"not set", Texts({L"A"}, 7), Texts({L"B"}), false, -1, 0, 0, nullptr, nullptr},
        {"no condition", Texts({L"A"}, 0), Texts({L"B"}), false, -1, 0, 0, nullptr, nullptr},
        {"counts differ", Texts({L"A", L"B", L"C"}), Texts({L"A", L"B"}), true, 0, 2, 0, L"C", L"-"},
        {"counts agree", Texts({L"A", L"B"}), Texts({L"b", L"a"}), true, 1, 2, 2, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        EXPECT_EQ(CompareTextListParams(40, c.a, c.b, &report.list, &compared, &matched, c.compareCounts),
                  c.result);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(matched, c.matched);
        // Differing sizes add an entry only when compareCounts is set: {A, B, C} against {A, B}
        // gives one for the sizes and one for the leftover C, two in total.
        const int countEntries = c.compareCounts && c.a.value.GetSize() != c.b.value.GetSize() ? 1 : 0;
        ASSERT_EQ(report.Size(), countEntries + (c.side0 ? 1 : 0));
        if (countEntries) {
            // The 3 and 2 below are the sizes in the only row that reaches this branch, so another
            // row with differing counts would need its own expected values.
            EXPECT_EQ(Text(report.At(0)->label), L"M40 M152");
            EXPECT_EQ(report.Side(0, 0), L"3");
            EXPECT_EQ(report.Side(0, 1), L"2");
        }
        if (c.side0) {
            // The size entry is added first, so the leftover entry is the last one: index 1 when
            // the sizes were reported, otherwise 0.
            const int last = report.Size() - 1;
            EXPECT_EQ(Text(report.At(last)->label), L"M40");
            EXPECT_EQ(report.Side(last, 0), c.side0);
            EXPECT_EQ(report.Side(last, 1), c.side1);
        }
        // A null report list must change nothing but the reporting, so the same totals are
        // expected again, starting from zero.
        double quickCompared = 0.0, quickMatched = 0.0;
        CompareTextListParams(40, c.a, c.b, nullptr, &quickCompared, &quickMatched, c.compareCounts);
        EXPECT_EQ(quickCompared, c.compared);
        EXPECT_EQ(quickMatched, c.matched);
    }
}

TEST_F(ListCompare, TheCallersListsAreLeftAsTheyWere) {
    modParam<NRFpArray<wchar_t*>> a = Texts({L"C", L"A", L"B"});
    modParam<NRFpArray<wchar_t*>> b = Texts({L"B"});
    // Leftovers are reported sorted, yet that must not show in the arguments: sorting a in place
    // would put A first, and removing the paired B would shrink both lists.
    CompareTextListParams(40, a, b, nullptr, &compared_, &matched_, false);
    ASSERT_EQ(a.value.GetSize(), 3);
    EXPECT_STREQ(a.value.GetAt(0), L"C");
    EXPECT_EQ(b.value.GetSize(), 1);
}

TEST_F(ListCompare, NumberListsReportOneEntryPerNumberOnlyOneSideHas) {
    OwnedReport report;
    // One 1 pairs off, leaving 1 and 3 on the first side and 2 on the second. That makes three
    // entries, but the whole list still counts as a single failed test.
    EXPECT_EQ(CompareLongListParams(41, Numbers({3, 1, 1}), Numbers({1, 2}), &report.list, &compared_,
                                    &matched_, false),
              0);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 0.0);
    ASSERT_EQ(report.Size(), 3);
    // The first side's leftovers come before the second's, each in ascending order. The opposite
    // side is empty here, not "-" as for text lists.
    const struct { const wchar_t *side0, *side1; } expected[] = {{L"1", L""}, {L"3", L""}, {L"", L"2"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.Side(i, 0), expected[i].side0);
        EXPECT_EQ(report.Side(i, 1), expected[i].side1);
        EXPECT_EQ(Text(report.At(i)->label), L"M41");
    }
    // The count test and the content test both pass, so the running totals go from 1 and 0 to 3
    // and 2.
    EXPECT_EQ(CompareLongListParams(41, Numbers({2, 1}), Numbers({1, 2}), &report.list, &compared_, &matched_,
                                    true),
              1);
    EXPECT_EQ(compared_, 3.0);
    EXPECT_EQ(matched_, 2.0);
    EXPECT_EQ(
        CompareLongListParams(41, Numbers({2}, 7), Numbers({1}), &report.list, &compared_, &matched_, true),
        -1);
    EXPECT_EQ(compared_, 3.0);
}

TEST_F(ListCompare, SeedFeaturesCompareByTheirNames) {
    // The features are four separate objects, and Beta's second argument differs from its
    // partner's, so the match can only come from the names, compared without regard to case.
    TestFeature* alpha = Make<TestFeature>(L"Alpha", L"Boss", kvSelFeature);
    TestFeature* beta = Make<TestFeature>(L"Beta", L"Cut", kvSelFeature);
    TestFeature* otherAlpha = Make<TestFeature>(L"ALPHA", L"Boss", kvSelFeature);
    TestFeature* otherBeta = Make<TestFeature>(L"beta", L"Fillet", kvSelFeature);
    NRFpArray<IFeature*> criterion, candidate;
    criterion.Add(alpha);
    criterion.Add(beta);
    candidate.Add(otherBeta);
    candidate.Add(otherAlpha);
    OwnedReport report;
    EXPECT_EQ(CompareFeatureListParams(42, modParam<NRFpArray<IFeature*>>(criterion, 3),
                                       modParam<NRFpArray<IFeature*>>(candidate, 3), &report.list, &compared_,
                                       &matched_),
              1);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 1.0);

    // A feature the host gives no name is left out of its list.
    HsFaults::Instance().Arm("IFeature::GetName", 2);
    // The second name request fails, which costs criterion its Beta. Alpha still pairs with ALPHA,
    // so the candidate's beta is left alone on side 1. This expectation relies on the criterion's
    // names being read first.
    EXPECT_EQ(CompareFeatureListParams(42, modParam<NRFpArray<IFeature*>>(criterion, 3),
                                       modParam<NRFpArray<IFeature*>>(candidate, 3), &report.list, &compared_,
                                       &matched_),
              0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Side(0, 0), L"-");
    EXPECT_EQ(report.Side(0, 1), L"beta");
    EXPECT_EQ(CompareFeatureListParams(42, modParam<NRFpArray<IFeature*>>(criterion, 0),
                                       modParam<NRFpArray<IFeature*>>(candidate, 3), nullptr, &compared_,
                                       &matched_),
              -1);
    // Two evaluated calls added 1 each, and the skipped one with condition 0 added nothing.
    EXPECT_EQ(compared_, 2.0);
}

} // namespace
