// Fixture for the feature dialogs: UiPartTest with helpers to run a dialog modally
// under the language library, as its list does, and to read its controls.
#pragma once

#include "support/UiPartTest.h"

#include "addin/nrResourceGuard.h"
#include "mfc/KvUiUser.h"

#include <functional>
#include <memory>

// Angles as the dialogs show them (degrees) and as the models hold them (radians).
constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kTwoPi = 6.283185307179586;

// The model's adapter as its own class.
template <class A, class M> A* AdapterOf(const std::unique_ptr<M>& model) {
    return dynamic_cast<A*>(model->GetAdapter());
}

class FeatureDialogTest : public UiPartTest {
protected:
    // Shows the dialog with the script working it; answers DoModal's result.
    INT_PTR Run(CDialog& dialog, std::function<void(HWND)> script) {
        ui.QueueDialogScript([this, script](HWND hwnd) {
            dialog_ = hwnd;
            script(hwnd);
        });
        nrResourceGuard guard;
        return dialog.DoModal();
    }
    HWND Control(int id) const { return KvUiUser::FindControl(dialog_, id); }
    CWnd* Wnd(int id) const { return CWnd::FromHandle(Control(id)); }
    CString Text(int id) const {
        CString text;
        if (CWnd* wnd = Wnd(id)) wnd->GetWindowText(text);
        return text;
    }
    CString Title() const {
        CString text;
        CWnd::FromHandle(dialog_)->GetWindowText(text);
        return text;
    }
    bool Shown(int id) const { return Wnd(id) && Wnd(id)->IsWindowVisible(); }
    bool Enabled(int id) const { return Wnd(id) && Wnd(id)->IsWindowEnabled(); }
    int Selected(int id) const { return static_cast<CComboBox*>(Wnd(id))->GetCurSel(); }
    CString Entry(int id, int index) const {
        CString text;
        static_cast<CComboBox*>(Wnd(id))->GetLBText(index, text);
        return text;
    }
    // Types into an edit and moves the focus on, so that it validates.
    void Enter(int id, const wchar_t* text) {
        KvUiUser::TypeText(Control(id), text);
        KvUiUser::Focus(Control(IDCANCEL));
    }
    std::wstring LastMessage() const {
        return ui.MessageBoxes().empty() ? std::wstring() : ui.MessageBoxes().back().request.text;
    }

    HWND dialog_ = nullptr;
};
