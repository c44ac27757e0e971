/*
 * Answers the message boxes and modal dialogs of a run in place of a user, and turns texts into
 * one-line output. Queued scripts work the dialogs in order; one that finds no script is reported
 * and cancelled.
 */
#include "KvsimDriver.h"

#include "mfc/KvTextConvert.h"
#include "mfc/KvUiUser.h"

std::string KvsimLine(const std::wstring& text) {
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the first half of a CR LF pair, so the pair becomes one space and not two.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        line += text[i] == L'\n' || text[i] == L'\r' ? L' ' : text[i];
    }
    return KvWideToUtf8(line.data(), line.size());
}

std::string KvsimCell(const std::wstring& text) {
    std::wstring cell;
    for (wchar_t c : text) {
        switch (c) {
        case L'\t': cell += L"\\t"; break;
        case L'\n': cell += L"\\n"; break;
        case L'\r': cell += L"\\r"; break;
        // The backslash is doubled so that a real tab, written as \t, stays distinct from a
        // backslash followed by a t.
        case L'\\': cell += L"\\\\"; break;
        default: cell += c;
        }
    }
    return KvWideToUtf8(cell.data(), cell.size());
}

int KvsimDriver::OnMessageBox(const KvMessageBoxRequest& request) {
    ++messages_;
    err_ << "kvsim: message: " << KvsimLine(request.text) << "\n" << std::flush;
    const UINT buttons = request.style & MB_TYPEMASK;
    if (buttons == MB_OK) ++notices_;
    if (answer_ != KvsimAnswer::Default && (buttons == MB_YESNO || buttons == MB_YESNOCANCEL))
        return answer_ == KvsimAnswer::Yes ? IDYES : IDNO;
    return request.defaultAnswer;
}

void KvsimDriver::OnModalDialog(const KvModalDialogRequest& request) {
    if (!scripts_.empty()) {
        // The script is taken off the queue before it runs, so a dialog it opens in turn gets the
        // next script.
        std::function<void(HWND)> script = std::move(scripts_.front());
        scripts_.pop_front();
        script(request.dialog);
        return;
    }
    err_ << "kvsim: warning: dialog \"" << KvsimLine(request.caption) << "\" was not expected; cancelled\n"
         << std::flush;
    KvUiUser::EndDialog(request.dialog, IDCANCEL);
}
