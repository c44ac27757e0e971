// Dialogs from templates, modal runs through the UI driver, file and folder dialogs.
#include "mfc/CDialog.h"

#include "mfc/AfxResources.h"
#include "mfc/Controls.h"
#include "mfc/KvWndState.h"
#include "win/UiDriver.h"
#include "win/kvwin.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {
// The entries a template gives a combo box or list box.
void AddTemplateItems(HWND control, const KvDialogControl& c) {
    if (!c.items || !c.itemCount || !c.className) return;
    CWnd* wnd = CWnd::FromHandle(control);
    for (std::size_t i = 0; i < c.itemCount; ++i) {
        if (_wcsicmp(c.className, WC_COMBOBOX) == 0)
            static_cast<CComboBox*>(wnd)->AddString(c.items[i]);
        else if (_wcsicmp(c.className, WC_LISTBOX) == 0)
            static_cast<CListBox*>(wnd)->AddString(c.items[i]);
    }
}
} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // The window goes while the object is still a dialog.
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

BOOL CDialog::KvCreateFromTemplate(const KvDialogTemplate& tmpl, HWND parent, bool asChild) {
    DWORD style = tmpl.style;
    if (asChild)
        style = (style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD;
    if (!CreateEx(tmpl.exStyle, WC_DIALOG, tmpl.caption ? tmpl.caption : L"",
                  style & ~static_cast<DWORD>(WS_VISIBLE), tmpl.x, tmpl.y, tmpl.cx, tmpl.cy, parent, 0))
        return FALSE;
    HWND self = m_hWnd;
    KvWndFind(self)->templateId = tmpl.id;
    m_kvTemplateFont.DeleteObject();
    if (tmpl.fontName && tmpl.fontSize) m_kvTemplateFont.CreatePointFont(tmpl.fontSize * 10, tmpl.fontName);
    HFONT font = m_kvTemplateFont.m_hObject ? static_cast<HFONT>(m_kvTemplateFont.m_hObject)
                                            : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageW(self, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const KvDialogControl& c = tmpl.controls[i];
        HWND control = ::CreateWindowExW(c.exStyle, c.className, c.text, c.style | WS_CHILD, c.x, c.y, c.cx,
                                         c.cy, self, c.id, nullptr, nullptr);
        if (!IsWindow(self)) return FALSE;
        if (!control) continue;
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        AddTemplateItems(control, c);
    }
    const LRESULT focusDefault = ::SendMessageW(self, WM_INITDIALOG, 0, 0);
    if (!IsWindow(self)) return FALSE;
    if (focusDefault) {
        for (HWND child : KvWndFind(self)->children) {
            KvWndState* c = KvWndFind(child);
            if (c && (c->style & WS_TABSTOP) && !(c->style & WS_DISABLED)) {
                ::SetFocus(child);
                break;
            }
        }
    }
    if (IsWindow(self) && (tmpl.style & WS_VISIBLE) && !KvIsEnded()) ::ShowWindow(self, SW_SHOW);
    return IsWindow(self) ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    if (!m_nIDHelp) m_nIDHelp = templateId;
    m_pParentWnd = parent;
    const KvDialogTemplate* tmpl = KvFindModuleDialogTemplate(AfxGetResourceHandle(), templateId);
    if (!tmpl) return FALSE;
    return KvCreateFromTemplate(*tmpl, parent ? parent->m_hWnd : nullptr, (tmpl->style & WS_CHILD) != 0);
}

KvModalOwnerScope::KvModalOwnerScope(CWnd* preferred) {
    CWnd* parent = preferred ? preferred : AfxGetMainWnd();
    owner_ = parent ? parent->m_hWnd : nullptr;
    reenable_ = owner_ && ::IsWindowEnabled(owner_);
    if (reenable_) ::EnableWindow(owner_, FALSE);
}

KvModalOwnerScope::~KvModalOwnerScope() {
    if (reenable_ && IsWindow(owner_)) ::EnableWindow(owner_, TRUE);
}

INT_PTR KvRunModalWindow(HWND window, UINT templateId) {
    KvDispatchPendingMessages();
    if (IsWindow(window) && !KvWndFind(window)->dialogEnded) {
        if (KvUiDriver* driver = KvGetUiDriver()) {
            KvModalDialogRequest request;
            request.dialog = window;
            request.templateId = templateId;
            request.caption = KvWndFind(window)->text;
            driver->OnModalDialog(request);
        }
        KvDispatchPendingMessages();
    }
    if (KvWndState* s = KvWndFind(window); s && !s->dialogEnded) {
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        // A window that refuses to be cancelled is still closed: nobody else can.
        if (KvWndFind(window) && !KvWndFind(window)->dialogEnded) KvEndModalWindow(window, IDCANCEL);
    }
    KvWndState* s = KvWndFind(window);
    const INT_PTR result = s ? s->dialogResult : IDCANCEL;
    if (s) ::DestroyWindow(window);
    return result;
}

void KvEndModalWindow(HWND window, INT_PTR result) {
    KvWndState* s = KvWndFind(window);
    if (!s) return;
    s->dialogEnded = true;
    s->dialogResult = result;
    ::ShowWindow(window, SW_HIDE);
}

INT_PTR CDialog::DoModal() {
    const KvDialogTemplate* tmpl = KvFindModuleDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
    if (!tmpl || m_hWnd) return -1;
    KvModalOwnerScope owner(m_pParentWnd);
    KvDialogTemplate popup = *tmpl;
    popup.style = (popup.style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_VISIBLE;
    if (!KvCreateFromTemplate(popup, owner.Owner(), false)) return -1;
    return KvRunModalWindow(m_hWnd, tmpl->id);
}

void CDialog::EndDialog(int result) {
    KvEndModalWindow(m_hWnd, result);
}

BOOL CDialog::KvIsEnded() const {
    KvWndState* s = KvWndFind(m_hWnd);
    return s && s->dialogEnded ? TRUE : FALSE;
}

INT_PTR CDialog::KvGetResult() const {
    KvWndState* s = KvWndFind(m_hWnd);
    return s ? s->dialogResult : 0;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // The dialog keys of a top-level dialog; a child dialog (a page) leaves them to the
    // window around it.
    if (!msg || msg->message != WM_KEYDOWN || !m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
    switch (msg->wParam) {
    case VK_RETURN: {
        HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(LOWORD(GetDefID())));
        for (HWND child : KvWndFind(m_hWnd)->children) {
            KvWndState* c = KvWndFind(child);
            if (c && _wcsicmp(c->className.c_str(), WC_BUTTON) == 0 &&
                (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                button = child;
        }
        if (button && !::IsWindowEnabled(button)) return TRUE;
        const UINT id = button ? static_cast<UINT>(::GetDlgCtrlID(button)) : LOWORD(GetDefID());
        ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_ESCAPE: {
        HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (cancel && !::IsWindowEnabled(cancel)) return TRUE;
        ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(cancel));
        return TRUE;
    }
    case VK_TAB:
        NextDlgCtrl();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::MapDialogRect(LPRECT) const {}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) control->SetFocus();
}

void CDialog::NextDlgCtrl() const {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s || s->children.empty()) return;
    auto& c = s->children;
    auto it = std::find(c.begin(), c.end(), ::GetFocus());
    const size_t start = it == c.end() ? c.size() - 1 : static_cast<size_t>(it - c.begin());
    for (size_t k = 1; k <= c.size(); ++k) {
        KvWndState* w = KvWndFind(c[(start + k) % c.size()]);
        if (w && (w->style & WS_TABSTOP) && !(w->style & WS_DISABLED)) {
            ::SetFocus(w->hwnd);
            return;
        }
    }
}

void CDialog::PrevDlgCtrl() const {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s || s->children.empty()) return;
    auto& c = s->children;
    auto it = std::find(c.begin(), c.end(), ::GetFocus());
    const size_t start = it == c.end() ? 0 : static_cast<size_t>(it - c.begin());
    for (size_t k = 1; k <= c.size(); ++k) {
        KvWndState* w = KvWndFind(c[(start + c.size() - k) % c.size()]);
        if (w && (w->style & WS_TABSTOP) && !(w->style & WS_DISABLED)) {
            ::SetFocus(w->hwnd);
            return;
        }
    }
}

void CDialog::SetDefID(UINT id) {
    m_nDefId = id;
}
DWORD CDialog::GetDefID() const {
    return 0x534B0000u | m_nDefId;
} // DC_HASDEFID in the high word

// --- File and folder dialogs ---

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : open_(openFileDialog), defaultExt_(defaultExt ? defaultExt : L""), fileName_(fileName ? fileName : L""),
      filter_(filter ? filter : L"") {
    m_pParentWnd = parent;
    m_ofn.Flags = flags;
    m_ofn.lpstrTitle = nullptr;
    m_ofn.lpstrInitialDir = nullptr;
}

INT_PTR CFileDialog::DoModal() {
    KvFileDialogRequest request;
    request.open = open_ != FALSE;
    request.owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
    request.defaultExtension = defaultExt_.GetString();
    request.fileName = fileName_.GetString();
    request.filter = filter_.GetString();
    request.initialFolder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
    request.flags = m_ofn.Flags;
    std::wstring chosen;
    KvUiDriver* driver = KvGetUiDriver();
    if (!driver || !driver->OnFileDialog(request, chosen) || chosen.empty()) return IDCANCEL;
    // A name typed without an extension takes the default one.
    const size_t slash = chosen.find_last_of(L"\\/");
    const size_t dot = chosen.find_last_of(L'.');
    if (!defaultExt_.IsEmpty() && (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)))
        chosen += L"." + std::wstring(defaultExt_.GetString());
    path_ = chosen.c_str();
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    return path_;
}

CString CFileDialog::GetFileName() const {
    const int slash = std::max(path_.ReverseFind(L'\\'), path_.ReverseFind(L'/'));
    return path_.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    const int slash = std::max(path_.ReverseFind(L'\\'), path_.ReverseFind(L'/'));
    return slash < 0 ? CString() : path_.Left(slash);
}

INT_PTR KvBrowseForFolder(HWND owner, LPCTSTR title, LPCTSTR initialFolder, CString& folder) {
    KvFolderDialogRequest request;
    request.owner = owner;
    request.title = title ? title : L"";
    request.initialFolder = initialFolder ? initialFolder : L"";
    std::wstring chosen;
    KvUiDriver* driver = KvGetUiDriver();
    if (!driver || !driver->OnFolderDialog(request, chosen) || chosen.empty()) return IDCANCEL;
    folder = chosen.c_str();
    return IDOK;
}
