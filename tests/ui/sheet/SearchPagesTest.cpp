// The Find, Modify and Suppress pages of the command sheet, worked as a user works
// them: categories and their types on each page, the Modify page leaving and coming
// back with the chosen type, the include checks, the find dialog behind Parameters.
#include "SearchPagesFixture.h"

namespace {

// The type texts of each category, in combo order.
const std::vector<std::vector<int>> kTypes = {
    {2804, 2806, 2921, 2923},
    {2805, 2807, 2922, 2924},
    {2797, 2798, 2799, 2800, 2801, 2802, 2803, 2808, 2900, 2903},
    {2885, 2884, 2974, 2870, 2873, 2879},
};

Texts TextsOf(const std::vector<int>& ids) {
    nrResourceGuard guard;
    Texts texts;
    for (int id : ids)
        texts.emplace_back(LoadResString(id).GetString());
    return texts;
}

TEST_F(SearchPagesTest, EachPageListsTheTypesOfTheChosenCategory) {
    Open(0);
    for (int page : {0, 1, 2}) {
        Show(page);
        for (int category = 0; category < 4; ++category) {
            SCOPED_TRACE(testing::Message() << "page " << page << " category " << category);
            ASSERT_TRUE(KvUiUser::SelectComboItem(Item(page, 596), category));
            EXPECT_EQ(ComboTexts(Item(page, 596)), TextsOf({2964, 2965, 2966, 2967}));
            std::vector<int> types = kTypes[category];
            if (page == 1 && category == 3) types.resize(3); // the Modify page offers no unmodifiable type
            EXPECT_EQ(ComboTexts(Item(page, 1087)), TextsOf(types));
            EXPECT_EQ(Sheet()->m_categoryIndex, category);
            EXPECT_EQ(Sheet()->m_categoryText.GetString(), TextsOf({2964 + category})[0]);
            EXPECT_EQ(Sheet()->m_featureTypeText.GetString(), TextsOf({types[0]})[0]);
        }
    }
}

TEST_F(SearchPagesTest, ModifyPagesSecondPairShowsTheSameChoice) {
    Open(1);
    ASSERT_TRUE(KvUiUser::SelectComboItem(Item(1, 596), 2));
    ASSERT_TRUE(KvUiUser::SelectComboItem(Item(1, 1087), 4));
    EXPECT_EQ(Selected(Item(1, 1021)), TextsOf({2966})[0]);
    EXPECT_EQ(Selected(Item(1, 1088)), TextsOf({2801})[0]);
    EXPECT_EQ(ComboTexts(Item(1, 1088)), ComboTexts(Item(1, 1087)));
    // Display only: the user chooses through the first pair.
    EXPECT_FALSE(KvUiUser::SelectComboItem(Item(1, 1088), 0));
    // The choice went to the part handler: the chamfer list is the current one.
    EXPECT_EQ(CurrentListName(), L"nrChamferList");
    EXPECT_EQ(Handler()->GetSelectedTypePosition(), 4);
    EXPECT_EQ(Sheet()->m_featureIndex, 4);
}

// The chosen type decides the Parameters button and whether the Modify page is in the
// sheet; the page the user works on stays active.
TEST_F(SearchPagesTest, UnmodifiableTypesTakeTheModifyPageOutAndModifiableOnesBringItBack) {
    struct Step {
        int type; // position in category 3
        bool parameters;
        bool modifyPage;
    } steps[] = {
        {3, false, false}, // mirror: no find dialog either
        {0, true, true},   // linear pattern
        {4, true, false},  // table-driven pattern
        {5, true, false},  // sketch-driven pattern
        {2, true, true},   // curve-driven pattern
    };
    Open(0);
    for (int fromPage : {kFind, kSuppress}) {
        CPropertyPage* from = Page(fromPage);
        Sheet()->SetActivePage(from);
        ASSERT_TRUE(KvUiUser::SelectComboItem(Control(from, 596), 3));
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message()
                         << "page " << Sheet()->GetPageIndex(from) << " type " << step.type);
            ASSERT_TRUE(KvUiUser::SelectComboItem(Control(from, 1087), step.type));
            EXPECT_EQ(Sheet()->GetActivePage(), from);
            EXPECT_EQ(KvUiUser::IsUsable(Control(from, 1019)), step.parameters);
            const std::vector<CPropertyPage*> pages = Pages();
            if (step.modifyPage) {
                EXPECT_EQ(pages,
                          (std::vector<CPropertyPage*>{&Sheet()->m_findPage, &Sheet()->m_replacePage,
                                                       &Sheet()->m_suppPage, &Sheet()->m_simplifyPage}));
            } else {
                EXPECT_EQ(pages, (std::vector<CPropertyPage*>{&Sheet()->m_findPage, &Sheet()->m_suppPage,
                                                              &Sheet()->m_simplifyPage}));
            }
            EXPECT_EQ(Selected(Control(from, 1087)), TextsOf({kTypes[3][step.type]})[0]);
        }
    }
}

TEST_F(SearchPagesTest, TheLastCheckedIncludeBoxIsCheckedAgain) {
    Open(0);
    struct Click {
        int page;
        int check;
        bool suppressed; // the sheet's options afterwards
        bool unsuppressed;
    } clicks[] = {
        {0, 181, false, true}, // the only checked box stays checked
        {0, 180, true, true},  {0, 181, true, false},
        {2, 180, true, false}, // the Suppress page shows the sheet's options
        {1, 181, true, true},  // and so does the Modify page
        {1, 180, false, true}, {1, 181, false, true},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(testing::Message() << "page " << click.page << " check " << click.check);
        Show(click.page);
        ASSERT_TRUE(KvUiUser::Click(Item(click.page, click.check)));
        EXPECT_EQ(Sheet()->m_includeSuppressed, click.suppressed ? 1 : 0);
        EXPECT_EQ(Sheet()->m_includeUnsuppressed, click.unsuppressed ? 1 : 0);
        EXPECT_EQ(IsChecked(Item(click.page, 180)), click.suppressed);
        EXPECT_EQ(IsChecked(Item(click.page, 181)), click.unsuppressed);
    }
}

TEST_F(SearchPagesTest, ParametersShowsTheFindDialogOfTheChosenType) {
    Open(0);
    ChooseChamfers(0);
    Answer([](Dialog& d) {
        d.Choose(420, 2); // distance-distance
        d.Enter(159, L"2.5");
    });
    ASSERT_TRUE(KvUiUser::Click(Item(0, 1019)));
    ASSERT_EQ(ui.ModalDialogs().size(), 1u);
    EXPECT_EQ(ui.ModalDialogs()[0].templateId, 323u);
    EXPECT_EQ(ChamferCriteriaDistance(), 0.0025);
    EXPECT_TRUE(KvUiUser::IsUsable(Item(0, 1019)));
    // Cancel keeps the criteria.
    Answer([](Dialog& d) {
        d.Choose(420, 2);
        d.Enter(159, L"4");
        d.result = IDCANCEL;
    });
    Show(kSuppress);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1019)));
    EXPECT_EQ(ChamferCriteriaDistance(), 0.0025);
}

} // namespace

namespace {

// Parameters on the Find page works on the part that is active now.
TEST_F(SearchPagesTest, FindParametersTakesTheActivePart) {
    Open(0);
    ChooseChamfers(kFind);
    nrqoxPartDoc* first = Handler();
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"Other", L"Chamfer", Chamfer(2, 0.004)); });
    ASSERT_NE(Handler(), first);
    Answer([](Dialog& d) {
        d.Choose(420, 2);
        d.Enter(159, L"3.5");
    });
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    EXPECT_EQ(Sheet()->m_partHandler, Handler());
    EXPECT_EQ(CurrentListName(), L"nrChamferList");
    EXPECT_EQ(ChamferCriteriaDistance(), 0.0035);
}

} // namespace

namespace {

TEST_F(SearchPagesTest, FindParametersWithoutAPartDocumentSaysSo) {
    Open(0);
    ChooseChamfers(kFind);
    fx_->App().New(kvDocAssembly, L"Top");
    app_->RefreshActiveDoc();
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, TextOf(2706));
    EXPECT_EQ(ui.MessageBoxes()[0].request.style, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_TRUE(ui.ModalDialogs().empty());
}

} // namespace
