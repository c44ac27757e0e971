// The Find run of a list over the work part's features: what it lists, in which
// order, the progress it reports, cancels, and the walk cursor's references.
#include <cmath>
#include <functional>
#include <memory>

#include "lists/nrChamferList.h"
#include "lists/nrShellList.h"
#include "lists/nrSimFilletList.h"
#include "lists/nrVarFilletList.h"
#include "adapters/modKvChamfer.h"
#include "addin/nrqoxApp.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

namespace {

// Puts small parts of known features through a chamfer list's Find and compares the rows, the
// found models and the recorded progress pairs of code and value. FindAll sets up the columns and
// empties the record before each search, so Recorded() holds just that one run; the criteria have
// to be set first. FindCancelTest builds on the fixture with a fixed part of three chamfers and
// ends runs through g_stopRequested or StopAfter. The walk cursor is expected back at null after a
// run, whether it was completed or cancelled.
class FindWalkTest : public ListPartTest {
protected:
    // Kind any and nothing else asked: every admitted chamfer matches.
    void FindAll(nrChamferList& chamfers, bool suppressed = true, bool unsuppressed = true) {
        // Setting up the columns comes before the record is cleared, so nothing it might report
        // can end up in the progress of the search.
        chamfers.SetUpColumns(&list_);
        Recorded().clear();
        chamfers.Find(&list_, suppressed, unsuppressed);
    }
    static void AskAnyKind(nrChamferList& chamfers) { AskAnyChamfer(chamfers.criteria); }
};

TEST_F(FindWalkTest, APartWithoutFeaturesReportsATotalOfZeroAndNoRow) {
    OpenListPart([](HsPartBuilder&) {});
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    FindAll(chamfers);
    // The total (code 3) is reported even when it is 0, and the end (code 7) carries the number
    // found.
    EXPECT_EQ(Recorded(), (Progress{{0, -1}, {3, 0}, {7, 0}}));
    EXPECT_EQ(list_.GetItemCount(), 0);
    EXPECT_EQ(chamfers.found.GetSize(), 0);
    EXPECT_EQ(Handler()->GetWalkCursor(), nullptr);
}

TEST_F(FindWalkTest, MatchesAreListedInTreeOrderWithTheirFoundIndexAsItemData) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Boss1", L"Boss");
        p.Feature(L"C1", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"C2", L"Chamfer", Chamfer(2, 0.002));
        p.Feature(L"F1", L"Fillet");
    });
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    FindAll(chamfers);
    EXPECT_EQ(Column(0), (Texts{L"C1", L"C2"}));
    // The item data is the index into found, which is how a row leads back to its model.
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1}));
    ASSERT_EQ(chamfers.found.GetSize(), 2);
    EXPECT_EQ(chamfers.found.GetAt(0)->GetName(), L"C1");
    EXPECT_EQ(chamfers.found.GetAt(1)->GetName(), L"C2");
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Unsuppressed"}));
    // Each walk step reports the total and one visit per feature it passes.
    EXPECT_EQ(Recorded(), (Progress{{0, -1}, {3, 4}, {5, -1}, {5, -1}, {6, -1}, {3, 4}, {5, -1}, {6, -1},
                                    {3, 4}, {5, -1}, {7, 2}}));
}

TEST_F(FindWalkTest, SuppressionStatesAreAdmittedAsAsked) {
    OpenListPart([](HsPartBuilder& p) {
        p.Config(L"Default");
        p.Feature(L"On", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"Off", L"Chamfer", Chamfer(1, 0.001)).SuppressedIn(L"Default");
    });
    struct Case {
        bool suppressed, unsuppressed;
        // On is unsuppressed and Off suppressed in the only configuration set up here, so each
        // flag admits exactly one of the two features, and with both flags off no row is left.
        Texts rows;
    } cases[] = {{true, true, {L"On", L"Off"}}, {true, false, {L"Off"}}, {false, true, {L"On"}}, {false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.suppressed) + std::to_string(c.unsuppressed));
        // The control is shared by the cases, so rows of the case before must go or they would be
        // compared with this one's.
        list_.DeleteAllItems();
        nrChamferList chamfers;
        AskAnyKind(chamfers);
        FindAll(chamfers, c.suppressed, c.unsuppressed);
        EXPECT_EQ(Column(0), c.rows);
        EXPECT_EQ(chamfers.found.GetSize(), static_cast<int>(c.rows.size()));
        // Both features are visited whatever is admitted.
        EXPECT_EQ(CountOf(5), 2);
    }
}

TEST_F(FindWalkTest, AFeatureInErrorIsVisitedButNotListed) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Broken", L"Chamfer", Chamfer(1, 0.001)).Status(3);
        p.Feature(L"Sound", L"Chamfer", Chamfer(1, 0.001));
    });
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    FindAll(chamfers);
    EXPECT_EQ(Column(0), (Texts{L"Sound"}));
    EXPECT_EQ(CountOf(5), 2);
    // The end report counts the one feature listed, not the two visited.
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 1));
}

TEST_F(FindWalkTest, TheTypeNameIsComparedWithCase) {
    // The chamfer data is valid and only the first letter of the type name differs, so a
    // comparison ignoring case would list this feature.
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"Odd", L"chamfer", Chamfer(1, 0.001)); });
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    FindAll(chamfers);
    EXPECT_EQ(list_.GetItemCount(), 0);
}

// Unlike type names, feature names are matched without case: EDGE counts as the Edge already
// listed. It adds neither a model nor a row report (code 6), so the indexes stay dense and Other
// gets 1, not 2.
TEST_F(FindWalkTest, NamesEqualButForCaseGiveOneRowAndOneModel) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Edge", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"EDGE", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"Other", L"Chamfer", Chamfer(1, 0.001));
    });
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    FindAll(chamfers);
    EXPECT_EQ(Column(0), (Texts{L"Edge", L"Other"}));
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1}));
    EXPECT_EQ(chamfers.found.GetSize(), 2);
    EXPECT_EQ(CountOf(6), 2);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 2));
}

TEST_F(FindWalkTest, CriteriaNarrowTheRows) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Small", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"Large", L"Chamfer", Chamfer(1, 0.004));
        p.Feature(L"Pair", L"Chamfer", Chamfer(2, 0.002));
    });
    nrChamferList chamfers;
    AskAnyKind(chamfers);
    // The cast is unchecked and relies on the criteria of a chamfer list having a chamfer adapter.
    // AskAnyKind runs before it, so the two parameters set below are the only ones that narrow the
    // search.
    auto* c = static_cast<modKvChamfer*>(chamfers.criteria->GetAdapter());
    c->SetChamferType(modParam<int>(1, 3));
    c->SetDistance1(modParam<double>(0.002, 1)); // the candidate above 2 mm
    FindAll(chamfers);
    // Small has the wanted type but at 0.001 lies below the limit. Pair has the other type and
    // sits exactly on 0.002, which is not above it. Large, with type 1 and 0.004, meets both
    // conditions.
    EXPECT_EQ(Column(0), (Texts{L"Large"}));
}

// A criteria model whose quick score is fixed.
class ScoreModel : public modFeature {
public:
    explicit ScoreModel(double s) : modFeature(nullptr, nullptr), score(s) {}
    // The candidate is ignored, which lets the test below pass a null one.
    double QuickCompare(modFeature*) override { return score; }
    int GetFeatureType() override { return 0; }
    double score;
};

// A score 1e-9 away from 1.0 on either side is refused, while one 5e-10 away is accepted. NaN has
// to fail too: its comparisons are false, so the check must ask whether the score is inside the
// tolerance, since asking whether it is outside would let NaN through.
TEST(MatchesAnyCriterion, OnlyScoresStrictlyWithinTheToleranceOfOneMatch) {
    const struct {
        double score;
        bool matches;
    } cases[] = {{1.0, true}, {1.0 + 1e-9, false}, {1.0 - 1e-9, false}, {1.0 + 5e-10, true},
                 {0.5, false}, {std::nan(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        ScoreModel criterion(c.score);
        NRFpArray<modFeature*> criteria;
        // The array holds a plain pointer to a local object; criterion is declared before the
        // array and so outlives it.
        criteria.Add(&criterion);
        EXPECT_EQ(MatchesAnyCriterionOf(criteria, nullptr), c.matches);
    }
    // With no criteria there is nothing to match, so the answer is false rather than "everything
    // matches".
    EXPECT_FALSE(MatchesAnyCriterionOf(NRFpArray<modFeature*>(), nullptr));
}

class FindCancelTest : public FindWalkTest {
protected:
    void SetUp() override {
        FindWalkTest::SetUp();
        OpenListPart([](HsPartBuilder& p) {
            for (const wchar_t* name : {L"C1", L"C2", L"C3"})
                p.Feature(name, L"Chamfer", Chamfer(1, 0.001));
        });
    }
    // Does one whole search with a list of its own. The list is gone when Run returns, so the
    // number found is copied to found_ for the tests, while the rows stay in list_.
    void Run() {
        nrChamferList chamfers;
        AskAnyKind(chamfers);
        chamfers.SetUpColumns(&list_);
        Recorded().clear();
        chamfers.Find(&list_, true, true);
        found_ = chamfers.found.GetSize();
        EXPECT_EQ(Handler()->GetWalkCursor(), nullptr) << "the cursor gives its reference back";
    }
    int found_ = 0;
};

TEST_F(FindCancelTest, ACancelBeforeTheRunListsNothingAndReportsNoEnd) {
    // The flag is already set when Find begins, so the run stops after its begin report: neither a
    // total nor an end follows.
    g_stopRequested = 1;
    Run();
    EXPECT_EQ(found_, 0);
    EXPECT_EQ(Recorded(), (Progress{{0, -1}}));
}

// The shell and fillet lists end their phase, with nothing found, also when the cancel
// comes before the walk; the fillet lists only after the second call of their search
// pair, which moves the tree back.
TEST_F(FindCancelTest, ShellAndFilletFindsEndTheirPhaseWhenCancelledBeforeTheWalk) {
    const struct {
        const char* list;
        std::function<std::unique_ptr<nrFeatureList>()> make;
        size_t treeMoves;
    } cases[] = {{"shell", [] { return std::make_unique<nrShellList>(); }, 0},
                 {"fillet", [] { return std::make_unique<nrSimFilletList>(); }, 1},
                 {"variable fillet", [] { return std::make_unique<nrVarFilletList>(); }, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<nrFeatureList> list = c.make();
        list->SetUpColumns(&list_);
        const size_t before = part_->TreePositionLog().size();
        size_t movesAtEnd = 0;
        // The callback refers to this pass's before and movesAtEnd, so it is set anew for each
        // case.
        OnReport() = [&](int code, int) {
            if (code == kProgressBeginFind) g_stopRequested = 1;
            // The moves are counted at the moment the end is reported. Comparing this with the
            // count after Find shows that the tree was moved back before the end report and not
            // touched after it.
            if (code == kProgressEnd) movesAtEnd = part_->TreePositionLog().size() - before;
        };
        Recorded().clear();
        list->Find(&list_, true, true);
        EXPECT_EQ(Recorded(), (Progress{{0, -1}, {7, 0}}));
        EXPECT_EQ(movesAtEnd, c.treeMoves);
        EXPECT_EQ(part_->TreePositionLog().size() - before, c.treeMoves);
        EXPECT_EQ(list->found.GetSize(), 0);
        EXPECT_EQ(list_.GetItemCount(), 0);
        EXPECT_EQ(Handler()->GetWalkCursor(), nullptr);
    }
}

// A Find started while another run holds the work part's handler returns at once: no
// fillet-search pair (no tree read, no tree move), no progress, no row, and the other
// run keeps the handler.
TEST_F(FindCancelTest, AFindRefusedWhileAnotherRunHoldsTheHandlerAsksTheTreeNothing) {
    const struct {
        const char* list;
        std::function<std::unique_ptr<nrFeatureList>()> make;
    } cases[] = {{"chamfer", [] { return std::make_unique<nrChamferList>(); }},
                 {"fillet", [] { return std::make_unique<nrSimFilletList>(); }},
                 {"variable fillet", [] { return std::make_unique<nrVarFilletList>(); }}};
    // Takes the handler for the whole loop, so each Find below meets it as already held.
    nrListRunScope other;
    ASSERT_TRUE(other.Active());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<nrFeatureList> list = c.make();
        list->SetUpColumns(&list_);
        const size_t moves = part_->TreePositionLog().size();
        // Call counts add up across cases, so they are cleared here to leave only the calls of the
        // Find that follows.
        HsFaults::Instance().Clear();
        Recorded().clear();
        list->Find(&list_, true, true);
        EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDocEx::GetTreeItemCount"), 0);
        EXPECT_EQ(part_->TreePositionLog().size(), moves);
        EXPECT_EQ(Recorded(), Progress());
        EXPECT_EQ(list->found.GetSize(), 0);
        EXPECT_EQ(list_.GetItemCount(), 0);
        // A temporary scope tries to take the handler and stays inactive, which shows that the
        // refused Find did not release what it never held.
        EXPECT_FALSE(nrListRunScope().Active()) << "the other run still holds the handler";
    }
}

TEST_F(FindCancelTest, ACancelAfterARowEndsTheRunWithThatRow) {
    // The stop comes with the first row report, when C1 is already listed. That row and its model
    // are kept, and the end is reported with 1.
    StopAfter(6, 1);
    Run();
    EXPECT_EQ(found_, 1);
    EXPECT_EQ(Column(0), (Texts{L"C1"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 1));
}

TEST_F(FindCancelTest, ACancelInsideTheWalkEndsItLikeTheEndOfTheTree) {
    // The first visit is C1's and the second C2's, so the stop falls before C2 becomes a row.
    // Unlike a cancel before the run, this one still gets an end report.
    StopAfter(5, 2); // on the way from C1 to C2
    Run();
    EXPECT_EQ(Column(0), (Texts{L"C1"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 1));
}

} // namespace
