// Module states and extension libraries of the class library.
//
// A module state records what the class library treats as "current" for the code
// running: here the resource module. The process's own state is current at start;
// AFX_MANAGE_STATE(p) makes p current for the rest of a scope (a null p keeps the
// current one) and puts the previous one back at its end, also when the scope is left
// by an exception. An extension library joins the process's chain of modules with an
// AFX_EXTENSION_MODULE record (AfxInitExtensionModule at load, AfxTermExtensionModule
// at unload) and a CDynLinkLibrary link object that the chain owns.
#pragma once

#include "mfc/AfxCore.h"
#include "mfc/CObject.h"
#include "win/WinTypes.h"

class CDynLinkLibrary;

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentResourceHandle = nullptr;
};

// The current module state; never null.
AFX_MODULE_STATE* AfxGetModuleState();
// The process's own module state (the host application's).
AFX_MODULE_STATE* AfxGetAppModuleState();
// Makes `state` current (null: the process's own); answers the one it replaces.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// Records the module; FALSE for a null module or a record initialised already.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Deletes the module's link objects from the chain and clears the record.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// The link of one extension library in the process's chain; created with new, owned
// by the chain from then on (AfxTermExtensionModule deletes it).
class CDynLinkLibrary : public CObject {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
};

// The modules in the chain, most recently linked first (for tests and diagnostics).
int KvLinkedLibraryCount();
bool KvIsLibraryLinked(HMODULE module);
