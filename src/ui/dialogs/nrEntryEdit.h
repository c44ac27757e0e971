// nrEntryEdit: how an entry ends in the unit edits (nrEdit) and the plain number edit
// (nrQOXEdit). Leaving the field or pressing Return after the text changed validates
// it; a refused entry shows the edit's range message and takes the focus back, and a
// Return that was refused goes no further (the dialog's default button does not run).
// Each edit keeps as hooks what is its own: its validation, the message box its range
// message goes to, and what follows an accepted or a refused focus loss.
// nrEntrySpinCtrl is the spin control paired with such an edit: a move of 0 or less
// steps its buddy up, a positive one down.
#pragma once

#include "mfc/kvmfc.h"

class nrEntryEdit : public CEdit {
public:
    // Reads the window text and stores it when valid; the window shows the stored value after.
    virtual bool Validate() = 0;
    virtual void Spin(bool up) = 0;
    void SpinUp() { Spin(true); }
    void SpinDown() { Spin(false); }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // The range message of a refused entry.
    virtual void ShowRefusal() = 0;
    // After a focus loss, the modified flag cleared: the entry was taken.
    virtual void OnFocusLossAccepted() {}
    // After a refused focus loss, the focus back on the edit.
    virtual void OnFocusLossRefused() {}
    void OnKillFocus();

    DECLARE_MESSAGE_MAP()
};

class nrEntrySpinCtrl : public CSpinButtonCtrl {
protected:
    void OnDeltaPos(NMHDR* header, LRESULT* result);

    nrEntryEdit* m_buddy = nullptr; // not owned

    DECLARE_MESSAGE_MAP()
};
