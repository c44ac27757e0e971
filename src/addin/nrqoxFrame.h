// The menu builder: places the add-in's four commands as items of the host's menus,
// naming for each item the exported command and state functions the host calls
// ("QuonixKvu@FindFeatures"). nrfckvFrame talks to the host's frame interface;
// nrqoxFrame adds the add-in's submenu (string 2865) at the position of the host's
// menu titled string 2853 (position 6 when there is none). Nothing in the add-in
// creates a builder: the host binds the exports by name from its own configuration.
#pragma once

#include "mfc/kvmfc.h"

#include <string>

class CKvApp;

// "module@function" for the host's callback of an export of this module.
std::string MakeCallbackName(CKvApp* app, const char* function);

class nrfckvFrame {
public:
    explicit nrfckvFrame(CKvApp* owner) : m_owner(owner) {}
    virtual ~nrfckvFrame() = default;

    // Adds an item to the menu `path` names (innermost level first); false when the
    // host has no frame or no such menu.
    virtual bool AddMenuItem(int docType, const CString& path, int position, const char* command,
                             const char* state, const CString& hint);
    virtual bool IsAvailable() { return true; }

    // A menu titled `text` at `position` of the menu `path` names ("" the menu bar);
    // nothing when that menu exists already.
    bool AddMenu(int docType, const CString& path, const CString& text, int position);
    // Whether every level of the path exists in the main window's menus.
    bool MenuPathExists(const CString& path);
    // Position of the item titled `text` among the menu's items with text; -1 if none.
    static int FindMenuPosition(CMenu* menu, const CString& text);
    // Asks the main window's MDI client to tile its windows.
    void TileWindows(UINT flags);

protected:
    CKvApp* m_owner;
    bool m_menusAdded = false;
    bool m_toolbarAdded = false;
    bool m_thirdFlag = false;
};

class nrqoxFrame : public nrfckvFrame {
public:
    using nrfckvFrame::nrfckvFrame;

    // False when done already; else the four commands (the toolbar: Find only).
    bool AddMenus(bool enable);
    bool AddToolbar(bool enable);
    bool IsAvailable() override { return true; }
    bool AddMenuItems(int docType, bool find, bool modify, bool suppress, bool simplify);
};
