/*
 * Runs the two find dialogs that look for patterns by two whole-number counts, each with a compare
 * mode, plus two list choices. Opening sets up the count edits, lets the base call exchange values
 * with the controls, then fills the flag list and the button captions. Clicks on the compare
 * buttons change the modes at once, while counts and choices reach the members through
 * DoDataExchange. The list ids and help topic that differ between the dialogs come in through the
 * constructor.
 */
#include "ui/dialogs/CKvUiFindSketchPattern.h"

#include "ui/dialogs/kvUIControlSets.h"

namespace {
constexpr int kMaxCount = 1000;
} // namespace

BEGIN_MESSAGE_MAP(kvUIFindPatternCounts, CDialog)
ON_BN_CLICKED(1012, &kvUIFindPatternCounts::OnCompareCount)
ON_BN_CLICKED(1006, &kvUIFindPatternCounts::OnCompareSeedCount)
ON_BN_CLICKED(kHelpButtonId, &kvUIFindPatternCounts::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIFindPatternCounts::kvUIFindPatternCounts(int templateId, CWnd* parent, int flagListId, int seedKindListId,
                                             int helpTopic)
    : CDialog(templateId, parent), m_flagListId(flagListId), m_seedKindListId(seedKindListId),
      m_helpTopic(helpTopic) {}

void kvUIFindPatternCounts::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1012, m_compareCount);
    DDX_Control(dx, 1006, m_compareSeedCount);
    DDX_Control(dx, 1014, m_countSpin);
    DDX_Control(dx, 1013, m_countEdit);
    DDX_Control(dx, 1008, m_seedCountSpin);
    DDX_Control(dx, 1007, m_seedCountEdit);
    DDX_CBIndex(dx, m_flagListId, m_flagChoice);
    DDX_CBIndex(dx, m_seedKindListId, m_seedKind);
    m_countEdit.DataExchange(dx, m_count);
    m_seedCountEdit.DataExchange(dx, m_seedCount);
}

BOOL kvUIFindPatternCounts::OnInitDialog() {
    m_countEdit.SetupInteger(static_cast<int>(m_count), 0, 1, kMaxCount, 1, 2810, &m_countSpin, true, 1);
    m_seedCountEdit.SetupInteger(static_cast<int>(m_seedCount), 0, 1, kMaxCount, 1, 2810, &m_seedCountSpin, true, 1);
    // Runs the first exchange, which attaches the buttons that the captions below are written to.
    CDialog::OnInitDialog();
    FillPatternChoiceList(*this, m_flagListId, m_flagChoice);
    SetCompareButtonCaption(m_compareSeedCount, m_compareModeSeedCount);
    SetCompareButtonCaption(m_compareCount, m_compareModeCount);
    return TRUE;
}

void kvUIFindPatternCounts::OnHelp() {
    ShowDialogHelp(m_helpTopic);
}

BOOL kvUIFindPatternCounts::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}
