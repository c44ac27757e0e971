// The tree control over its window record.
#include "mfc/CTreeCtrl.h"

#include "mfc/KvWndState.h"
#include "win/kvwin.h"

#include <algorithm>
#include <cwchar>

// Keeps the tree's items in the window's record, not in the control object: State finds the record
// and Node turns an item handle into its node. The nodes are owned by treeNodes, while treeRoots
// and each node's children hold only handles in sibling order, so inserting and deleting must keep
// both sides in step. Selection and label editing notify the parent, whose handler may destroy the
// window or the item, so record and node are looked up again before further use.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
KvWndState* State(const CWnd* wnd) {
    return wnd ? KvWndFind(wnd->m_hWnd) : nullptr;
}

// A linear search by handle, so a deleted handle or one from another tree gives null. The pointer
// stays good until that node is erased, because treeNodes holds each node through its own
// allocation.
KvTreeNode* Node(const KvWndState* s, HTREEITEM item) {
    if (!s || !item) return nullptr;
    for (auto& n : s->treeNodes) {
        if (n->handle == item) return n.get();
    }
    return nullptr;
}

// Gives the ordered list in which the children of parent stand; null and TVI_ROOT both mean the
// top level. An unknown parent gives null. s itself must not be null.
std::vector<HTREEITEM>* Siblings(KvWndState* s, HTREEITEM parent) {
    if (!parent || parent == TVI_ROOT) return &s->treeRoots;
    KvTreeNode* p = Node(s, parent);
    return p ? &p->children : nullptr;
}

// One counter serves all trees and is never set back, so an old handle does not come to name a
// newer item. It is raised by 4 before use: the first handle is 0x40004.
UINT_PTR nextTreeItem = 0x40000;

// Puts children before their parent, so item itself comes last. It only gathers handles, since
// erasing a node would destroy the children list being walked.
void CollectSubtree(KvWndState* s, HTREEITEM item, std::vector<HTREEITEM>& out) {
    KvTreeNode* n = Node(s, item);
    if (!n) return;
    for (HTREEITEM c : n->children)
        CollectSubtree(s, c, out);
    out.push_back(item);
}

// Fills the item part of a notification; without a node every field stays zero, which is how an
// empty selection is reported. The text is left out, and label editing sets pszText itself.
TVITEM Describe(const KvTreeNode* n) {
    TVITEM item{};
    if (!n) return item;
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    item.hItem = n->handle;
    item.state = n->state;
    item.lParam = static_cast<LPARAM>(n->data);
    return item;
}
} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TREEVIEW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

// The other overloads end here. An hParent unknown to this tree fails with null, but an unknown
// hInsertAfter does not: the item then goes to the end.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert) {
    KvWndState* s = State(this);
    if (!s || !insert) return nullptr;
    std::vector<HTREEITEM>* list = Siblings(s, insert->hParent);
    if (!list) return nullptr;
    auto node = std::make_unique<KvTreeNode>();
    nextTreeItem += 4;
    node->handle = reinterpret_cast<HTREEITEM>(nextTreeItem);
    // Top-level nodes store a null parent, so GetParentItem answers null for them and not
    // TVI_ROOT.
    node->parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
    const TVITEM& item = insert->item;
    if (item.mask & TVIF_TEXT) node->text = item.pszText ? item.pszText : L"";
    if (item.mask & TVIF_IMAGE) node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) node->data = static_cast<DWORD_PTR>(item.lParam);
    if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask;
    // The state image number sits in bits 12 to 15, and 1u << 12 is 0x1000, unchecked. An image
    // given by the caller is kept, so 0x2000 in both state and stateMask inserts a checked item.
    if ((s->style & TVS_CHECKBOXES) && !(node->state & TVIS_STATEIMAGEMASK)) node->state |= 1u << 12;
    auto at = list->end();
    if (insert->hInsertAfter == TVI_FIRST) {
        at = list->begin();
    } else if (insert->hInsertAfter == TVI_SORT) {
        // Stops at the first sibling whose text is greater, ignoring case: with Apple and Cherry
        // present, banana goes before Cherry. A new item lands after equal texts. The result is in
        // order only if the siblings were sorted before.
        at = std::find_if(list->begin(), list->end(), [&](HTREEITEM h) {
            return _wcsicmp(Node(s, h)->text.c_str(), node->text.c_str()) > 0;
        });
    } else if (insert->hInsertAfter != TVI_LAST) {
        auto it = std::find(list->begin(), list->end(), insert->hInsertAfter);
        if (it != list->end()) at = it + 1;
    }
    HTREEITEM handle = node->handle;
    list->insert(at, handle);
    s->treeNodes.push_back(std::move(node));
    return handle;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    // Null counts like TVI_ROOT here and empties the whole tree, so check a handle from a failed
    // lookup before passing it on.
    if (item == TVI_ROOT || !item) return DeleteAllItems();
    KvTreeNode* n = Node(s, item);
    if (!n) return FALSE;
    if (std::vector<HTREEITEM>* list = Siblings(s, n->parent ? n->parent : TVI_ROOT))
        list->erase(std::remove(list->begin(), list->end(), item), list->end());
    std::vector<HTREEITEM> doomed;
    CollectSubtree(s, item, doomed);
    for (HTREEITEM h : doomed) {
        // A selection inside the deleted branch is dropped, with no notification, so that
        // treeSelection does not keep an erased handle.
        if (s->treeSelection == h) s->treeSelection = nullptr;
        auto& nodes = s->treeNodes;
        nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [h](auto& p) { return p->handle == h; }),
                    nodes.end());
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    s->treeNodes.clear();
    s->treeRoots.clear();
    s->treeSelection = nullptr;
    return TRUE;
}

UINT CTreeCtrl::GetCount() const {
    KvWndState* s = State(this);
    return s ? static_cast<UINT>(s->treeNodes.size()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    KvTreeNode* n = Node(State(this), item);
    return n ? CString(n->text.c_str()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    n->text = text ? text : L"";
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    KvTreeNode* n = Node(State(this), item);
    return n ? n->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    n->data = data;
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* info) const {
    KvTreeNode* n = info ? Node(State(this), info->hItem) : nullptr;
    if (!n) return FALSE;
    if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0) {
        // cchTextMax includes the terminating null: a text of 6 characters with cchTextMax 4
        // copies 3 and puts the null at index 3. The cut is not reported.
        const size_t k = std::min(n->text.size(), static_cast<size_t>(info->cchTextMax - 1));
        std::wmemcpy(info->pszText, n->text.c_str(), k);
        info->pszText[k] = 0;
    }
    if (info->mask & TVIF_IMAGE) info->iImage = n->image;
    if (info->mask & TVIF_SELECTEDIMAGE) info->iSelectedImage = n->selectedImage;
    if (info->mask & TVIF_PARAM) info->lParam = static_cast<LPARAM>(n->data);
    if (info->mask & TVIF_STATE) info->state = n->state & info->stateMask;
    if (info->mask & TVIF_CHILDREN) info->cChildren = n->children.empty() ? 0 : 1;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* info) {
    KvTreeNode* n = info ? Node(State(this), info->hItem) : nullptr;
    if (!n) return FALSE;
    if (info->mask & TVIF_TEXT) n->text = info->pszText ? info->pszText : L"";
    if (info->mask & TVIF_IMAGE) n->image = info->iImage;
    if (info->mask & TVIF_SELECTEDIMAGE) n->selectedImage = info->iSelectedImage;
    if (info->mask & TVIF_PARAM) n->data = static_cast<DWORD_PTR>(info->lParam);
    // Only bits in stateMask change: state 0x1020 with mask 0xF000 and new state 0x2000 becomes
    // 0x2020, so the check changes and the expanded bit stays.
    if (info->mask & TVIF_STATE) n->state = (n->state & ~info->stateMask) | (info->state & info->stateMask);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    KvTreeNode* n = Node(State(this), item);
    return n ? n->state & mask : 0;
}

// Writes the bits only: setting TVIS_SELECTED here does not move treeSelection, which is the work
// of KvSelectItem.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    n->state = (n->state & ~mask) | (state & mask);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    image = n->image;
    selectedImage = n->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    n->image = image;
    n->selectedImage = selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
    // A missing item has state 0 here and so counts as not checked.
    return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    return SetItemState(item, (check ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    KvWndState* s = State(this);
    return s && !s->treeRoots.empty() ? s->treeRoots.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    KvWndState* s = State(this);
    if (!item || item == TVI_ROOT) return GetRootItem();
    KvTreeNode* n = Node(s, item);
    return n && !n->children.empty() ? n->children.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    KvWndState* s = State(this);
    KvTreeNode* n = Node(s, item);
    if (!n) return nullptr;
    // The list is used without a null check: a parent exists as long as its children do, because
    // DeleteItem removes the whole branch.
    std::vector<HTREEITEM>* list = Siblings(s, n->parent ? n->parent : TVI_ROOT);
    auto it = std::find(list->begin(), list->end(), item);
    return it != list->end() && it + 1 != list->end() ? *(it + 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    KvWndState* s = State(this);
    KvTreeNode* n = Node(s, item);
    if (!n) return nullptr;
    std::vector<HTREEITEM>* list = Siblings(s, n->parent ? n->parent : TVI_ROOT);
    auto it = std::find(list->begin(), list->end(), item);
    return it != list->end() && it != list->begin() ? *(it - 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    KvTreeNode* n = Node(State(this), item);
    return n ? n->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    switch (code) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(item);
    case TVGN_PARENT:
        return GetParentItem(item);
    case TVGN_CHILD:
        return GetChildItem(item);
    case TVGN_CARET:
        return GetSelectedItem();
    default:
        return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    KvTreeNode* n = Node(State(this), item);
    return n && !n->children.empty() ? TRUE : FALSE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    KvWndState* s = State(this);
    return s ? s->treeSelection : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    return KvSelectItem(item, TVC_UNKNOWN);
}

// Asks the parent first with TVN_SELCHANGING, and a nonzero answer leaves the selection alone. A
// null item clears the selection. Choosing the item already selected succeeds with no
// notification.
BOOL CTreeCtrl::KvSelectItem(HTREEITEM item, UINT action) {
    KvWndState* s = State(this);
    if (!s || (item && !Node(s, item))) return FALSE;
    if (s->treeSelection == item) return TRUE;
    HWND hwnd = m_hWnd;
    NMTREEVIEW nm{};
    nm.action = action;
    nm.itemOld = Describe(Node(s, s->treeSelection));
    nm.itemNew = Describe(Node(s, item));
    nm.hdr.code = TVN_SELCHANGING;
    if (KvNotifyParent(hwnd, &nm.hdr)) return FALSE;
    // The handler may have destroyed the window or deleted the item, so both are checked again,
    // through the saved hwnd because this object may be gone too.
    if (!(s = KvWndFind(hwnd)) || (item && !Node(s, item))) return FALSE;
    if (KvTreeNode* old = Node(s, s->treeSelection)) old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    s->treeSelection = item;
    if (KvTreeNode* n = Node(s, item)) n->state |= TVIS_SELECTED;
    nm.hdr.code = TVN_SELCHANGED;
    KvNotifyParent(hwnd, &nm.hdr);
    return TRUE;
}

// Changes only the node's state bit and sends no notification. TVE_TOGGLE flips the bit; a code
// other than TVE_EXPAND and TVE_TOGGLE collapses.
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    KvTreeNode* n = Node(State(this), item);
    if (!n) return FALSE;
    const bool expanded = (n->state & TVIS_EXPANDED) != 0;
    const bool want = code == TVE_EXPAND || (code == TVE_TOGGLE && !expanded);
    if (want)
        n->state |= TVIS_EXPANDED;
    else
        n->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
    KvWndState* s = State(this);
    KvTreeNode* n = Node(s, item);
    if (!n) return FALSE;
    // Expands each ancestor but not the item itself; the walk ends at a top-level node, whose null
    // parent makes Node return null.
    for (KvTreeNode* p = Node(s, n->parent); p; p = Node(s, p->parent))
        p->state |= TVIS_EXPANDED;
    return TRUE;
}

// Cancels any earlier edit, lets the parent refuse by a nonzero answer to TVN_BEGINLABELEDIT, and
// then opens an edit window as a child of the tree.
CEdit* CTreeCtrl::EditLabel(HTREEITEM item) {
    KvWndState* s = State(this);
    KvTreeNode* n = Node(s, item);
    if (!n) return nullptr;
    HWND hwnd = m_hWnd;
    if (s->editLabel) KvEndEditLabel(TRUE);
    if (!(s = KvWndFind(hwnd)) || !(n = Node(s, item))) return nullptr;
    NMTVDISPINFO info{};
    info.hdr.code = TVN_BEGINLABELEDIT;
    info.item = Describe(n);
    info.item.pszText = const_cast<LPWSTR>(n->text.c_str());
    if (KvNotifyParent(hwnd, &info.hdr)) return nullptr;
    if (!(s = KvWndFind(hwnd)) || !(n = Node(s, item))) return nullptr;
    HWND edit = CreateWindowExW(0, WC_EDIT, n->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 100, 16,
                                hwnd, 1, nullptr, nullptr);
    if (!(s = KvWndFind(hwnd))) return nullptr;
    s->editLabel = edit;
    // The record's userData remembers the edited item until KvEndEditLabel takes it back and
    // resets it to 0.
    s->userData = reinterpret_cast<LONG_PTR>(item);
    ::SetFocus(edit);
    return static_cast<CEdit*>(CWnd::FromHandle(edit));
}

CEdit* CTreeCtrl::GetEditControl() const {
    KvWndState* s = State(this);
    return s ? static_cast<CEdit*>(CWnd::FromHandle(s->editLabel)) : nullptr;
}

BOOL CTreeCtrl::KvEndEditLabel(BOOL cancel) {
    KvWndState* s = State(this);
    if (!s || !s->editLabel) return FALSE;
    HWND hwnd = m_hWnd;
    // Both fields are emptied before anything is sent, so a nested call made while the editor
    // closes finds no editor and returns FALSE.
    HWND edit = std::exchange(s->editLabel, nullptr);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(std::exchange(s->userData, 0));
    std::wstring text;
    if (KvWndState* e = KvWndFind(edit)) text = e->text;
    NMTVDISPINFO info{};
    info.hdr.code = TVN_ENDLABELEDIT;
    info.item = Describe(Node(s, item));
    // Describe gives zeros if the item was deleted during the edit; the parent is still told which
    // handle it was.
    info.item.hItem = item;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = cancel ? nullptr : &text[0];
    const LRESULT accepted = KvNotifyParent(hwnd, &info.hdr);
    ::DestroyWindow(edit);
    if (!(s = KvWndFind(hwnd))) return FALSE;
    if (!cancel && accepted) {
        if (KvTreeNode* n = Node(s, item)) n->text = text.c_str();
    }
    // TRUE means the editor was closed, not that the new text was accepted.
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
    KvWndState* s = State(this);
    // kind indexes imageLists directly, so values outside 0 to 2 are refused.
    if (!s || kind < 0 || kind > 2) return nullptr;
    return CImageList::FromHandle(std::exchange(s->imageLists[kind], list ? list->m_hImageList : nullptr));
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
    KvWndState* s = State(this);
    return s && kind >= 0 && kind <= 2 ? CImageList::FromHandle(s->imageLists[kind]) : nullptr;
}
