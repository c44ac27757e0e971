// The module's entry points: the functions the host binds by name, and the load and
// unload hook.
#include "addin/AddinModuleState.h"
#include "addin/CKvGraphicsView.h"
#include "addin/CKvModelDoc.h"
#include "addin/CSettingsKey.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "simplify/nrAutoPartSimpInterface.h"
#include "toolgate/nrkvAdminInterface.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

#include <exception>

namespace {

// One value per state export; AnswerState holds the conditions they share and branches on this
// only at the end.
enum class StateExport { Menu, MenuSimplify, Button, ButtonSimplify };

// Greyed while an administered tool runs, the document is busy or has an object under
// edit; otherwise by the active document's type.
int AnswerState(StateExport which) {
    nrqoxApp* app = GetAddinApp();
    if (!app) return 0;
    // Without an admin interface the tool checks are skipped and the remaining conditions still
    // decide.
    nrkvAdminInterface* admin = app->GetAdminInterface();
    if (admin)
        for (int tool : {2, 1, 0, 5})
            if (admin->GetToolRunning(tool)) return 0;
    const bool busy = app->IsDocumentBusy();
    const bool other = admin ? admin->GetToolRunning(-1) : false;
    if (busy || other) return 0;
    if (app->HasActiveEditObject()) return 0;
    const int type = app->GetActiveDocType();
    // The menu needs no particular document, the button needs a part, and both simplify variants
    // accept a part or an assembly.
    switch (which) {
    case StateExport::Menu:
        return 1;
    case StateExport::Button:
        return type == kvDocPart ? 1 : 0;
    case StateExport::MenuSimplify:
    case StateExport::ButtonSimplify:
        return type == kvDocPart || type == kvDocAssembly ? 1 : 0;
    }
    return 0;
}

void RunCommandExport(int mode) {
    nrqoxApp* app = GetAddinApp();
    if (!app) return;
    // Both objects must outlive the call that shows the sheet. They are destroyed in reverse
    // order, so the command scope ends while the resource guard is still in place.
    nrResourceGuard guard;
    CKvCommandScope command(app);
    ShowCommandSheet(mode);
}

AFX_EXTENSION_MODULE g_extensionModule;

} // namespace

AFX_MODULE_STATE* GetAddinModuleState() {
    return nullptr;
}

AFX_EXTENSION_MODULE& GetAddinExtensionModule() {
    return g_extensionModule;
}

extern "C" {

// The host gets 0 or -1. Everything thrown is caught here, since a C++ exception must not travel
// through a C entry point into the host.
KV_EXPORT int InitUserDLL3(IKvApp* host) {
    try {
        nrqoxApp* app = new nrqoxApp;
        app->Initialize(host);
        return 0;
    } catch (...) {
        AfxMessageBox(L"Could not initialize Find/Modify/Suppress/Simplify application.", MB_OK);
        return -1;
    }
}

KV_EXPORT void FindFeatures() {
    RunCommandExport(0);
}

KV_EXPORT void ReplaceFeatures() {
    RunCommandExport(1);
}

KV_EXPORT void SuppressFeatures() {
    RunCommandExport(2);
}

KV_EXPORT void SimplifyFeatures() {
    RunCommandExport(3);
}

KV_EXPORT int UpdateMenuState() {
    return AnswerState(StateExport::Menu);
}

KV_EXPORT int UpdateMenuStateSimplify() {
    return AnswerState(StateExport::MenuSimplify);
}

KV_EXPORT int UpdateButtonState() {
    return AnswerState(StateExport::Button);
}

KV_EXPORT int UpdateButtonStateSimplify() {
    return AnswerState(StateExport::ButtonSimplify);
}

// A constant 0, the same answer AnswerState gives for a greyed command.
KV_EXPORT int GreyUpdateFunc() {
    return 0;
}

// Registering here means saving the install settings; the 0 returned is S_OK.
KV_EXPORT HRESULT DllRegisterServer() {
    nrqoxInstallSettings settings;
    settings.SaveAll();
    return 0;
}

KV_EXPORT HRESULT DllUnregisterServer() {
    return 0;
}

// The simplification automation object's dispatch interface, with a reference for the caller.
KV_EXPORT HRESULT GetAutoPartSimplification(IDispatch** object) {
    // The one failure reported here; after this check the caller's pointer can be written.
    if (!object) return E_POINTER;
    *object = GetAutoPartSimpInstance()->GetIDispatch(TRUE);
    return S_OK;
}

// Loading sets up the extension module before the name table and view registry, and a FALSE there
// makes the load fail. Thread notifications fall through to TRUE.
KV_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_extensionModule, module)) return FALSE;
        new CDynLinkLibrary(g_extensionModule); // the chain owns it
        InitFolderTypeNames();
        InitViewRegistry();
        return TRUE;
    }
    // The window and the application are closed first, while the extension module and both tables
    // still exist. The tables are then freed in the reverse of the order in which they were set
    // up.
    if (reason == DLL_PROCESS_DETACH) {
        // The sheet's code goes with the module.
        if (g_commandSheet) g_commandSheet->DestroyWindow();
        if (nrqoxApp* app = GetAddinApp()) app->OnAppClose();
        AfxTermExtensionModule(g_extensionModule);
        FreeViewRegistry();
        FreeFolderTypeNames();
    }
    return TRUE;
}

} // extern "C"
