// The all-holes page of the hole-wizard sheet in find and modify mode, on a sheet
// driven like a user.
#include "support/HoleWizardTest.h"

#include "ui/dialogs/CPageAllWzd.h"

namespace {

// Each test sets up a page through its members or FillFromFeature, and all but the last then run
// it with a lambda that acts as the user while the page is open. What the page keeps is checked
// after OK has closed it. Text in the boxes is in millimetres while the members hold metres, so a
// typed 4.5 is expected back as 0.0045.
class AllHolesPageTest : public HoleWizardTest {
protected:
    // A hole-wizard hole of a type code with its first two dimensions set.
    static std::unique_ptr<modWzdHole> Hole(int type, double diameter, double depth) {
        auto hole = std::make_unique<modWzdHole>(nullptr, nullptr);
        auto* adapter = dynamic_cast<modKvWzdHole*>(hole->GetAdapter());
        adapter->SetHoleType(modParam<int>(type, 3));
        SetFirstTwo(type, adapter, diameter, depth);
        return hole;
    }
    static void SetFirstTwo(int type, modKvWzdHole* adapter, double diameter, double depth) {
        // The dimension names are the second and third comma-separated fields of the type's row.
        // In a row "T,A,B," the commas are at 1, 3 and 5, so Mid(2, 1) gives "A" and Mid(4, 1)
        // gives "B".
        const CString row = modKvWzdHole::FindTypeRow(type);
        const int first = row.Find(L','), second = row.Find(L',', first + 1), third = row.Find(L',', second + 1);
        // An empty row gives -1 for all three searches, and the hole is left without dimensions.
        if (third < 0) return;
        adapter->SetDimension(row.Mid(first + 1, second - first - 1), modParam<double>(diameter, 3));
        adapter->SetDimension(row.Mid(second + 1, third - second - 1), modParam<double>(depth, 3));
    }
};

TEST_F(AllHolesPageTest, FindModeTakesZeroRefusesEmptyAndStartsAtLessThan) {
    CPageAllWzd page;
    EXPECT_EQ(RunPage(page,
                      [&](HWND) {
                          EXPECT_EQ(Text(468), CString(L"less than"));
                          EXPECT_EQ(Text(469), CString(L"less than"));
                          EXPECT_TRUE(Shown(468));
                          EXPECT_TRUE(Enabled(470));
                          EXPECT_EQ(Entry(470, 0), CString(L"All"));
                          EXPECT_EQ(Entry(470, 1), CString(L"Blind"));
                          Enter(159, L"0");
                          EXPECT_EQ(Text(159), CString(L"0.00mm"));
                          Enter(466, L"4.5");
                          Enter(466, L""); // refused: the previous value again
                          EXPECT_EQ(Text(466), CString(L"4.50mm"));
                          KvUiUser::Click(Control(468));
                          EXPECT_EQ(Text(468), CString(L"greater than"));
                          KvUiUser::SelectComboItem(Control(470), 2);
                          KvUiUser::Click(Control(IDOK));
                      }),
              IDOK);
    EXPECT_DOUBLE_EQ(page.m_diameter, 0.0);
    EXPECT_DOUBLE_EQ(page.m_depth, 0.0045);
    // One click took the diameter from "less than" to "greater than", code 1; the depth comparison
    // was not clicked and still holds "less than", code 2.
    EXPECT_EQ(page.m_diameterCompareMode, 1);
    EXPECT_EQ(page.m_depthCompareMode, 2);
    EXPECT_EQ(page.m_endCondition, 2);
    EXPECT_TRUE(page.m_diameterChanged);
    EXPECT_TRUE(page.m_depthChanged);
}

TEST_F(AllHolesPageTest, ModifySeveralHolesStartsEmptyAndLeavingEmptyKeepsEachHolesValues) {
    CPageAllWzd page;
    page.m_mode = kDialogModify;
    auto hole = Hole(11, 0.006, 0.02);
    // The second argument says that several holes are selected, the third whether the depth can be
    // edited.
    page.FillFromFeature(hole.get(), true, false);
    EXPECT_DOUBLE_EQ(page.m_diameter, 0.006);
    EXPECT_DOUBLE_EQ(page.m_depth, 0.02);
    EXPECT_EQ(RunPage(page,
                      [&](HWND) {
                          // The boxes are blank although the members were filled with 0.006 and
                          // 0.02, because one hole's values do not speak for the others.
                          EXPECT_EQ(Text(159), CString());
                          EXPECT_EQ(Text(466), CString());
                          EXPECT_FALSE(Shown(468));
                          EXPECT_FALSE(Shown(469));
                          // No blind hole among them: no depth.
                          EXPECT_FALSE(Enabled(466));
                          EXPECT_FALSE(Enabled(387));
                          EXPECT_FALSE(Enabled(470));
                          EXPECT_EQ(Text(470), CString(L"<keep>"));
                          KvUiUser::Click(Control(IDOK));
                      }),
              IDOK);
    // The flags carry the result here: a box left blank must not count as a new length for every
    // hole.
    EXPECT_FALSE(page.m_diameterChanged);
    EXPECT_FALSE(page.m_depthChanged);
}

TEST_F(AllHolesPageTest, ModifyOneBlindHoleShowsItsValuesAndTakesATypedDiameter) {
    CPageAllWzd page;
    page.m_mode = kDialogModify;
    auto hole = Hole(31, 0.005, 0.012); // a tapped hole: its tap drill diameter and depth
    page.FillFromFeature(hole.get(), false, true);
    EXPECT_EQ(RunPage(page,
                      [&](HWND) {
                          EXPECT_EQ(Text(159), CString(L"5.00mm"));
                          EXPECT_EQ(Text(466), CString(L"12.00mm"));
                          EXPECT_TRUE(Enabled(466));
                          EXPECT_TRUE(Enabled(387));
                          // Find mode takes a zero, but here it is refused and the previous text
                          // comes back.
                          Enter(159, L"0"); // below the modify minimum
                          EXPECT_EQ(Text(159), CString(L"5.00mm"));
                          Enter(159, L"7");
                          KvUiUser::Click(Control(IDOK));
                      }),
              IDOK);
    EXPECT_DOUBLE_EQ(page.m_diameter, 0.007);
    EXPECT_TRUE(page.m_diameterChanged);
    // The depth was not typed, yet its flag is set: with a single hole the box already holds a
    // value when OK is clicked.
    EXPECT_TRUE(page.m_depthChanged);
}

TEST_F(AllHolesPageTest, AFillWithoutARowOrADimensionLeavesTheLengths) {
    CPageAllWzd page;
    // These lengths differ from the 0.1 and 0.2 given to the hole below, so an unwanted fill would
    // show.
    page.m_diameter = 0.003;
    page.m_depth = 0.004;
    auto unknown = Hole(99, 0.1, 0.2);
    page.FillFromFeature(unknown.get(), true, true);
    EXPECT_DOUBLE_EQ(page.m_diameter, 0.003);
    EXPECT_DOUBLE_EQ(page.m_depth, 0.004);
    // The selection flags are taken over even when no length could be read.
    EXPECT_TRUE(page.m_multiple);
    // Without a feature the call still applies its flags and keeps both earlier lengths.
    page.FillFromFeature(nullptr, false, false);
    EXPECT_FALSE(page.m_depthEnabled);
    EXPECT_DOUBLE_EQ(page.m_depth, 0.004);
}

} // namespace
