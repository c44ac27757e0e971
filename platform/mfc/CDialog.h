// CDialog: a window built from a dialog template of the current resource module
// (AfxGetResourceHandle). The template gives the caption, style, rectangle, font and
// the controls with their class, id, text, style and rectangle; dialog units are used
// as pixels. A template the module does not hold makes Create fail and DoModal answer
// -1, as at home.
//
// DoModal creates the dialog, runs OnInitDialog (WM_INITDIALOG) and hands the dialog to
// the UI driver (KvUiDriver::OnModalDialog), which works its controls like a user and
// ends it; a dialog nobody ends is cancelled (IDCANCEL through OnCancel). Messages
// posted meanwhile are dispatched, as a modal loop would.
#pragma once

#include "mfc/CWnd.h"
#include "mfc/CDC.h"
#include "mfc/KvModuleResources.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    using CWnd::Create;
    // Modeless: the dialog window, visible when its template says WS_VISIBLE.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could not be
    // created.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Default: UpdateData(FALSE); TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // Default: UpdateData(TRUE) and, when it succeeds, EndDialog(IDOK).
    virtual void OnOK();
    virtual void OnCancel();

    // A top-level dialog's keys: Return clicks the default button (BS_DEFPUSHBUTTON,
    // else the GetDefID one), Escape clicks Cancel, Tab moves the focus on.
    BOOL PreTranslateMessage(MSG* msg) override;
    void MapDialogRect(LPRECT rect) const;
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    // The modal state: whether EndDialog ran since the dialog was created, and its value.
    BOOL KvIsEnded() const;
    INT_PTR KvGetResult() const;

protected:
    // Builds the window and controls of `tmpl` for this object; child pages pass
    // asChild. Sends WM_INITDIALOG. FALSE when creation failed.
    BOOL KvCreateFromTemplate(const KvDialogTemplate& tmpl, HWND parent, bool asChild);

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    CFont m_kvTemplateFont; // the template's font, which the dialog and its controls use
    UINT m_nDefId = IDOK;

    DECLARE_MESSAGE_MAP()
};

// --- The modal run shared by dialogs and property sheets ---

// The owner of a modal window (the preferred one, else the main window) takes no input
// while the scope lives.
class KvModalOwnerScope {
public:
    explicit KvModalOwnerScope(CWnd* preferred);
    ~KvModalOwnerScope();
    KvModalOwnerScope(const KvModalOwnerScope&) = delete;
    KvModalOwnerScope& operator=(const KvModalOwnerScope&) = delete;
    HWND Owner() const { return owner_; }

private:
    HWND owner_ = nullptr;
    bool reenable_ = false;
};

// Runs a created modal window to its end: posted messages, the UI driver, then Cancel
// (IDCANCEL) when nobody ended it. Destroys the window and answers its result.
INT_PTR KvRunModalWindow(HWND window, UINT templateId);
// Marks a modal window ended with that result and hides it.
void KvEndModalWindow(HWND window, INT_PTR result);

// --- File and folder dialogs: through the UI driver ---

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK with the driver's path, else IDCANCEL.
    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    struct {
        DWORD Flags;
        LPCTSTR lpstrTitle;
        LPCTSTR lpstrInitialDir;
    } m_ofn;

private:
    BOOL open_;
    CString defaultExt_;
    CString fileName_;
    CString filter_;
    CString path_;
};

// A folder browser: IDOK with the driver's folder in `folder`, else IDCANCEL.
INT_PTR KvBrowseForFolder(HWND owner, LPCTSTR title, LPCTSTR initialFolder, CString& folder);
