// KvWndState: what a headless window is. Every window has one record, found by its
// handle; the C++ objects (CWnd, CEdit, ...) are thin views that keep the handle, so
// several objects may look at the same window (a temporary from FromHandle, then the
// object DDX_Control attaches) and control contents survive the change. Records are
// internal to the window layer.
#pragma once

#include "mfc/WindowTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CWnd;

struct KvTextItem {
    std::wstring text;
    DWORD_PTR data = 0;
    int image = -1;
    int height = 0; // owner-drawn items of variable height; 0: the box's item height
};

struct KvListColumn {
    std::wstring text;
    int format = 0;
    int width = 0;
    int image = -1;
};

struct KvListRow {
    std::vector<std::wstring> texts; // [0] the item, then sub-items
    std::vector<int> images;         // per sub-item, -1 none
    LPARAM data = 0;
    UINT state = 0;
    int image = -1;
    int indent = 0;
};

// A list control's rows by first text folded to lower case, each with its row
// indexes ascending. Kept up to date while rows are appended or the last one goes;
// any other change of the rows or of a first text drops it, and the next search by
// text builds it again.
struct KvListTextIndex {
    bool valid = false;
    std::unordered_map<std::wstring, std::vector<int>> rows;
};

struct KvTreeNode {
    HTREEITEM handle = nullptr;
    HTREEITEM parent = nullptr;
    std::wstring text;
    int image = -1;
    int selectedImage = -1;
    UINT state = 0;
    DWORD_PTR data = 0;
    std::vector<HTREEITEM> children;
};

struct KvWndState {
    HWND hwnd = nullptr;
    std::wstring className;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children; // creation order, which is also the tab order
    RECT rect{0, 0, 0, 0};      // in the parent's client coordinates (screen for top-level)
    HFONT font = nullptr;
    HRGN region = nullptr;
    LONG_PTR userData = 0;
    WNDPROC proc = nullptr;
    CWnd* object = nullptr;          // the attached object, if any
    std::unique_ptr<CWnd> temporary; // FromHandle's object for a window without one
    bool destroying = false;
    int redrawCount = 0;     // invalidations, for observers of repaints
    bool needsPaint = false; // invalidated since the last WM_PAINT
    // The line segments drawn into the window since it was last invalidated.
    std::vector<std::pair<POINT, POINT>> drawnLines;

    // Dialogs.
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    UINT templateId = 0;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;

    // Buttons.
    int check = BST_UNCHECKED;
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;

    // Edits.
    bool modified = false;
    int textLimit = 0;
    int selStart = 0;
    int selEnd = 0;
    bool readOnly = false;

    // List boxes, combo boxes, tab controls, status bar parts.
    std::vector<KvTextItem> items;
    int curSel = -1;
    std::vector<int> multiSel;
    int droppedWidth = 0;
    int horizontalExtent = 0;
    bool droppedState = false;
    int itemHeight = 16;
    int selectionHeight = 18; // a combo box's selection field
    int topIndex = 0;

    // Spin buttons and progress bars.
    int rangeLower = 0;
    int rangeUpper = 100;
    int pos = 0;
    int step = 10;
    HWND buddy = nullptr;
    int base = 10;

    // Status bars: right edges of the parts (-1 reaches the window's edge).
    std::vector<int> parts;

    // List controls and header controls.
    std::vector<KvListColumn> columns;
    std::vector<int> columnOrder;
    std::vector<KvListRow> rows;
    KvListTextIndex rowIndex;
    DWORD listExStyle = 0;
    HWND header = nullptr;
    HWND dropList = nullptr; // a combo box's drop-down list (class "ComboLBox", owned by the combo)
    HIMAGELIST imageLists[3] = {nullptr, nullptr, nullptr};
    HWND editLabel = nullptr;
    int editLabelItem = -1;
    int hotItem = -1;
    int selectionMark = -1;
    POINT scroll{0, 0};

    // Tree controls.
    std::vector<std::unique_ptr<KvTreeNode>> treeNodes;
    std::vector<HTREEITEM> treeRoots;
    HTREEITEM treeSelection = nullptr;

    // Tool tips: tool window and text.
    std::vector<std::pair<HWND, std::wstring>> tools;
    bool tipActive = true;
};

// The record of a live window; null for a null, unknown or destroyed handle.
KvWndState* KvWndFind(HWND hwnd);
// Every live top-level window (no parent), in creation order.
std::vector<HWND> KvWndTopLevel();
// The number of live windows, for leak checks in tests.
size_t KvWndLiveCount();
