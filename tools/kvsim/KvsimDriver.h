// kvsim's UI driver: message boxes go to standard error and are answered with their
// default button (or yes/no for questions, as the command line asks); dialogs kvsim
// expects are worked by the script queued for them, any other is cancelled with a
// warning.
#pragma once

#include <deque>
#include <functional>
#include <ostream>

#include "KvsimArgs.h"
#include "win/UiDriver.h"

class KvsimDriver : public KvUiDriver {
public:
    KvsimDriver(std::ostream& err, KvsimAnswer answer) : err_(err), answer_(answer) {}

    // The script for the next modal dialog.
    void Expect(std::function<void(HWND dialog)> script) { scripts_.push_back(std::move(script)); }
    void ForgetExpected() { scripts_.clear(); }
    int MessageCount() const { return messages_; }
    // Message boxes with an OK button only: what a page or dialog says when it refuses
    // or fails, where a question (Yes/No) lets the run go on either way.
    int NoticeCount() const { return notices_; }

    int OnMessageBox(const KvMessageBoxRequest& request) override;
    void OnModalDialog(const KvModalDialogRequest& request) override;

private:
    std::ostream& err_;
    KvsimAnswer answer_;
    std::deque<std::function<void(HWND)>> scripts_;
    int messages_ = 0;
    int notices_ = 0;
};

// One line of text for the terminal (UTF-8, line breaks as spaces).
std::string KvsimLine(const std::wstring& text);
// One cell of a tab-separated row (UTF-8): a tab, line feed, carriage return and
// backslash written \t, \n, \r and \\, so that a row reads back as it was.
std::string KvsimCell(const std::wstring& text);
