// The UI driver hook and the calls that go through it.
#include "win/UiDriver.h"
#include "win/kvwin.h"

#include <atomic>

namespace {
// Routes message boxes and help requests to the one installed driver, and falls back to default
// results when there is none. The scripted driver records requests and takes its replies from
// queues, while idle pumps run queued actions when their count is reached. The atomic pointer
// makes swapping drivers safe from torn reads, but a call under way keeps the pointer it loaded,
// so a driver must outlive such calls. The scripted driver's queues have no lock.
std::atomic<KvUiDriver*> installedDriver{nullptr};

std::wstring TextOrEmpty(LPCWSTR text) {
    return text ? std::wstring(text) : std::wstring();
}
} // namespace

// Swapping in one step hands back the exact driver replaced, which KvUiDriverScope needs to
// restore it. Nested scopes must therefore end in reverse order.
KvUiDriver* KvSetUiDriver(KvUiDriver* driver) {
    return installedDriver.exchange(driver);
}

KvUiDriver* KvGetUiDriver() {
    return installedDriver.load();
}

int KvDefaultMessageBoxAnswer(UINT style) {
    static const int ok[] = {IDOK};
    static const int okCancel[] = {IDOK, IDCANCEL};
    static const int abortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static const int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static const int yesNo[] = {IDYES, IDNO};
    static const int retryCancel[] = {IDRETRY, IDCANCEL};
    struct ButtonSet {
        const int* buttons;
        UINT count;
    };
    // The order matters: the button-set bits of the style index this array directly, from MB_OK at
    // 0 to MB_RETRYCANCEL at 5.
    static const ButtonSet sets[] = {{ok, 1},          {okCancel, 2}, {abortRetryIgnore, 3},
                                     {yesNoCancel, 3}, {yesNo, 2},    {retryCancel, 2}};
    UINT type = style & MB_TYPEMASK;
    const ButtonSet& set = type < sizeof sets / sizeof sets[0] ? sets[type] : sets[0];
    // The shift turns the default-button bits into an index from 0. MB_YESNO with MB_DEFBUTTON2
    // picks entry 1, IDNO; with MB_DEFBUTTON3 the index 2 is outside the pair, so IDYES is taken.
    UINT index = (style & MB_DEFMASK) >> 8;
    return set.buttons[index < set.count ? index : 0];
}

// idlePumps_ keeps its value, since it counts over the driver's whole life and new actions are
// placed relative to it. inPumpAction_ is also kept, so an action that calls this stays guarded
// against nested pumps.
void KvScriptedUiDriver::Clear() {
    answers_.clear();
    messageBoxes_.clear();
    helpRequests_.clear();
    dialogScripts_.clear();
    fileAnswers_.clear();
    folderAnswers_.clear();
    modalDialogs_.clear();
    fileDialogs_.clear();
    folderDialogs_.clear();
    pumpActions_.clear();
}

void KvScriptedUiDriver::QueuePumpAction(int n, std::function<void()> action) {
    // Stored as an absolute count: after 5 pumps, n = 2 is due at pump 7. An n below 1 counts as
    // 1.
    pumpActions_.push_back(PumpAction{idlePumps_ + (n < 1 ? 1 : n), std::move(action)});
}

bool KvScriptedUiDriver::OnIdlePump() {
    // An action may itself pump messages; returning here keeps actions from nesting and the count
    // from moving.
    if (inPumpAction_) return false;
    ++idlePumps_;
    bool acted = false;
    for (std::size_t i = 0; i < pumpActions_.size();) {
        if (pumpActions_[i].at > idlePumps_) {
            ++i;
            continue;
        }
        // Taken off the list first: the action may queue further ones.
        std::function<void()> action = std::move(pumpActions_[i].action);
        pumpActions_.erase(pumpActions_.begin() + static_cast<std::ptrdiff_t>(i));
        inPumpAction_ = true;
        if (action) action();
        inPumpAction_ = false;
        acted = true;
        // The action may have changed the list, so the old index means nothing. The restart ends
        // because newly queued actions are due at a later pump at the earliest.
        i = 0;
    }
    return acted;
}

int KvScriptedUiDriver::OnMessageBox(const KvMessageBoxRequest& request) {
    MessageBoxRecord record;
    record.request = request;
    // Noted before the pop, as taking the last answer empties the queue.
    record.scripted = !answers_.empty();
    if (record.scripted) {
        record.answer = answers_.front();
        answers_.pop_front();
    } else {
        record.answer = request.defaultAnswer;
    }
    messageBoxes_.push_back(record);
    return record.answer;
}

void KvScriptedUiDriver::OnHelpRequest(const KvHelpRequest& request) {
    helpRequests_.push_back(request);
}

void KvScriptedUiDriver::OnModalDialog(const KvModalDialogRequest& request) {
    // Recorded before the script runs, so an outer dialog precedes those its script opens.
    modalDialogs_.push_back(request);
    if (dialogScripts_.empty()) return;
    // Taken off the queue first: the script may open further dialogs.
    std::function<void(HWND)> script = std::move(dialogScripts_.front());
    dialogScripts_.pop_front();
    // An empty function still uses up its turn and leaves the dialog alone.
    if (script) script(request.dialog);
}

namespace {
bool TakeAnswer(std::deque<std::wstring>& answers, std::wstring& path) {
    if (answers.empty()) return false;
    path = std::move(answers.front());
    answers.pop_front();
    // A queued empty path is consumed and also overwrites the caller's path, whereas an empty
    // queue leaves it untouched.
    return !path.empty();
}
} // namespace

bool KvScriptedUiDriver::OnFileDialog(const KvFileDialogRequest& request, std::wstring& path) {
    fileDialogs_.push_back(request);
    return TakeAnswer(fileAnswers_, path);
}

bool KvScriptedUiDriver::OnFolderDialog(const KvFolderDialogRequest& request, std::wstring& path) {
    folderDialogs_.push_back(request);
    return TakeAnswer(folderAnswers_, path);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    KvMessageBoxRequest request;
    request.owner = owner;
    request.text = TextOrEmpty(text);
    // A box without a caption is titled "Error" at home.
    request.caption = caption ? std::wstring(caption) : std::wstring(L"Error");
    request.style = type;
    request.defaultAnswer = KvDefaultMessageBoxAnswer(type);
    KvUiDriver* driver = KvGetUiDriver();
    // The default is worked out beforehand, so a driver can return it unchanged and no driver
    // gives the same result.
    return driver ? driver->OnMessageBox(request) : request.defaultAnswer;
}

namespace {
void SendHelpRequest(KvHelpKind kind, HWND caller, LPCWSTR file, UINT command, ULONG_PTR data) {
    KvHelpRequest request;
    request.kind = kind;
    request.caller = caller;
    request.file = TextOrEmpty(file);
    request.command = command;
    request.data = data;
    if (KvUiDriver* driver = KvGetUiDriver()) driver->OnHelpRequest(request);
}
} // namespace

HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
    SendHelpRequest(KvHelpKind::Html, caller, file, command, data);
    return nullptr;
}

BOOL WinHelpW(HWND owner, LPCWSTR file, UINT command, ULONG_PTR data) {
    SendHelpRequest(KvHelpKind::WinHelp, owner, file, command, data);
    // TRUE does not show that a driver received the request, as SendHelpRequest drops it silently
    // when none is installed.
    return TRUE;
}
