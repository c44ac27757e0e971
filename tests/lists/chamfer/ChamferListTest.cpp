// The chamfer list: its dialogs read into criteria and replacement, its rows by kind,
// and the kind rules of its modify run.
#include "lists/nrChamferList.h"
#include "adapters/modKvChamfer.h"
#include "addin/nrResourceGuard.h"
#include "mfc/KvUiUser.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"
#include "ui/dialogs/kvUIChamfer.h"

namespace {

// Drives a chamfer list through find, display and modify against a host part built for each test.
// Most tests open a part with known chamfers, find them into rows, then fill the replacement
// either through a scripted dialog or directly, run the modify and compare the host's values with
// the list's columns. Dialog scripts are queued first and run when the list opens its dialog, so
// they must be queued before the read call. Conditions carry much of the meaning: in a
// replacement, 3 marks an entered value and 7 one to be left alone. Host lengths are in metres
// while dialogs and rows show millimetres.
modKvChamfer* ChamferOf(modFeature* model) {
    return static_cast<modKvChamfer*>(model->GetAdapter());
}

class ChamferListTest : public ListPartTest {
protected:
    // GoogleTest calls TearDown before it destroys the fixture's members, so the list is released
    // here, while the base fixture's part and host still exist.
    void TearDown() override {
        chamfers_.reset();
        ListPartTest::TearDown();
    }
    // Finds every chamfer of the part into the list's rows.
    void FindAll() {
        // The columns must exist before the rows are filled. The record is cleared last so that
        // later counts cover only what the modify run does, not the find.
        chamfers_->SetUpColumns(&list_);
        AskAnyChamfer(chamfers_->criteria);
        chamfers_->Find(&list_, true, true);
        Recorded().clear();
    }
    // The dialog run by `script` as the user would, then OK.
    void Script(std::function<void(HWND)> script) {
        // The script is captured by value because it runs after this function has returned. A
        // lambda that itself captures locals by reference still needs them alive when the dialog
        // opens.
        ui.QueueDialogScript([script](HWND dialog) {
            script(dialog);
            KvUiUser::EndDialog(dialog, IDOK);
        });
    }
    static HWND Control(HWND dialog, int id) { return KvUiUser::FindControl(dialog, id); }
    // Types the text, then moves the focus to the Cancel button without pressing it, so the edit
    // loses the focus as it does when a user leaves the field.
    static void Enter(HWND dialog, int id, const wchar_t* text) {
        KvUiUser::TypeText(Control(dialog, id), text);
        KvUiUser::Focus(Control(dialog, IDCANCEL));
    }
    double Host(const wchar_t* name, const char* key) const {
        return part_->FindFeatureByName(name)->Values().Double(key);
    }
    // The host's own kind number, so 18 and 19 stay distinct here even where the dialog treats
    // them as a distance pair or a vertex chamfer.
    LONG HostType(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values().Long("Type"); }

    std::unique_ptr<nrChamferList> chamfers_ = std::make_unique<nrChamferList>();
};

TEST_F(ChamferListTest, ClassNameAndColumns) {
    CString name;
    chamfers_->GetClassName(name);
    EXPECT_EQ(name, L"nrChamferList");
    chamfers_->SetUpColumns(&list_);
    CHeaderCtrl* header = list_.GetHeaderCtrl();
    ASSERT_EQ(header->GetItemCount(), 8);
    EXPECT_EQ(list_.GetColumnWidth(0), 100);
}

TEST_F(ChamferListTest, FindWithTheDialogsDefaultsMatchesEveryChamfer) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"A", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"B", L"Chamfer", Chamfer(2, 0.002));
        p.Feature(L"C", L"Chamfer", Chamfer(3, 0.003));
        p.Feature(L"D", L"Chamfer", Chamfer(19, 0.004));
    });
    // An empty script accepts the dialog untouched, so the criteria come from its defaults alone.
    // Condition 0 then lets every kind and distance through, including kind 19.
    Script([](HWND) {});
    EXPECT_EQ(chamfers_->ReadFindPage(0), 1);
    auto* c = ChamferOf(chamfers_->criteria);
    EXPECT_EQ(c->GetChamferType().condition, 0);
    EXPECT_EQ(c->GetDistance1().condition, 0);
    EXPECT_EQ(c->GetEqualDistance().condition, 0);
    chamfers_->SetUpColumns(&list_);
    chamfers_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"A", L"B", L"C", L"D"}));
}

TEST_F(ChamferListTest, CancelledFindDialogLeavesTheCriteria) {
    ui.QueueDialogScript([](HWND dialog) { KvUiUser::EndDialog(dialog, IDCANCEL); });
    EXPECT_EQ(chamfers_->ReadFindPage(0), 0);
    // Accepting the untouched dialog would have set condition 0, so a 3 here shows that nothing
    // was written on cancel.
    EXPECT_EQ(ChamferOf(chamfers_->criteria)->GetChamferType().condition, 3);
}

TEST_F(ChamferListTest, FindWithEqualDistancesComparesTheSecondWithTheFirstsValue) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Unequal", L"Chamfer", Chamfer(2, 0.003));     // 3 and 6 mm, not equal
        p.Feature(L"Equal", L"Chamfer", Chamfer(2, 0.004, true)); // 4 and 4 mm
        p.Feature(L"Small", L"Chamfer", Chamfer(2, 0.002, true)); // 2 and 2 mm
        p.Feature(L"Angled", L"Chamfer", Chamfer(1, 0.003));
    });
    Script([](HWND d) {
        // Picks kind 2 and equal distances, then types only the first length. Unequal passes the
        // limit with both 3 and 6 mm and fails on equality alone, Small fails on 2 mm against 2.5,
        // and Angled fails on its kind.
        KvUiUser::SelectComboItem(Control(d, 420), 2);
        KvUiUser::SelectComboItem(Control(d, 695), 1);
        Enter(d, 159, L"2.5"); // both distances above 2.5 mm (the default comparison)
    });
    ASSERT_EQ(chamfers_->ReadFindPage(0), 1);
    auto* c = ChamferOf(chamfers_->criteria);
    EXPECT_EQ(c->GetChamferType().value, 2);
    // The second length was never typed: 2.5 mm arrives as 0.0025 m from the first, together with
    // its comparison.
    EXPECT_EQ(c->GetDistance2().value, 0.0025);
    EXPECT_EQ(c->GetDistance2().condition, c->GetDistance1().condition);
    // Values that kind 2 does not use get condition 0, so they cannot rule a chamfer out.
    EXPECT_EQ(c->GetVertexDistance1().condition, 0);
    EXPECT_EQ(c->GetAngle().condition, 0);
    chamfers_->SetUpColumns(&list_);
    chamfers_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Equal"}));
}

TEST_F(ChamferListTest, RowsShowTheValuesOfEachKind) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"A", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"B", L"Chamfer", Chamfer(2, 0.002));
        p.Feature(L"B=", L"Chamfer", Chamfer(2, 0.002, true));
        p.Feature(L"C", L"Chamfer", Chamfer(3, 0.003));
        p.Feature(L"C=", L"Chamfer", Chamfer(3, 0.003, true));
        p.Feature(L"D", L"Chamfer", Chamfer(19, 0.004));
    });
    FindAll();
    // The three value columns change meaning with the kind: kind 1 shows its angle and then its
    // distance, kind 2 two distances, kind 3 three. The angle of 0.5 radians prints as 28.65deg.
    // Kind 19 still gets a row, but with its kind and values blank.
    const Texts rows[] = {
        {L"A", L"Angle-Distance", L"28.65deg", L"1.00mm", L"", L"Yes", L"No", L"Unsuppressed"},
        {L"B", L"Distance-Distance", L"2.00mm", L"4.00mm", L"", L"Yes", L"No", L"Unsuppressed"},
        {L"B=", L"Distance-Distance", L"2.00mm", L"2.00mm", L"", L"Yes", L"No", L"Unsuppressed"},
        {L"C", L"Vertex", L"3.00mm", L"6.00mm", L"9.00mm", L"Yes", L"N/A", L"Unsuppressed"},
        {L"C=", L"Vertex", L"3.00mm", L"3.00mm", L"3.00mm", L"Yes", L"N/A", L"Unsuppressed"},
        {L"D", L"", L"", L"", L"", L"Yes", L"N/A", L"Unsuppressed"},
    };
    ASSERT_EQ(list_.GetItemCount(), 6);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        Texts row;
        for (int c = 0; c < 8; ++c)
            row.emplace_back(list_.GetItemText(r, c).GetString());
        EXPECT_EQ(row, rows[r]);
    }
}

TEST_F(ChamferListTest, ModifyKindThreeWithEqualDistancesSetsAllThreeVertexDistances) {
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"C", L"Chamfer", Chamfer(3, 0.003)); });
    FindAll();
    // The row is marked before the dialog is read, since the modify page opens on the chamfer to
    // act on. No kind is picked in the script, yet the replacement comes out as kind 3.
    chamfers_->AddActOn(&list_, 0);
    Script([](HWND d) {
        KvUiUser::SelectComboItem(Control(d, 695), 1);
        Enter(d, 159, L"5");
    });
    ASSERT_EQ(chamfers_->ReadModifyPage(1, chamfers_.get()), 1);
    auto* r = ChamferOf(chamfers_->replacement);
    EXPECT_EQ(r->GetChamferType().value, 3);
    for (const modParam<double>& p : {r->GetVertexDistance1(), r->GetVertexDistance2(), r->GetVertexDistance3()}) {
        // One typed 5 becomes 0.005 in all three distances, each with condition 3, so the run
        // writes all three to the host.
        EXPECT_EQ(p.value, 0.005);
        EXPECT_EQ(p.condition, 3);
    }
    chamfers_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"C", "VertexDistance0"), 0.005);
    EXPECT_EQ(Host(L"C", "VertexDistance1"), 0.005);
    EXPECT_EQ(Host(L"C", "VertexDistance2"), 0.005);
    EXPECT_EQ(Column(7), (Texts{L"Modified"}));
}

// A chamfer the host gives by one distance (kinds 18 and 19) opens in the modify
// dialog with that distance in every length its folded kind shows, so typing the
// one value is enough; the chamfer keeps its kind.
TEST_F(ChamferListTest, AOneDistanceChamferTakesTheOneValueTypedInTheModifyDialog) {
    struct Case {
        LONG kind;
        std::vector<int> lengths; // the edits the dialog shows
        const char* hostKey;
    };
    // Kind 18 shows two lengths like a distance pair and kind 19 three like a vertex chamfer, but
    // each is checked under the single host key that holds its distance.
    const Case cases[] = {{18, {159, 162}, "Distance0"}, {19, {159, 162, 161}, "VertexDistance0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts with a new list and no rows, because the list control is shared by the
        // whole test and would otherwise keep the previous case's row.
        chamfers_ = std::make_unique<nrChamferList>();
        list_.DeleteAllItems();
        OpenListPart([&](HsPartBuilder& p) { p.Feature(L"One", L"Chamfer", Chamfer(c.kind, 0.002)); });
        FindAll();
        chamfers_->AddActOn(&list_, 0);
        Script([&](HWND d) {
            for (int id : c.lengths) {
                CString text;
                CWnd::FromHandle(Control(d, id))->GetWindowText(text);
                EXPECT_EQ(std::wstring(text.GetString()), L"2.00mm") << id;
            }
            Enter(d, 159, L"1.8");
        });
        ASSERT_EQ(chamfers_->ReadModifyPage(1, chamfers_.get()), 1);
        // Only the first length is retyped to 1.8 while the others still show 2.00mm. The dialog
        // must accept that without a message.
        EXPECT_TRUE(ui.MessageBoxes().empty());
        chamfers_->ModifySelected(&list_);
        // Converting 1.8 mm to metres can round in the last digits, so this compares within a few
        // units of precision rather than exactly.
        EXPECT_DOUBLE_EQ(Host(L"One", c.hostKey), 0.0018);
        EXPECT_EQ(HostType(L"One"), c.kind);
        EXPECT_EQ(Column(7), (Texts{L"Modified"}));
        Recorded().clear();
    }
}

// The kind rules of the modify run, one target each.
TEST_F(ChamferListTest, KindGroupsDecideWhatIsModified) {
    struct Case {
        const char* what;
        LONG targetKind;
        int replacementKind;
        bool firstEntered, secondEntered, thirdEntered;
        bool modified;
        LONG kindAfter;
    };
    // A kind 1 target takes a distance pair only when both distances are entered, since it has no
    // second distance of its own to fall back on; with one entered it stays kind 1. Vertex
    // chamfers accept neither of the other kinds, even with everything entered. Kinds 18 and 19
    // need just the first distance and keep their kind.
    const Case cases[] = {
        {"same kind, one distance entered", 1, 1, true, false, false, true, 1},
        {"distance pair onto angle-distance, both entered", 1, 2, true, true, false, true, 2},
        {"distance pair onto angle-distance, one entered", 1, 2, true, false, false, false, 1},
        {"angle-distance onto vertex", 3, 1, true, true, true, false, 3},
        {"distance pair onto vertex", 3, 2, true, true, true, false, 3},
        {"vertex onto kind 19 keeps 19", 19, 3, true, false, false, true, 19},
        {"distance pair onto kind 18 keeps 18", 18, 2, true, false, false, true, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chamfers_ = std::make_unique<nrChamferList>();
        list_.DeleteAllItems();
        OpenListPart([&](HsPartBuilder& p) { p.Feature(L"T", L"Chamfer", Chamfer(c.targetKind, 0.002)); });
        FindAll();
        ASSERT_EQ(chamfers_->found.GetSize(), 1);
        auto* r = ChamferOf(chamfers_->replacement);
        r->SetChamferType(modParam<int>(c.replacementKind, 3));
        r->SetAngle(modParam<double>(0.25, 3));
        // A distance that was not entered still carries a number, but condition 7 keeps it from
        // being applied.
        r->SetDistance1(modParam<double>(0.007, c.firstEntered ? 3 : 7));
        r->SetDistance2(modParam<double>(0.008, c.secondEntered ? 3 : 7));
        r->SetVertexDistance1(modParam<double>(0.007, c.firstEntered ? 3 : 7));
        r->SetVertexDistance2(modParam<double>(0.008, c.secondEntered ? 3 : 7));
        r->SetVertexDistance3(modParam<double>(0.009, c.thirdEntered ? 3 : 7));
        // No dialog is opened here, so the test sets the dialog's changed flags itself. They must
        // agree with the conditions above.
        chamfers_->modifyDialog->m_angleChanged = true;
        chamfers_->modifyDialog->m_length1Changed = c.firstEntered;
        chamfers_->modifyDialog->m_length2Changed = c.secondEntered;
        chamfers_->modifyDialog->m_length3Changed = c.thirdEntered;
        chamfers_->ModifyAll(&list_);
        // One record of 6 stands for one modified chamfer, so a refused target leaves the count at
        // zero.
        EXPECT_EQ(CountOf(6), c.modified ? 1 : 0);
        EXPECT_EQ(HostType(L"T"), c.kindAfter);
        // The replacement's kind is its own again after every target.
        EXPECT_EQ(r->GetChamferType().value, c.replacementKind);
        EXPECT_EQ(r->GetChamferType().condition, 3);
        Recorded().clear();
    }
}

TEST_F(ChamferListTest, ACancelAfterAKind19ChamferPutsTheReplacementsKindBack) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"V", L"Chamfer", Chamfer(19, 0.002));
        p.Feature(L"W", L"Chamfer", Chamfer(3, 0.002));
    });
    FindAll();
    auto* r = ChamferOf(chamfers_->replacement);
    r->SetChamferType(modParam<int>(3, 3));
    r->SetVertexDistance1(modParam<double>(0.006, 3));
    // Stops the run after the first record of 6, that is once V is modified and before W is
    // reached.
    StopAfter(6, 1);
    chamfers_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"V", "VertexDistance0"), 0.006);
    EXPECT_EQ(Host(L"W", "VertexDistance0"), 0.002); // the run stopped before it
    EXPECT_EQ(HostType(L"V"), 19);
    // The kind must be back at 3 even though the run ended early, or the next run would start from
    // V's kind 19.
    EXPECT_EQ(r->GetChamferType().value, 3);
    EXPECT_EQ(r->GetChamferType().condition, 3);
}

TEST_F(ChamferListTest, ModifyAllAfterAReSortRewritesTheRowThatShowsEachChamfer) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"A", L"Chamfer", Chamfer(1, 0.001));
        p.Feature(L"B", L"Chamfer", Chamfer(3, 0.002));
        p.Feature(L"C", L"Chamfer", Chamfer(1, 0.003));
    });
    FindAll();
    // Reverses the rows by their item data, so A, found first, now sits in row 2. Row number and
    // find order no longer agree except for B.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"C", L"B", L"A"}));
    auto* r = ChamferOf(chamfers_->replacement);
    r->SetChamferType(modParam<int>(1, 3));
    // Condition 7 leaves each chamfer's own angle in place while the distance changes.
    r->SetAngle(modParam<double>(0.25, 7));
    r->SetDistance1(modParam<double>(0.004, 3));
    chamfers_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"A", "Distance0"), 0.004);
    EXPECT_EQ(Host(L"B", "VertexDistance0"), 0.002); // another kind group
    EXPECT_EQ(Host(L"C", "Distance0"), 0.004);
    // A and C both end at 4.00mm, so the distance column cannot tell them apart. The names show
    // whether a row was rewritten with the wrong chamfer.
    EXPECT_EQ(Column(0), (Texts{L"C", L"B", L"A"}));
    EXPECT_EQ(Column(3)[0], L"4.00mm");
    EXPECT_EQ(Column(3)[2], L"4.00mm");
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(CountOf(6), 2);
}

} // namespace
