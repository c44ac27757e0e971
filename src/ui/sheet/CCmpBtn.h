// CCmpBtn: the small compare-mode button of a grid cell or list row; a click cycles its
// mode (1, 3, 2, 1) with the caption of the new mode.
#pragma once

#include "mfc/kvmfc.h"

class CCmpBtn : public CButton {
public:
    // Creates the window over `rect` with the caption of its current mode.
    BOOL CreateOver(const RECT& rect, CWnd* parent);

    int m_compareMode = 2;

protected:
    void OnClicked();

    DECLARE_MESSAGE_MAP()
};
