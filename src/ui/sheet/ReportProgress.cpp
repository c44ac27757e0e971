#include "ui/sheet/ReportProgress.h"

#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"

CStatusBarCtrl* g_statusBar = nullptr;
CProgressCtrl* g_progressBar = nullptr;
int g_stopRequested = 0;
int g_runCancelled = 0;

namespace {

ProgressState g_progress;
// A step's text is made only when someone reads it: without a sheet a step costs
// next to nothing.
bool g_stepTextPending = false;
ProgressObserver g_observer = nullptr;

struct PhaseTexts {
    int start; // 0: the begin code leaves the text as it is
    int step;  // 0: steps leave the text as it is
    int end;   // 0: the end empties the text
};

// Indexed by phase 0..6.
const PhaseTexts kPhases[] = {
    {2835, 2839, 2842}, {2836, 2840, 2843}, {2837, 2841, 2844}, {2861, 2862, 2863},
    {2988, 0, 0},       {0, 0, 0},          {3045, 3044, 2842},
};

const PhaseTexts* PhaseOf(int phase) {
    return phase >= 0 && phase <= 6 ? &kPhases[phase] : nullptr;
}

CString FormatCount(int id, int value) {
    CString out;
    KvFormatChecked(out, LoadResString(id), L"d", value);
    return out;
}

void MakeStepText() {
    if (!g_stepTextPending) return;
    g_stepTextPending = false;
    const PhaseTexts* texts = PhaseOf(g_progress.phase);
    if (!texts || !texts->step) return;
    CString done, total;
    done.Format(L"%d", g_progress.done);
    total.Format(L"%d", g_progress.total);
    AfxFormatString2(g_progress.text, texts->step, done, total);
}

void SetText(const CString& text) {
    g_stepTextPending = false;
    g_progress.text = text;
}

void Begin(int phase) {
    // A begin that keeps the text keeps the last step's, which was not made yet when
    // nothing showed it.
    MakeStepText();
    g_progress.percent = g_progress.done = g_progress.total = g_progress.results = 0;
    g_progress.phase = phase;
    if (int start = kPhases[phase].start) SetText(LoadResString(start));
}

void Step() {
    ++g_progress.done;
    const PhaseTexts* texts = PhaseOf(g_progress.phase);
    if (texts && texts->step) g_stepTextPending = true;
}

void End() {
    const PhaseTexts* texts = PhaseOf(g_progress.phase);
    if (texts && texts->end) {
        SetText(FormatCount(texts->end, g_progress.results));
        ++g_progress.results;
    } else {
        SetText(CString());
    }
    g_progress.phase = -1;
}

void Apply(int code, int value) {
    switch (code) {
    case kProgressBeginFind: Begin(0); break;
    case kProgressBeginModify: Begin(1); break;
    case kProgressBeginSuppress: Begin(2); break;
    case kProgressBeginUnsuppress: Begin(3); break;
    case kProgressBeginSelect: Begin(4); break;
    case kProgressBeginQuiet: Begin(5); break;
    case kProgressBeginAssembly: Begin(6); break;
    case kProgressSetTotal: g_progress.total = value; break;
    case kProgressShowCount: SetText(FormatCount(2838, value)); break;
    case kProgressStep: Step(); break;
    case kProgressAddResult: ++g_progress.results; break;
    case kProgressEnd: End(); break;
    case kProgressShowResults:
        SetText(FormatCount(2845, g_progress.results));
        ++g_progress.results;
        break;
    default: break;
    }
}

} // namespace

int ReportProgress(int code, int value) {
    if (g_observer) g_observer(code, value);
    if (!g_progressBar && !g_statusBar) {
        // Nothing shows the state: keep it, and make texts only when they are read.
        if (code == kProgressStep || code == kProgressSetTotal || code == kProgressAddResult) {
            Apply(code, value);
            return 1;
        }
    }
    nrResourceGuard guard;
    Apply(code, value);
    if (g_progressBar) {
        if (g_progress.total == 0) {
            g_progress.percent = 0;
        } else {
            // The quotient is kept in single precision on purpose: 29 of 100 shows 28.
            const float share = float(double(g_progress.done) / double(g_progress.total));
            g_progress.percent = int(double(share) * 100.0);
        }
        g_progressBar->SetPos(g_progress.percent);
    }
    if (g_progress.phase != 5 && g_statusBar) {
        MakeStepText();
        g_statusBar->SetText(g_progress.text, 0, 0);
    }
    if (g_progress.phase == -1 && g_progressBar) g_progressBar->SetPos(0);
    return 1;
}

const ProgressState& GetProgressState() {
    nrResourceGuard guard;
    MakeStepText();
    return g_progress;
}

void ResetProgressReporter() {
    g_progress = ProgressState();
    g_stepTextPending = false;
    g_observer = nullptr;
    g_statusBar = nullptr;
    g_progressBar = nullptr;
    g_stopRequested = 0;
    g_runCancelled = 0;
}

void SetProgressObserver(ProgressObserver observer) {
    g_observer = observer;
}
