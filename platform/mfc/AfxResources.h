// The class library's process-wide resource module and the services that read from
// it: message boxes with texts from the string table and "%1".."%9" text insertion.
#pragma once

#include "mfc/AfxCore.h"
#include "win/WinTypes.h"

class CString;

// The module whose string table and dialog templates are used: the current module
// state's (mfc/AfxModuleState.h), null (the main program) until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// Back to the start state (null module), for tests.
void KvAfxResetResourceHandle();

// The caption of the application's message boxes. The add-in runs inside the host
// application, whose boxes it shows, so this is the host's name.
LPCTSTR AfxGetAppName();

// Shows `text` in a message box captioned with AfxGetAppName (no owner window);
// answers the button chosen (IDOK, IDYES...). `helpId` is kept for the signature.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with string `stringId` of the current resource module (empty when missing).
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// Positional insertion: every "%1".."%9" of `format` whose number is at most `count`
// becomes that string (a null string inserts nothing); every other character, '%'
// included, is copied as it stands. No printf conversion is ever applied, so the
// format may come from outside.
void AfxFormatStrings(CString& out, LPCTSTR format, const LPCTSTR* strings, int count);
// The same with string `id` of the current resource module as the format.
void AfxFormatStrings(CString& out, UINT id, const LPCTSTR* strings, int count);
void AfxFormatString1(CString& out, UINT id, LPCTSTR text1);
void AfxFormatString2(CString& out, UINT id, LPCTSTR text1, LPCTSTR text2);
