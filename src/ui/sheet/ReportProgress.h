// The progress reporter every long loop of the add-in calls, and the two process-wide
// flags by which the user stops a running command. The sheet sets g_statusBar and
// g_progressBar while it is open; without them the reporter only keeps its state.
// All of it is touched from the user-interface thread only.
#pragma once

#include "mfc/kvmfc.h"

extern CStatusBarCtrl* g_statusBar;
extern CProgressCtrl* g_progressBar;
// The user asked the running command to stop; not yet seen by a cancel point.
extern int g_stopRequested;
// The running command is cancelled; loops end when they see it.
extern int g_runCancelled;

// Codes of ReportProgress.
enum {
    kProgressBeginFind = 0,
    kProgressBeginModify = 1,
    kProgressBeginSuppress = 2,
    kProgressSetTotal = 3,
    kProgressShowCount = 4,
    kProgressStep = 5,
    kProgressAddResult = 6,
    kProgressEnd = 7,
    kProgressShowResults = 8,
    kProgressBeginUnsuppress = 9,
    kProgressBeginSelect = 10,
    kProgressBeginQuiet = 11,
    kProgressBeginAssembly = 12,
};

struct ProgressState {
    int phase = 0; // -1 idle, 0 find, 1 modify, 2 suppress, 3 unsuppress, 4 select, 5 quiet, 6 assembly
    int percent = 0;
    int done = 0;
    int total = 0;
    int results = 0;
    CString text;
};

// Applies one code, then refreshes the bars; answers 1.
// Without bars a step, a total or a result only counts: a step's text is made when
// the state is read.
int ReportProgress(int code, int value);
const ProgressState& GetProgressState();
// Sees every code before it is applied (tests); null for none.
using ProgressObserver = void (*)(int code, int value);
void SetProgressObserver(ProgressObserver observer);
// Back to the state at load: reporter state zero, bars cleared, both flags 0 (tests).
void ResetProgressReporter();
