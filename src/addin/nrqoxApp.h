// nrqoxApp: the add-in's one application object. This first form holds only what the
// feature model needs of it: the process-wide application pointer, the application
// name, the host application and the published message map. The add-in frame builds
// it out over the host framework (connection, settings, documents, commands).
#pragma once

#include "addin/CKvApp.h"
#include "mfc/kvmfc.h"

class nrMessageMap;
struct IKvApp;

class nrqoxApp : public CKvApp {
public:
    // The new object becomes the application (GetAddinApp) until it is destroyed.
    nrqoxApp();
    virtual ~nrqoxApp();
    nrqoxApp(const nrqoxApp&) = delete;
    nrqoxApp& operator=(const nrqoxApp&) = delete;

    // The base of the module's and the language resource library's file names.
    virtual CString GetAppName();
    // The host application, borrowed: no reference is added. Null until connected.
    IKvApp* GetHostApp() const { return m_hostApp; }

    // Makes `map` the process-wide message map that GetMessageText reads; null
    // withdraws it. The map stays its owner's.
    static void PublishMessageMap(nrMessageMap* map);
    static nrMessageMap* GetPublishedMessageMap();

protected:
    IKvApp* m_hostApp = nullptr;
};

// The application object, or null before start-up and after shut-down.
nrqoxApp* GetAddinApp();
