/*
 * Turns the messages that update two controls into progress lines. Watch puts Subclassed in front
 * of each control's window procedure; it lets the former procedure handle the message, then stores
 * the new text or position and has Print write a line. They share one static State, so one stream
 * is followed at a time, and Finish silences Print until the next Watch.
 */
#include "KvsimProgress.h"

#include <map>
#include <string>

#include "KvsimDriver.h"
#include "mfc/KvUiUser.h"
#include "mfc/WindowApi.h"

namespace {

struct State {
    std::ostream* err = nullptr;
    bool terminal = false;
    bool open = false; // an in-place line waits for its line break
    std::map<HWND, WNDPROC> previous;
    HWND status = nullptr;
    HWND bar = nullptr;
    std::wstring text;
    int percent = 0;
    std::string printed;
};

State& Watcher() {
    static State state;
    return state;
}

void Print() {
    State& s = Watcher();
    if (!s.err || s.text.empty()) return;
    const std::string line = "kvsim: progress: " + KvsimLine(s.text) + " " + std::to_string(s.percent) + "%";
    // Setting the same text or position again prints nothing; Finish clears this copy.
    if (line == s.printed) return;
    s.printed = line;
    if (s.terminal) {
        *s.err << "\r\x1b[K" << line << std::flush;
        s.open = true;
    } else {
        *s.err << line << "\n" << std::flush;
    }
}

LRESULT Subclassed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State& s = Watcher();
    auto it = s.previous.find(hwnd);
    if (it == s.previous.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC previous = it->second;
    if (message == WM_NCDESTROY) {
        // This is the window's last message, so its entry goes; a later window given the same
        // handle can then be subclassed afresh.
        s.previous.erase(it);
        if (hwnd == s.status) s.status = nullptr;
        if (hwnd == s.bar) s.bar = nullptr;
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
    // The low byte of wParam is the status bar part: only part 0 counts, whatever drawing flags
    // stand above it.
    if (hwnd == s.status && message == SB_SETTEXTW && (wParam & 0xFF) == 0) {
        s.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        if (!s.text.empty()) Print();
    } else if (hwnd == s.bar && message == PBM_SETPOS) {
        s.percent = int(wParam);
        Print();
    }
    return result;
}

void Subclass(HWND hwnd) {
    State& s = Watcher();
    // Subclassing twice would store Subclassed as its own predecessor, and each message would
    // recurse without end.
    if (!hwnd || s.previous.count(hwnd)) return;
    s.previous[hwnd] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclassed));
}

} // namespace

void KvsimProgress::Watch(HWND sheet, std::ostream& err, bool terminal) {
    State& s = Watcher();
    s.err = &err;
    s.terminal = terminal;
    const HWND status = KvUiUser::FindControl(sheet, 8519);
    const HWND bar = KvUiUser::FindControl(sheet, 8909);
    if (status) {
        s.status = status;
        Subclass(status);
    }
    if (bar) {
        s.bar = bar;
        Subclass(bar);
    }
}

void KvsimProgress::Finish() {
    State& s = Watcher();
    if (s.open && s.err) *s.err << "\n" << std::flush;
    s.open = false;
    s.printed.clear();
    s.err = nullptr;
}
