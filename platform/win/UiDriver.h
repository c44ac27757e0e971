// The UI driver: one process-wide hook through which every user interaction that would
// need a person goes (message boxes, help requests; more kinds are added as virtual
// handlers). Nothing is shown on screen. Tests and hosts install a driver to script the
// answers and observe what was asked; without a driver every request gets its default
// answer. The hook does not own the driver.
#pragma once

#include "win/WinTypes.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct KvMessageBoxRequest {
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT style = MB_OK;
    // The answer of the box's default button (MB_DEFBUTTONn of its button set).
    int defaultAnswer = IDOK;
};

enum class KvHelpKind { Html, WinHelp };

struct KvHelpRequest {
    KvHelpKind kind = KvHelpKind::Html;
    HWND caller = nullptr;
    std::wstring file;
    UINT command = 0;
    ULONG_PTR data = 0;
};

// A modal dialog after its initialisation, handed to the driver to work like a user.
struct KvModalDialogRequest {
    HWND dialog = nullptr;
    UINT templateId = 0; // 0 for a dialog that has no template (a property sheet)
    std::wstring caption;
};

// A file open or save dialog.
struct KvFileDialogRequest {
    bool open = true; // false: a save dialog
    HWND owner = nullptr;
    std::wstring title;
    std::wstring defaultExtension;
    std::wstring fileName; // the name the dialog starts with
    std::wstring filter;   // "Text|*.txt|All|*.*|" as the caller gave it
    std::wstring initialFolder;
    DWORD flags = 0;
};

// A folder browser.
struct KvFolderDialogRequest {
    HWND owner = nullptr;
    std::wstring title;
    std::wstring initialFolder;
};

class KvUiDriver {
public:
    virtual ~KvUiDriver() = default;
    // Answers the button the user chose (IDOK, IDYES, ...).
    virtual int OnMessageBox(const KvMessageBoxRequest& request) { return request.defaultAnswer; }
    virtual void OnHelpRequest(const KvHelpRequest&) {}
    // Works the dialog's controls through the window layer's user actions (mfc/KvUiUser.h)
    // and ends it with OK or Cancel; a dialog the driver leaves open ends with Cancel.
    virtual void OnModalDialog(const KvModalDialogRequest&) {}
    // Sets the chosen path and answers true, or answers false for Cancel (the default).
    virtual bool OnFileDialog(const KvFileDialogRequest&, std::wstring& /*path*/) { return false; }
    virtual bool OnFolderDialog(const KvFolderDialogRequest&, std::wstring& /*path*/) { return false; }
    // A message pump found nothing left to take (a PeekMessage with removal that
    // answers no message). Answers true when the driver acted, so the pump looks again.
    virtual bool OnIdlePump() { return false; }
};

// Installs a driver (null: none); answers the one installed before.
KvUiDriver* KvSetUiDriver(KvUiDriver* driver);
KvUiDriver* KvGetUiDriver();

// The answer of the default button of a box of this style; unknown button sets count
// as MB_OK, and a default button beyond the set falls back to the first.
int KvDefaultMessageBoxAnswer(UINT style);

// Installs a driver for the life of the scope and puts the previous one back.
class KvUiDriverScope {
public:
    explicit KvUiDriverScope(KvUiDriver& driver) : previous_(KvSetUiDriver(&driver)) {}
    ~KvUiDriverScope() { KvSetUiDriver(previous_); }
    KvUiDriverScope(const KvUiDriverScope&) = delete;
    KvUiDriverScope& operator=(const KvUiDriverScope&) = delete;

private:
    KvUiDriver* previous_;
};

// A driver that records every request and answers message boxes from a queue of
// scripted answers, taking the default answer once the queue is empty.
class KvScriptedUiDriver : public KvUiDriver {
public:
    struct MessageBoxRecord {
        KvMessageBoxRequest request;
        int answer = 0;
        bool scripted = false; // the answer came from the queue
    };

    void QueueMessageBoxAnswer(int answer) { answers_.push_back(answer); }
    // Scripts for the next modal dialogs, one each, in order; a dialog without one is
    // left alone (and so ends with Cancel).
    void QueueDialogScript(std::function<void(HWND dialog)> script) { dialogScripts_.push_back(std::move(script)); }
    std::size_t PendingDialogScripts() const { return dialogScripts_.size(); }
    // Answers for the next file and folder dialogs; an empty path is Cancel, as is an
    // empty queue.
    void QueueFileDialogAnswer(std::wstring path) { fileAnswers_.push_back(std::move(path)); }
    void QueueFolderDialogAnswer(std::wstring path) { folderAnswers_.push_back(std::move(path)); }
    std::size_t PendingMessageBoxAnswers() const { return answers_.size(); }
    // Runs the action at the n-th idle pump from now (n = 1: the next one), so a test
    // can act in the middle of a running loop. Pumps inside an action are not counted.
    void QueuePumpAction(int n, std::function<void()> action);
    std::size_t PendingPumpActions() const { return pumpActions_.size(); }
    // Idle pumps counted since the driver was made.
    int IdlePumpCount() const { return idlePumps_; }

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<KvHelpRequest>& HelpRequests() const { return helpRequests_; }
    const std::vector<KvModalDialogRequest>& ModalDialogs() const { return modalDialogs_; }
    const std::vector<KvFileDialogRequest>& FileDialogs() const { return fileDialogs_; }
    const std::vector<KvFolderDialogRequest>& FolderDialogs() const { return folderDialogs_; }
    // Forgets the records and the answers not yet used.
    void Clear();

    int OnMessageBox(const KvMessageBoxRequest& request) override;
    void OnHelpRequest(const KvHelpRequest& request) override;
    void OnModalDialog(const KvModalDialogRequest& request) override;
    bool OnFileDialog(const KvFileDialogRequest& request, std::wstring& path) override;
    bool OnFolderDialog(const KvFolderDialogRequest& request, std::wstring& path) override;
    bool OnIdlePump() override;

private:
    struct PumpAction {
        int at;
        std::function<void()> action;
    };
    std::vector<PumpAction> pumpActions_;
    int idlePumps_ = 0;
    bool inPumpAction_ = false;
    std::deque<int> answers_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<KvHelpRequest> helpRequests_;
    std::deque<std::function<void(HWND)>> dialogScripts_;
    std::deque<std::wstring> fileAnswers_;
    std::deque<std::wstring> folderAnswers_;
    std::vector<KvModalDialogRequest> modalDialogs_;
    std::vector<KvFileDialogRequest> fileDialogs_;
    std::vector<KvFolderDialogRequest> folderDialogs_;
};
