// nrqoxApp: the add-in's one application object over the host framework CKvApp.
//
// InitUserDLL3 creates it (it is GetAddinApp from then on) and initialises it:
// connection to the host, the language resource library, the settings read from the
// registry, the message map, the enumeration texts. It owns the settings, the message
// map, the menu builder (none in this add-in) and the task-pane command's control
// driver and event sink. Its close operation runs once: it writes the settings and
// ends the object (GetAddinApp is null from then on). Factories: a part handler for
// a part, an assembly handler for an assembly, no wrapper for a drawing.
#pragma once

#include "addin/CKvApp.h"
#include "mfc/kvmfc.h"

class nrMessageMap;
class nrqoxkvMsgMap;
class nrqoxSettings;
class nrqoxPartDoc;
class nrqoxFrame;
class nrQuonixAxDriver;
class nrQuonixEventSink;
struct IKvApp;
struct IKvTaskPaneView;

class nrqoxApp : public CKvApp {
public:
    // The new object becomes the application (GetAddinApp) until it is closed.
    nrqoxApp();
    ~nrqoxApp() override;

    virtual bool Initialize(IKvApp* host);
    CString GetAppName() override;
    int OnFileOpen(const CString& path) override;
    int OnFileNew(IDispatch* document, LONG type) override;
    // Writes and deletes the settings, then ends the application (CKvApp::OnAppClose).
    int OnAppClose() override;
    int OnActiveDocChange() override;
    // Closes or refreshes the command sheet as the going document requires, then
    // the base's operation.
    int OnDocumentDestroyed(CKvModelDoc* wrapper) override;

    nrqoxSettings* GetSettings() const { return m_settings; }
    bool IsAssemblyMode() const { return m_assemblyMode; }
    void SetAssemblyMode(bool assembly) { m_assemblyMode = assembly; }
    // The component's part handler during the assembly handler's walk, else the
    // current document wrapper when it is a part handler; may be null.
    nrqoxPartDoc* GetWorkPartDoc() const;
    void SetComponentPartDoc(nrqoxPartDoc* handler) { m_componentPartDoc = handler; }
    // Finds or makes the wrapper of the host's active document and makes it current.
    CKvModelDoc* RefreshActiveDoc();

    // The task-pane presentation of a command (mode 0 Find, 1 Modify, 2 Suppress,
    // 3 Simplify).
    void RunCommand(int mode);
    // Saves the active never-saved assembly under `path` (".krvasm" added).
    bool SaveAssemblyAs(const CString& path);
    void CloseTaskPane();
    // Restores the host state saved when the task pane opened.
    void OnQuonixEnded();
    IKvTaskPaneView* GetTaskPaneView() const { return m_taskPaneView; }
    nrQuonixEventSink* GetControlEventSink() const { return m_controlSink; }

    // Makes `map` the process-wide message map that GetMessageText reads; null
    // withdraws it. The map stays its owner's.
    static void PublishMessageMap(nrMessageMap* map);
    static nrMessageMap* GetPublishedMessageMap();

protected:
    CKvModelDoc* CreatePartDoc(IKvModelDoc* document) override;
    CKvModelDoc* CreateAssemblyDoc(IKvModelDoc* document) override;
    CKvModelDoc* CreateDrawingDoc(IKvModelDoc* document) override;

private:
    nrqoxFrame* m_menuBuilder = nullptr;
    nrqoxSettings* m_settings = nullptr;
    nrqoxkvMsgMap* m_messageMap = nullptr;
    bool m_assemblyMode = false;
    IKvTaskPaneView* m_taskPaneView = nullptr;
    nrQuonixAxDriver* m_controlDriver = nullptr;
    nrQuonixEventSink* m_controlSink = nullptr;
    VARIANT_BOOL m_savedHostState = 0;
    nrqoxPartDoc* m_componentPartDoc = nullptr;
};

// The application object, or null before start-up and after close.
nrqoxApp* GetAddinApp();

// The command operation of the command exports: shows the command sheet in the mode.
void ShowCommandSheet(int mode);
// The thread's main window (the host's); the parent of the command sheet.
CWnd* GetHostMainWindow();
// The cooperative cancel point of every long loop: dispatches the waiting messages
// and answers true once per stop request.
bool PumpMessagesAndCheckCancel();
