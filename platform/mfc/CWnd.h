// CWnd: a C++ view of one headless window. The window's state lives in its record
// (KvWndState.h), found by m_hWnd; the object adds the message map and the virtual
// hooks. An object is attached by creating the window through it, by SubclassWindow
// (DDX_Control does this) or by Attach; CWnd::FromHandle gives a temporary object for
// a window that has none, which lives until the window is destroyed or an idle moment
// of the message queue.
//
// Message flow: SendMessage -> window procedure -> WindowProc -> OnWndMsg (the message
// map; WM_COMMAND and WM_NOTIFY through OnCommand/OnNotify, which first reflect the
// notification to the control that sent it) -> otherwise DefWindowProc, which is the
// procedure the window had before it was subclassed (the control's own behaviour).
#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"
#include "mfc/WindowApi.h"

class CFont;
class CDC;
class CDataExchange;
class CMenu;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
    bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

    // The attached object of a window, else a temporary one; null for no window.
    static CWnd* FromHandle(HWND hwnd);
    // Only an attached object.
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Routes the window's messages through this object; the procedure it had becomes
    // this object's DefWindowProc.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // The window's menu bar (a temporary object), null without one (mfc/CMenu.h).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);

    // --- Creation and destruction ---
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, UINT_PTR id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // Before creation: may change the class, styles and rectangle; FALSE stops it.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Just before the object starts handling an existing or new window's messages.
    virtual void PreSubclassWindow();
    // After the last message of the window; a class that lives on the heap deletes
    // itself here.
    virtual void PostNcDestroy();

    // --- Messages ---
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Called by KvPreTranslate (the pump of modal loops and the UI driver's key
    // presses) for the message's window and each of its parents; TRUE eats the message.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification this window sent, handed back by its parent: the reflected
    // entries of the message map. TRUE keeps it from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Default handling of the message being processed.
    LRESULT Default();

    // --- Text ---
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int bufferMax) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // --- Family ---
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
    CWnd* GetNextWindow(UINT command = GW_HWNDNEXT) const { return GetWindow(command); }
    BOOL IsChild(const CWnd* wnd) const;
    static CWnd* GetDesktopWindow();

    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // --- State ---
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    // --- Geometry (bookkept) ---
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL BringWindowToTop();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    int SetWindowRgn(HRGN region, BOOL redraw);
    int GetWindowRgn(HRGN region) const;

    // --- Painting (counted, nothing is drawn) ---
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW);
    void SetRedraw(BOOL redraw = TRUE);
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // --- Data exchange ---
    // Moves values between the controls and the members DoDataExchange names:
    // saveAndValidate TRUE reads the controls. FALSE when a validation failed.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // --- Handlers with their default behaviour ---
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    // Window creation attaches the object that CreateEx registered here.
    static void KvHookCreate(CWnd* wnd);
    static void KvAttachHooked(HWND hwnd);

    // The procedure every window with an attached object has.
    static LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Runs the reflected entry of the message map for a notification, if any.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Hands a notification to the control that sent it; TRUE when it kept it.
    BOOL SendChildNotifyLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()
};

// A scroll bar window, as handlers of WM_HSCROLL and WM_VSCROLL receive it.
class CScrollBar : public CWnd {};

// The main window of the class library's thread: none until set.
CWnd* AfxGetMainWnd();
void KvSetMainWnd(CWnd* wnd);

// Hands a message to PreTranslateMessage of its window's object and each parent's,
// innermost first; TRUE when one of them ate it.
BOOL KvPreTranslate(MSG* msg);
