// CKvHelp: opens the add-in's help. One process-wide helper, made on first use. The
// help file is the language folder followed by string 2679 (GetLanguageFilePath);
// the command sheet and the feature dialogs open it with HH_HELP_CONTEXT and a topic.
#pragma once

#include "mfc/kvmfc.h" // HH_HELP_CONTEXT

class CKvHelp {
public:
    static CKvHelp* GetInstance();
    static void ReleaseInstance();

    // HtmlHelpW from the desktop window; its answer is not examined. Answers 1.
    int ShowHtmlHelp(int data, const CString& file, int command);
    // WinHelpW without a window. Answers 1.
    int ShowWinHelp(const CString& text, const CString& file, int command);
};
