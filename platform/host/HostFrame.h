// The host's main frame: the menu bar of its main window, which add-ins extend with
// their own menus and items. An item names two exported functions of an add-in as
// "module@function" texts: the command the host calls when the item is chosen and
// the state function (1 enabled, 0 grey) it asks before showing the item. Menu paths
// name their levels innermost first, separated by '@' ("Find@Quonix": the item Find
// in the top-level menu Quonix). The frame is queried from the application.
#pragma once

#include "host/HostCommon.h"

struct IKvFrame : IDispatch {
    // A menu named by the first level of path, made at position (-1: last) of the
    // menu its other levels name (the menu bar for a one-level path). done is 0 when
    // the parent does not exist or the menu exists already.
    virtual HRESULT AddMenu(LONG docType, BSTR path, LONG position, VARIANT_BOOL* done) = 0;
    // An item named by the first level of path in the menu its other levels name.
    // id: the item's command id, -1 when the menu does not exist.
    virtual HRESULT AddMenuItem(LONG docType, BSTR path, LONG position, BSTR callback, BSTR stateCallback,
                                BSTR hint, LONG* id) = 0;
};
KV_HOST_IID(IKvFrame, 0x0300);
