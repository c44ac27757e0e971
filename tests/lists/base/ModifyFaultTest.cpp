// One modify with rollback while each of its host calls fails in turn: the feature
// ends modified or exactly as found, or on the restore road with its message and a
// refreshed row; nothing leaks and no selection access stays open.
#include "lists/nrChamferList.h"
#include "adapters/modKvChamfer.h"
#include "hostsim/HsDocSnapshot.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

namespace {

class ModifyFaultTest : public ListPartTest {
protected:
    void TearDown() override {
        chamfers_.reset();
        ListPartTest::TearDown();
    }
    // A new part with one distance-distance chamfer, found, and a replacement that
    // changes its first distance and flag 9.
    void Prepare() {
        chamfers_ = std::make_unique<nrChamferList>();
        list_.DeleteAllItems();
        OpenListPart([](HsPartBuilder& p) { p.Feature(L"C", L"Chamfer", Chamfer(2, 0.002)); });
        chamfers_->SetUpColumns(&list_);
        AskAnyChamfer(chamfers_->criteria);
        chamfers_->Find(&list_, true, true);
        ASSERT_EQ(chamfers_->found.GetSize(), 1);
        auto* r = static_cast<modKvChamfer*>(chamfers_->replacement->GetAdapter());
        r->SetChamferType(modParam<int>(2, 3));
        r->SetDistance1(modParam<double>(0.005, 3));
        r->SetDistance2(modParam<double>(0.0, 7));
        r->SetEqualDistance(modParam<bool>(false, 7));
        r->SetParam9(modParam<bool>(false, 3));
        r->SetParam10(modParam<bool>(false, 7));
        ui.Clear();
        HsFaults::Instance().Clear();
    }
    HsDocSnapshot Committed() const { return HsDocSnapshot::Of(*part_); }

    std::unique_ptr<nrChamferList> chamfers_;
};

TEST_F(ModifyFaultTest, EveryFailingHostCallEndsModifiedOrAsFoundOrOnTheRestoreRoad) {
    Prepare();
    const auto original = Committed();
    const char* ops[] = {"IFeature::GetStatus",    "IFeature::GetSuppression", "Chamfer::PutType",
                         "Chamfer::PutDistance0",  "Chamfer::PutDistance1",    "Chamfer::PutParam9",
                         "Chamfer::PutParam10",    "IFeature::ApplyDefinition"};
    // A clean run: how often each call is made, and what a modified feature holds.
    chamfers_->ModifyAll(&list_);
    std::map<std::string, int> calls;
    for (const char* op : ops)
        calls[op] = HsFaults::Instance().CallCount(op);
    const auto modified = Committed();
    ASSERT_NE(modified.Diff(original), "");
    for (const char* op : ops)
        ASSERT_GT(calls[op], 0) << op;

    int cases = 0;
    for (const char* op : ops) {
        // One call more than the clean run made: the restore's, when a write failed.
        for (int n = 1; n <= calls[op] + 1; ++n) {
            SCOPED_TRACE(std::string(op) + " #" + std::to_string(n));
            Prepare();
            HsFaults::Instance().Arm(op, n);
            chamfers_->ModifyAll(&list_);
            HsFaults::Instance().Clear();
            ++cases;
            const auto now = Committed();
            const Texts messages = MessageTexts();
            const bool restoreRoad = messages.size() == 2;
            if (restoreRoad) {
                EXPECT_EQ(messages[1].substr(0, 40), std::wstring(L"The feature's previous values could not ").substr(0, 40));
                EXPECT_NE(Column(7)[0], L"Modified");
            } else if (now == modified) {
                EXPECT_EQ(Column(7)[0], L"Modified");
            } else {
                EXPECT_EQ(original.Diff(now), "");
                EXPECT_NE(Column(7)[0], L"Modified");
            }
            EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Chamfer"), 0);
        }
    }
    EXPECT_GT(cases, 10);
}

} // namespace
