// The Simplify page's configuration tree: filled from the host below the active
// configuration, its labels rename configurations, its selection refreshes the
// status column, and check 182 decides whether it is used at all.
#include "ui/sheet/CSimplifyPage.h"

#include "addin/CKvModelDocExPtr.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"

#include <algorithm>
#include <vector>

// The key that starts a label edit; the platform's key list stops at F1.
#ifndef VK_F2
#define VK_F2 0x71
#endif

namespace {

// Deeper than any configuration tree a host keeps; stops a cycle of parent names.
const int kMaxTreeDepth = 64;

// The document's configuration manager with a reference for the caller; null without
// the extended interface.
IKvConfigurationManager* ConfigurationManager(CKvModelDoc* document) {
    if (!document || !document->GetModelDoc()) return nullptr;
    CKvModelDocExPtr docEx(document->GetModelDoc());
    IKvConfigurationManager* manager = nullptr;
    if (!docEx.Get() || FAILED(docEx.Get()->GetConfigurationManager(&manager))) return nullptr;
    return manager;
}

CString ConfigurationName(IKvConfiguration* configuration) {
    BSTR name = nullptr;
    CString text;
    if (SUCCEEDED(configuration->GetName(&name)) && name) text = name;
    SysFreeString(name);
    return text;
}

} // namespace

bool CSimplifyPage::IsAcceptableConfigurationName(CKvModelDoc* document, const CString& name) {
    // Expects a trimmed name: both callers trim first, so a name of blanks arrives empty and is
    // refused, while untrimmed blanks would pass the test for emptiness. "A@B" and "A/B" are
    // refused before the document is asked.
    return document && !name.IsEmpty() && name.Find(L'@') < 0 && name.Find(L'/') < 0 &&
           !document->HasConfiguration(name);
}

IKvConfiguration* CSimplifyPage::FindHostConfiguration(CKvModelDoc* document, const CString& name) {
    IKvConfigurationManager* manager = ConfigurationManager(document);
    if (!manager) return nullptr;
    BSTR hostName = SysAllocString(name);
    IKvConfiguration* configuration = nullptr;
    if (FAILED(manager->GetConfigurationByName(hostName, &configuration))) configuration = nullptr;
    SysFreeString(hostName);
    manager->Release();
    return configuration;
}

bool CSimplifyPage::RenameHostConfiguration(CKvModelDoc* document, const CString& name, const CString& newName) {
    IKvConfigurationManager* manager = ConfigurationManager(document);
    if (!manager) return false;
    BSTR oldText = SysAllocString(name), newText = SysAllocString(newName);
    VARIANT_BOOL done = 0;
    const HRESULT hr = manager->RenameConfiguration(oldText, newText, &done);
    SysFreeString(oldText);
    SysFreeString(newText);
    manager->Release();
    // The call can succeed while the host declines, so both the result code and the flag have to
    // agree.
    return SUCCEEDED(hr) && done;
}

void CSimplifyPage::InsertChildConfigurations(IKvConfiguration* configuration, HTREEITEM item, int depth) {
    LONG count = 0;
    // The root's children are inserted at depth 0 and the last possible level at depth 63; a call
    // with 64 returns at once.
    if (depth >= kMaxTreeDepth || FAILED(configuration->GetChildCount(&count)) || count < 1) return;
    std::vector<IKvConfiguration*> children(std::size_t(count), nullptr);
    LONG filled = 0;
    if (FAILED(configuration->GetChildren(count, children.data(), &filled))) filled = 0;
    // The vector holds count entries, so a larger filled must not drive the loop past its end.
    filled = std::min(filled, count);
    for (LONG i = 0; i < filled; ++i) {
        IKvConfiguration* child = children[std::size_t(i)];
        if (!child) continue;
        const HTREEITEM childItem = m_configurationTree.InsertItem(ConfigurationName(child), item);
        // A child whose item could not be made is left out with its whole subtree. Its reference
        // is released after the recursion has used it.
        if (childItem) InsertChildConfigurations(child, childItem, depth + 1);
        child->Release();
    }
}

void CSimplifyPage::FillConfigurationTree() {
    m_configurationTree.DeleteAllItems();
    // DeleteAllItems makes the old item handles invalid, so the remembered one is dropped with
    // them.
    m_rememberedItem = nullptr;
    CMyPropertySheet* sheet = Sheet();
    m_documentHandler = nullptr;
    if (sheet)
        m_documentHandler = sheet->m_assemblyMode ? static_cast<CKvModelDoc*>(sheet->m_assemblyHandler)
                                                  : static_cast<CKvModelDoc*>(sheet->m_partHandler);
    if (!m_documentHandler) return;
    // Proposed before the extended interface is tested, so the name edit has a name even when the
    // tree stays empty.
    m_newConfigurationName = m_documentHandler->MakeUniqueConfigName(LoadResString(kNewConfigurationBase));
    CKvModelDocExPtr docEx(m_documentHandler->GetModelDoc());
    if (!docEx.Get()) return;
    m_rootConfigurationName = m_documentHandler->GetActiveConfigName();
    const HTREEITEM root = m_configurationTree.InsertItem(m_rootConfigurationName);
    // Selecting sends TVN_SELCHANGED, which refreshes the status column for the root; the root is
    // then remembered as the configuration the page works in.
    m_configurationTree.SelectItem(root);
    m_rememberedItem = root;
    if (IKvConfiguration* configuration = FindHostConfiguration(m_documentHandler, m_rootConfigurationName)) {
        InsertChildConfigurations(configuration, root, 0);
        configuration->Release();
    }
}

void CSimplifyPage::OnNewConfigurationCheck() {
    UpdateFromControls();
    if (!GetSafeHwnd()) return;
    const bool on = m_newConfiguration != 0;
    if (CWnd* label = GetDlgItem(719)) label->EnableWindow(on);
    if (CWnd* edit = GetDlgItem(159)) edit->EnableWindow(on);
    if (!on && m_rememberedItem) {
        m_configurationTree.SelectItem(m_rememberedItem);
        m_configurationTree.SetFocus();
    }
    // The remembered item is that of the configuration the page works in. If the user had selected
    // another item before checking 182, the column goes back to the remembered one; with the check
    // off, the selection was restored above, so nothing is refreshed twice.
    if (m_rememberedItem && m_rememberedItem != m_configurationTree.GetSelectedItem())
        UpdateResultList(m_configurationTree.GetItemText(m_rememberedItem));
    m_configurationTree.EnableWindow(!on);
}

void CSimplifyPage::OnTreeSelectionChanged(NMHDR* header, LRESULT* result) {
    const NMTREEVIEW* view = reinterpret_cast<const NMTREEVIEW*>(header);
    if (view && view->itemNew.hItem) UpdateResultList(m_configurationTree.GetItemText(view->itemNew.hItem));
    if (result) *result = 0;
}

void CSimplifyPage::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    const NMTVDISPINFO* info = reinterpret_cast<const NMTVDISPINFO*>(header);
    CString label;
    if (CEdit* edit = m_configurationTree.GetEditControl())
        edit->GetWindowText(label);
    else if (info && info->item.pszText)
        label = info->item.pszText;
    // This is the name RenameHostConfiguration later looks up, so it has to be the label as it
    // stood before typing.
    m_labelBeforeEdit = label;
    m_editing = true;
    if (result) *result = FALSE;
}

void CSimplifyPage::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    const NMTVDISPINFO* info = reinterpret_cast<const NMTVDISPINFO*>(header);
    // The item's text is set here when the host renamed; the tree never takes the
    // typed text itself.
    if (result) *result = FALSE;
    // Cleared ahead of each return, as PreTranslateMessage would otherwise go on taking Enter and
    // Escape for a finished edit.
    m_editing = false;
    // A cancelled edit (Escape) renames nothing.
    if (!info || !info->item.pszText) return;
    CString name(info->item.pszText);
    name.Trim(L" ");
    if (name == m_labelBeforeEdit || !m_documentHandler) return;
    const HTREEITEM item = info->item.hItem;
    // The host is asked only for an acceptable name, and the label changes after the host has
    // agreed, so a refused name does not stay in the tree. The stored root name follows when it
    // was the one renamed.
    if (IsAcceptableConfigurationName(m_documentHandler, name) &&
        RenameHostConfiguration(m_documentHandler, m_labelBeforeEdit, name)) {
        if (m_rootConfigurationName == m_labelBeforeEdit) m_rootConfigurationName = name;
        m_configurationTree.SetItemText(item, name);
        return;
    }
    {
        nrResourceGuard guard;
        AfxMessageBox(LoadResString(kBadConfigurationName), MB_ICONEXCLAMATION);
    }
    // Reopens the edit for another try, with the old label still in the item. The window is tested
    // again because the message box runs a message loop.
    if (GetSafeHwnd() && item) m_configurationTree.EditLabel(item);
}

BOOL CSimplifyPage::PreTranslateMessage(MSG* msg) {
    if (CPropertyPage::PreTranslateMessage(msg)) return TRUE;
    if (!msg || msg->message != WM_KEYDOWN || !m_configurationTree.GetSafeHwnd()) return FALSE;
    // During an edit the keys go to the edit control, whose handle is not the tree's; m_editing
    // lets those through.
    if (msg->hwnd != m_configurationTree.GetSafeHwnd() && !m_editing) return FALSE;
    switch (msg->wParam) {
    case VK_ESCAPE:
        // Without an edit, Escape and Enter are left unhandled here.
        if (!m_editing) return FALSE;
        m_configurationTree.KvEndEditLabel(TRUE);
        return TRUE;
    case VK_RETURN:
        if (!m_editing) return FALSE;
        m_configurationTree.KvEndEditLabel(FALSE);
        return TRUE;
    case VK_F2:
        // F2 counts as handled even when nothing is selected.
        if (HTREEITEM item = m_configurationTree.GetSelectedItem()) m_configurationTree.EditLabel(item);
        return TRUE;
    default:
        return FALSE;
    }
}
