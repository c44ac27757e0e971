// The UI driver: one process-wide hook through which every user interaction that would
// need a person goes (message boxes, help requests; more kinds are added as virtual
// handlers). Nothing is shown on screen. Tests and hosts install a driver to script the
// answers and observe what was asked; without a driver every request gets its default
// answer. The hook does not own the driver.
#pragma once

#include "win/WinTypes.h"

#include <cstddef>
#include <deque>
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

class KvUiDriver {
public:
    virtual ~KvUiDriver() = default;
    // Answers the button the user chose (IDOK, IDYES, ...).
    virtual int OnMessageBox(const KvMessageBoxRequest& request) { return request.defaultAnswer; }
    virtual void OnHelpRequest(const KvHelpRequest&) {}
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
    std::size_t PendingMessageBoxAnswers() const { return answers_.size(); }

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<KvHelpRequest>& HelpRequests() const { return helpRequests_; }
    // Forgets the records and the answers not yet used.
    void Clear();

    int OnMessageBox(const KvMessageBoxRequest& request) override;
    void OnHelpRequest(const KvHelpRequest& request) override;

private:
    std::deque<int> answers_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<KvHelpRequest> helpRequests_;
};
