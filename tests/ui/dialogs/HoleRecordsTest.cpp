// The hole information records: what a find record writes into a search's criteria,
// how a modify record fills from the first hole and writes into each hole, and which
// cells a click may edit.
#include "support/HoleWizardTest.h"

#include "ui/sheet/CCmpBtn.h"
#include "ui/sheet/CComboCell.h"
#include "ui/sheet/CEditDoubleCell.h"

namespace {

// Works the CPageInfo records directly, through their cells, without opening the sheet. Records(1)
// gives the find records and Records(2) the modify ones, each indexed 0 to 4 for counterbore,
// countersink, hole, tap and pipe tap. In find, a chosen end condition and the cell values go
// through ReadCriteria into a criteria hole; in modify, FillFromFeature loads the cells and
// ApplyToHoleFeature writes them into one hole after another. Cell (0, 1) is the end condition. In
// a modify cell, condition 3 marks a value and 7 an empty one.
class HoleRecordsTest : public HoleWizardTest {
protected:
    // The row and column must name a number cell, because the cast result is dereferenced; the end
    // condition at (0, 1) is a combo cell and does not qualify.
    static CEditDoubleCell& Number(CPageInfo& record, int row, int column) {
        return *dynamic_cast<CEditDoubleCell*>(record.GetCell(row, column));
    }
    // Sets the selection without a click, so the row states have to be refreshed by hand or the
    // m_editable flags would still reflect the previous choice. In the find records 0 is any, 1
    // blind and 2 through all.
    static void Choose(CPageInfo& record, int entry) {
        dynamic_cast<CComboCell*>(record.GetCell(0, 1))->m_selection = entry;
        record.UpdateRowStates();
    }
    // Returns a copy. A name the hole lacks gives condition -1, which no test expects, so a
    // missing dimension shows up as a failed comparison.
    static modParam<double> Dimension(modFeature& hole, const wchar_t* name) {
        modParam<double>* dimension = Adapter(hole)->GetDimension(name);
        return dimension ? *dimension : modParam<double>(-1.0, -1);
    }
};

// Where each kind keeps its depth and drill-angle cells.
struct KindCells {
    int depthRow, depthColumn, angleRow, angleColumn;
    // The hole type ReadCriteria writes when any end condition is chosen; it is written with
    // condition 0, so it is not compared.
    int anyTypeCode;
};
// Indexed by page. The first three kinds keep the drill angle in row 2, column 1; both taps keep
// it in row 1, column 2, because their row 2 holds the thread depth.
const KindCells kKinds[] = {
    {0, 2, 2, 1, 13}, {0, 2, 2, 1, 24}, {0, 2, 2, 1, 23}, {0, 2, 1, 2, 32}, {0, 2, 1, 2, 38}};

TEST_F(HoleRecordsTest, FindingAnyEndConditionLeavesTheConditionTheDepthAndTheAngleOut) {
    auto records = Records(1);
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        CPageInfo& record = *records[page];
        const KindCells& kind = kKinds[page];
        Choose(record, 0);
        EXPECT_EQ(record.GetCell(kind.depthRow, kind.depthColumn)->m_editable, 0);
        EXPECT_EQ(record.GetCell(kind.angleRow, kind.angleColumn)->m_editable, 0);
        auto criteria = Hole(0, 0);
        record.ReadCriteria(criteria.get(), page);
        modKvWzdHole* adapter = Adapter(*criteria);
        // The value is the combo selection minus one: entry 0 gives -1 here, and entry 2 gives 1
        // in the through-all test.
        EXPECT_EQ(adapter->GetEndCondition().value, -1);
        EXPECT_EQ(adapter->GetEndCondition().condition, 0);
        EXPECT_EQ(adapter->GetHoleType().value, kind.anyTypeCode);
        EXPECT_EQ(adapter->GetHoleType().condition, 0);
        EXPECT_EQ(Dimension(*criteria, L"Drill Angle").condition, 0);
        // A never-clicked compare button asks for less than.
        const wchar_t* diameter = page < 3 ? L"Hole Dia." : L"Tap Drill Dia.";
        EXPECT_EQ(Dimension(*criteria, diameter).condition, 1);
    }
}

TEST_F(HoleRecordsTest, ACounterboreThroughAllUsesTheThroughNamesAndType) {
    auto records = Records(1);
    CPageInfo& counterbore = *records[0];
    Choose(counterbore, 2); // through all
    EXPECT_EQ(counterbore.GetCell(0, 2)->m_editable, 0);
    EXPECT_EQ(counterbore.GetCell(2, 1)->m_editable, 0);
    Number(counterbore, 1, 1).m_value = modParam<double>(0.006, 3);
    // Compare modes and criteria conditions are numbered differently: mode 3 becomes condition 3,
    // but mode 1 on the counterbore diameter becomes condition 2, and a button never clicked gives
    // 1.
    Number(counterbore, 1, 1).m_compareButton->m_compareMode = 3;
    Number(counterbore, 3, 1).m_compareButton->m_compareMode = 1;
    auto criteria = Hole(0, 0);
    counterbore.ReadCriteria(criteria.get(), 0);
    EXPECT_EQ(Adapter(*criteria)->GetHoleType().value, 21);
    EXPECT_EQ(Adapter(*criteria)->GetEndCondition().value, 1);
    EXPECT_EQ(Adapter(*criteria)->GetEndCondition().condition, 3);
    EXPECT_EQ(counterbore.GetCell(1, 1)->m_name, CString(L"Thru Hole Dia."));
    EXPECT_EQ(counterbore.GetCell(0, 2)->m_name, CString(L"Thru Hole Depth"));
    const modParam<double> diameter = Dimension(*criteria, L"Thru Hole Dia.");
    EXPECT_DOUBLE_EQ(diameter.value, 0.006);
    EXPECT_EQ(diameter.condition, 3);
    EXPECT_EQ(Dimension(*criteria, L"C'Bore Dia.").condition, 2);
    // A dimension of the type no cell names stays uncompared.
    EXPECT_EQ(Dimension(*criteria, L"Head Clearance").condition, 0);

    // Blind again: the plain names come back; depth and angle may be edited.
    Choose(counterbore, 1);
    EXPECT_EQ(counterbore.GetCell(0, 2)->m_editable, 1);
    EXPECT_EQ(counterbore.GetCell(2, 1)->m_editable, 1);
    // The same criteria hole is used again, so this also checks that the earlier type 21 is
    // overwritten with 13.
    counterbore.ReadCriteria(criteria.get(), 0);
    EXPECT_EQ(Adapter(*criteria)->GetHoleType().value, 13);
    EXPECT_EQ(counterbore.GetCell(1, 1)->m_name, CString(L"Hole Dia."));
}

TEST_F(HoleRecordsTest, ModifyingOneThroughHoleLocksItsDepthAndDrillAngle) {
    auto records = Records(2);
    CPageInfo& hole = *records[2];
    auto through = Hole(28, 1, {{L"Thru Hole Dia.", 0.008}, {L"Thru Hole Depth", 0.02}});
    // The first flag says whether several holes are being modified. With the last two false, this
    // through hole gets a locked depth and drill angle; the next test passes true for both and
    // finds the two cells open.
    hole.FillFromFeature(through.get(), false, false, false);
    hole.UpdateRowStates();
    EXPECT_EQ(hole.GetCell(0, 1)->m_editable, 0);
    EXPECT_EQ(hole.GetCell(0, 2)->m_editable, 0);
    EXPECT_EQ(hole.GetCell(2, 1)->m_editable, 0);
    EXPECT_EQ(Number(hole, 2, 1).m_value.condition, 7);
    EXPECT_DOUBLE_EQ(Number(hole, 1, 1).m_value.value, 0.008);
    EXPECT_EQ(Number(hole, 1, 1).m_value.condition, 3);
    EXPECT_EQ(hole.GetCell(0, 1)->GetText(), CString(L"<keep>"));
}

TEST_F(HoleRecordsTest, ADepthIsWrittenOnlyIntoBlindHoles) {
    auto records = Records(2);
    CPageInfo& hole = *records[2];
    auto through = Hole(28, 1, {{L"Thru Hole Dia.", 0.008}, {L"Thru Hole Depth", 0.02}});
    auto blind = Hole(23, 0, {{L"Hole Dia.", 0.005}, {L"Hole Depth", 0.01}, {L"Drill Angle", 2.0}});
    hole.FillFromFeature(through.get(), false, true, true);
    hole.UpdateRowStates();
    EXPECT_EQ(hole.GetCell(0, 2)->m_editable, 1);
    EXPECT_EQ(hole.GetCell(2, 1)->m_editable, 1);
    // Set as if typed: a new depth and diameter, while the drill angle is given condition 7 and so
    // counts as empty despite its 0.0.
    Number(hole, 0, 2).m_value = modParam<double>(0.03, 3);
    Number(hole, 1, 1).m_value = modParam<double>(0.009, 3);
    Number(hole, 2, 1).m_value = modParam<double>(0.0, 7);
    // One record goes into two holes of different types, and each receives the diameter under its
    // own name: 0.009 lands in Thru Hole Dia. for type 28 and in Hole Dia. for type 23.
    hole.ApplyToHoleFeature(through.get());
    hole.ApplyToHoleFeature(blind.get());
    // The typed 0.03 is skipped for the through hole, which keeps its 0.02; only the blind hole
    // takes it.
    EXPECT_DOUBLE_EQ(Dimension(*through, L"Thru Hole Depth").value, 0.02);
    EXPECT_DOUBLE_EQ(Dimension(*through, L"Thru Hole Dia.").value, 0.009);
    EXPECT_DOUBLE_EQ(Dimension(*blind, L"Hole Depth").value, 0.03);
    EXPECT_DOUBLE_EQ(Dimension(*blind, L"Hole Dia.").value, 0.009);
    EXPECT_EQ(Dimension(*blind, L"Drill Angle").condition, 7); // left empty: the list keeps the hole's own
}

TEST_F(HoleRecordsTest, ModifyingSeveralHolesStartsEveryValueEmpty) {
    auto records = Records(2);
    CPageInfo& counterbore = *records[0];
    auto first = Hole(13, 0, {{L"Hole Dia.", 0.005}, {L"C'Bore Dia.", 0.009}});
    counterbore.FillFromFeature(first.get(), true, true, true);
    EXPECT_TRUE(counterbore.m_multiple);
    // These are all the number cells of the counterbore page. Although the first hole has a
    // diameter of 0.005, none may start with a value, or applying the record would spread that
    // hole's sizes to the others.
    for (auto [row, column] : {std::pair{0, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}})
        EXPECT_EQ(Number(counterbore, row, column).m_value.condition, 7) << row << "," << column;
    Number(counterbore, 3, 2).m_value = modParam<double>(0.004, 3); // typed: C'Bore Depth
    // The holes differ in diameter, 0.005 and 0.006. Both get the typed depth of 0.004 with
    // condition 3, while the untouched diameter cell passes on condition 7 to each.
    for (auto& hole : {Hole(13, 0, {{L"Hole Dia.", 0.005}}), Hole(13, 0, {{L"Hole Dia.", 0.006}})}) {
        counterbore.ApplyToHoleFeature(hole.get());
        EXPECT_EQ(Dimension(*hole, L"Hole Dia.").condition, 7);
        EXPECT_DOUBLE_EQ(Dimension(*hole, L"C'Bore Depth").value, 0.004);
        EXPECT_EQ(Dimension(*hole, L"C'Bore Depth").condition, 3);
    }
}

TEST_F(HoleRecordsTest, CountersinkCellsReachTheCountersinkDimensions) {
    auto modify = Records(2);
    CPageInfo& countersink = *modify[1];
    auto hole = Hole(24, 0, {{L"C'Sink Dia.", 0.012}, {L"C'Sink Angle", 1.5}});
    countersink.FillFromFeature(hole.get(), false, true, true);
    EXPECT_DOUBLE_EQ(Number(countersink, 3, 1).m_value.value, 0.012);
    EXPECT_DOUBLE_EQ(Number(countersink, 3, 2).m_value.value, 1.5);
    EXPECT_TRUE(Number(countersink, 3, 2).IsAngle());
    Number(countersink, 3, 1).m_value = modParam<double>(0.014, 3);
    // Writes back into the hole the cells were filled from, so 0.014 must replace the 0.012 read
    // earlier.
    countersink.ApplyToHoleFeature(hole.get());
    EXPECT_DOUBLE_EQ(Dimension(*hole, L"C'Sink Dia.").value, 0.014);

    auto find = Records(1);
    // Blind is chosen first so that the type is a definite one, 24; the countersink angle then
    // arrives with condition 1, as its button was never clicked.
    Choose(*find[1], 1);
    Number(*find[1], 3, 2).m_value = modParam<double>(1.2, 3);
    auto criteria = Hole(0, 0);
    find[1]->ReadCriteria(criteria.get(), 1);
    EXPECT_EQ(Adapter(*criteria)->GetHoleType().value, 24);
    EXPECT_DOUBLE_EQ(Dimension(*criteria, L"C'Sink Angle").value, 1.2);
    EXPECT_EQ(Dimension(*criteria, L"C'Sink Angle").condition, 1);
}

TEST_F(HoleRecordsTest, RowsRangesAndTextsFollowTheKind) {
    auto find = Records(1);
    auto modify = Records(2);
    // Tap: thread depth in column 2 of row 2; pipe tap: in column 1.
    EXPECT_EQ(find[3]->GetCell(2, 2)->m_name, CString(L"Thread Depth"));
    EXPECT_EQ(find[3]->GetCell(2, 1)->m_name, CString());
    EXPECT_EQ(find[4]->GetCell(2, 1)->m_name, CString(L"Thread Depth"));
    EXPECT_EQ(find[4]->GetCell(2, 2)->m_name, CString());
    const wchar_t* captions[] = {L"Counterbore", L"Countersink", L"Hole", L"Tap", L"Pipe Tap"};
    // Indexed by page like the captions; note that the last two are not in ascending order, tap
    // having 359 and pipe tap 358.
    const int pictures[] = {355, 356, 357, 359, 358};
    // Only counterbore and countersink have a fourth row, which holds the diameter and the depth
    // or angle of the widened part.
    const int rows[] = {4, 4, 3, 3, 3};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(find[page]->m_caption, CString(captions[page]));
        EXPECT_EQ(find[page]->m_pictureBitmapId, pictures[page]);
        EXPECT_EQ(find[page]->m_imageListBitmapId, 352);
        EXPECT_EQ(find[page]->m_rowCount, rows[page]);
        EXPECT_EQ(find[page]->GetCell(0, 1)->GetText(), CString(L"All"));
        EXPECT_EQ(modify[page]->GetCell(0, 1)->GetText(), CString(L"<keep>"));
        EXPECT_EQ(modify[page]->GetCell(0, 1)->m_mode, 2);
        const KindCells& kind = kKinds[page];
        const auto& findAngle = Number(*find[page], kind.angleRow, kind.angleColumn);
        const auto& modifyAngle = Number(*modify[page], kind.angleRow, kind.angleColumn);
        const auto& modifyDepth = Number(*modify[page], kind.depthRow, kind.depthColumn);
        EXPECT_EQ(findAngle.m_minimum, 0.0);
        EXPECT_EQ(findAngle.m_maximum, 3.141592653589793);
        // Angles are in radians, so 0.01745329 is one degree. The plain hole page differs from the
        // other four and accepts angles down to 1e-6, while every find page starts at 0.
        EXPECT_EQ(modifyAngle.m_minimum, page == 2 ? 1e-6 : 0.01745329);
        EXPECT_EQ(modifyDepth.m_minimum, 1e-6);
        EXPECT_EQ(modifyDepth.m_maximum, 1000.0);
    }
    EXPECT_EQ(Number(*modify[1], 3, 2).m_minimum, 0.01745329); // the countersink angle
    // A choice outside its entries shows nothing.
    dynamic_cast<CComboCell*>(find[0]->GetCell(0, 1))->m_selection = 7;
    EXPECT_EQ(find[0]->GetCell(0, 1)->GetText(), CString());
}

} // namespace
