// ListPartTest with the list's dialogs worked through the UI driver: a script queued
// for the next modal dialog, which it ends (OK unless it says otherwise).
//
//   Answer([&](Dialog& d) { d.Choose(385, 6); });
//   EXPECT_EQ(list.ReadFindPage(1), 1);
#pragma once

#include "mfc/KvUiUser.h"
#include "support/ListPartTest.h"

#include <functional>

class ListDialogTest : public ListPartTest {
protected:
    struct Dialog {
        HWND hwnd;
        int result = IDOK;
        HWND Control(int id) const { return KvUiUser::FindControl(hwnd, id); }
        void Choose(int combo, int index) const { KvUiUser::SelectComboItem(Control(combo), index); }
        void Click(int id) const { KvUiUser::Click(Control(id)); }
        void Check(int id, bool checked) const { KvUiUser::SetCheck(Control(id), checked); }
        // Types into an edit and moves the focus on, so that it validates.
        void Enter(int id, const wchar_t* text) const {
            KvUiUser::TypeText(Control(id), text);
            KvUiUser::Focus(Control(IDCANCEL));
        }
    };
    void Answer(std::function<void(Dialog&)> script) {
        ui.QueueDialogScript([script](HWND hwnd) {
            Dialog d{hwnd};
            if (script) script(d);
            KvUiUser::EndDialog(hwnd, d.result);
        });
    }
};
