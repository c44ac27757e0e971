// CCmdTarget: the base of everything that receives commands, window messages or
// automation calls. It carries four tables a derived class declares with macros:
//
// - the message map (BEGIN_MESSAGE_MAP): window messages, commands, control
//   notifications and notifications reflected back to the control that sent them;
// - the dispatch map (BEGIN_DISPATCH_MAP): methods and properties reachable through
//   IDispatch::Invoke by DISPID, with arguments converted to the handler's types;
// - the interface map (BEGIN_INTERFACE_MAP): the COM interfaces the object answers,
//   usually nested interface objects declared with BEGIN_INTERFACE_PART;
// - the event-sink map (BEGIN_EVENTSINK_MAP): handlers for events that arrive by
//   DISPID through IDispatch.
//
// Handlers are given as member pointers (&CMyClass::OnRun); each entry carries a small
// function generated from the handler's own signature, so no handler is ever called
// through a pointer of another type.
//
// Reference counting follows the home platform: the object starts with one reference,
// which its creator owns; when the count drops to zero OnFinalRelease runs, which by
// default deletes the object.
#pragma once

#include "mfc/AfxModuleState.h"
#include "mfc/CObject.h"
#include "mfc/CRect.h" // the mouse thunk passes a CPoint by value
#include "mfc/WindowTypes.h"
#include "com/OleAuto.h"

#include <cstddef>
#include <type_traits>
#include <utility>

class CCmdTarget;
class CWnd;
class CScrollBar;
class CDC;
struct AFX_CMDHANDLERINFO;

// ---------------------------------------------------------------------------------
// Message maps

// What a message-map handler receives; `result` is the message's answer.
struct KvMsgArgs {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* result;
    UINT id;    // command or control id
    NMHDR* hdr; // notifications only
};

// Runs a handler; FALSE means "not handled" (the _EX forms) so the search goes on.
typedef BOOL (*KvMsgHandler)(CCmdTarget* target, KvMsgArgs& args);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_ message, WM_COMMAND, WM_NOTIFY or a reflected one; 0 ends the map
    UINT nCode;    // notification code
    UINT nID;      // first control id
    UINT nLastID;  // last control id
    KvMsgHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marker for handlers, as on the home platform.
#define afx_msg

// WM_CTLCOLOR* messages share one map entry; the handler learns which control kind.
#define KV_WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

namespace kvmsg {
template <class M> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> { using Class = C; };
template <auto F> using ClassOf = typename MemberOf<decltype(F)>::Class;
template <auto F> ClassOf<F>* Self(CCmdTarget* t) {
    return static_cast<ClassOf<F>*>(t);
}

CWnd* WndFromHandle(HWND hwnd);
CDC* DcFromHandle(HDC hdc);
CPoint PointFromLParam(LPARAM lParam);

// Commands and control notifications.
template <auto F> BOOL Command(CCmdTarget* t, KvMsgArgs&) {
    (Self<F>(t)->*F)();
    return TRUE;
}
template <auto F> BOOL CommandEx(CCmdTarget* t, KvMsgArgs& a) {
    return (Self<F>(t)->*F)(a.id) ? TRUE : FALSE;
}
template <auto F> BOOL CommandRange(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(a.id);
    return TRUE;
}
template <auto F> BOOL ControlReflectEx(CCmdTarget* t, KvMsgArgs&) {
    return (Self<F>(t)->*F)() ? TRUE : FALSE;
}
// WM_NOTIFY.
template <auto F> BOOL Notify(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(a.hdr, a.result);
    return TRUE;
}
template <auto F> BOOL NotifyRange(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(a.id, a.hdr, a.result);
    return TRUE;
}
template <auto F> BOOL NotifyEx(CCmdTarget* t, KvMsgArgs& a) {
    return (Self<F>(t)->*F)(a.id, a.hdr, a.result) ? TRUE : FALSE;
}
template <auto F> BOOL NotifyReflectEx(CCmdTarget* t, KvMsgArgs& a) {
    return (Self<F>(t)->*F)(a.hdr, a.result) ? TRUE : FALSE;
}
// Window messages, one shape per handler signature.
template <auto F> BOOL Message(CCmdTarget* t, KvMsgArgs& a) {
    *a.result = (Self<F>(t)->*F)(a.wParam, a.lParam);
    return TRUE;
}
template <auto F> BOOL Void(CCmdTarget* t, KvMsgArgs&) {
    (Self<F>(t)->*F)();
    return TRUE;
}
template <auto F> BOOL Size(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(static_cast<UINT>(a.wParam), static_cast<short>(LOWORD(a.lParam)),
                     static_cast<short>(HIWORD(a.lParam)));
    return TRUE;
}
template <auto F, class P> BOOL LParamPtr(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(reinterpret_cast<P*>(a.lParam));
    return TRUE;
}
template <auto F> BOOL HelpInfo(CCmdTarget* t, KvMsgArgs& a) {
    *a.result = (Self<F>(t)->*F)(reinterpret_cast<HELPINFO*>(a.lParam)) ? TRUE : FALSE;
    return TRUE;
}
template <auto F> BOOL Create(CCmdTarget* t, KvMsgArgs& a) {
    *a.result = (Self<F>(t)->*F)(reinterpret_cast<LPCREATESTRUCT>(a.lParam));
    return TRUE;
}
template <auto F> BOOL Scroll(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(LOWORD(a.wParam), HIWORD(a.wParam),
                     reinterpret_cast<CScrollBar*>(WndFromHandle(reinterpret_cast<HWND>(a.lParam))));
    return TRUE;
}
template <auto F> BOOL Mouse(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(static_cast<UINT>(a.wParam), PointFromLParam(a.lParam));
    return TRUE;
}
template <auto F> BOOL Focus(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(WndFromHandle(reinterpret_cast<HWND>(a.wParam)));
    return TRUE;
}
template <auto F> BOOL Key(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(static_cast<UINT>(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam));
    return TRUE;
}
template <auto F> BOOL Timer(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(a.wParam);
    return TRUE;
}
template <auto F> BOOL ShowWindow(CCmdTarget* t, KvMsgArgs& a) {
    (Self<F>(t)->*F)(static_cast<BOOL>(a.wParam), static_cast<UINT>(a.lParam));
    return TRUE;
}
template <auto F> BOOL EraseBkgnd(CCmdTarget* t, KvMsgArgs& a) {
    *a.result = (Self<F>(t)->*F)(DcFromHandle(reinterpret_cast<HDC>(a.wParam)));
    return TRUE;
}
template <auto F> BOOL CtlColor(CCmdTarget* t, KvMsgArgs& a) {
    *a.result =
        reinterpret_cast<LRESULT>((Self<F>(t)->*F)(DcFromHandle(reinterpret_cast<HDC>(a.wParam)),
                                                   WndFromHandle(reinterpret_cast<HWND>(a.lParam)), a.id));
    return TRUE;
}
} // namespace kvmsg

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

#define KV_CMD_ENTRY(msg, code, id1, id2, thunk) {(UINT)(msg), (UINT)(code), (UINT)(id1), (UINT)(id2), thunk},

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, memberFxn) KV_CMD_ENTRY(WM_COMMAND, 0, id, id, &kvmsg::Command<memberFxn>)
#define ON_COMMAND_EX(id, memberFxn) KV_CMD_ENTRY(WM_COMMAND, 0, id, id, &kvmsg::CommandEx<memberFxn>)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    KV_CMD_ENTRY(WM_COMMAND, 0, id, idLast, &kvmsg::CommandRange<memberFxn>)
#define ON_CONTROL(code, id, memberFxn) KV_CMD_ENTRY(WM_COMMAND, code, id, id, &kvmsg::Command<memberFxn>)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    KV_CMD_ENTRY(WM_COMMAND, code, id, idLast, &kvmsg::CommandRange<memberFxn>)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Common-control notifications (WM_NOTIFY).
#define ON_NOTIFY(code, id, memberFxn) KV_CMD_ENTRY(WM_NOTIFY, code, id, id, &kvmsg::Notify<memberFxn>)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    KV_CMD_ENTRY(WM_NOTIFY, code, id, idLast, &kvmsg::NotifyRange<memberFxn>)
#define ON_NOTIFY_EX(code, id, memberFxn) KV_CMD_ENTRY(WM_NOTIFY, code, id, id, &kvmsg::NotifyEx<memberFxn>)

// Notifications the parent hands back to the control that sent them. A plain reflected
// handler keeps the notification from the parent; an _EX handler answering FALSE
// lets the parent see it too.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    KV_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, &kvmsg::Notify<memberFxn>)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    KV_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, &kvmsg::NotifyReflectEx<memberFxn>)
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    KV_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, &kvmsg::Command<memberFxn>)
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    KV_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, &kvmsg::ControlReflectEx<memberFxn>)

// Any message, handled as LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) KV_CMD_ENTRY(message, 0, 0, 0, &kvmsg::Message<memberFxn>)

// Window messages with their handler's usual name.
#define ON_WM_CREATE() KV_CMD_ENTRY(WM_CREATE, 0, 0, 0, &kvmsg::Create<&ThisClass::OnCreate>)
#define ON_WM_DESTROY() KV_CMD_ENTRY(WM_DESTROY, 0, 0, 0, &kvmsg::Void<&ThisClass::OnDestroy>)
#define ON_WM_NCDESTROY() KV_CMD_ENTRY(WM_NCDESTROY, 0, 0, 0, &kvmsg::Void<&ThisClass::OnNcDestroy>)
#define ON_WM_CLOSE() KV_CMD_ENTRY(WM_CLOSE, 0, 0, 0, &kvmsg::Void<&ThisClass::OnClose>)
#define ON_WM_PAINT() KV_CMD_ENTRY(WM_PAINT, 0, 0, 0, &kvmsg::Void<&ThisClass::OnPaint>)
#define ON_WM_SIZE() KV_CMD_ENTRY(WM_SIZE, 0, 0, 0, &kvmsg::Size<&ThisClass::OnSize>)
#define ON_WM_GETMINMAXINFO()                                                                                \
    KV_CMD_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, (&kvmsg::LParamPtr<&ThisClass::OnGetMinMaxInfo, MINMAXINFO>))
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    KV_CMD_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0,                                                              \
                 (&kvmsg::LParamPtr<&ThisClass::OnWindowPosChanging, WINDOWPOS>))
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    KV_CMD_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, (&kvmsg::LParamPtr<&ThisClass::OnWindowPosChanged, WINDOWPOS>))
#define ON_WM_HELPINFO() KV_CMD_ENTRY(WM_HELP, 0, 0, 0, &kvmsg::HelpInfo<&ThisClass::OnHelpInfo>)
#define ON_WM_HSCROLL() KV_CMD_ENTRY(WM_HSCROLL, 0, 0, 0, &kvmsg::Scroll<&ThisClass::OnHScroll>)
#define ON_WM_VSCROLL() KV_CMD_ENTRY(WM_VSCROLL, 0, 0, 0, &kvmsg::Scroll<&ThisClass::OnVScroll>)
#define ON_WM_LBUTTONDOWN() KV_CMD_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, &kvmsg::Mouse<&ThisClass::OnLButtonDown>)
#define ON_WM_LBUTTONUP() KV_CMD_ENTRY(WM_LBUTTONUP, 0, 0, 0, &kvmsg::Mouse<&ThisClass::OnLButtonUp>)
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    KV_CMD_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, &kvmsg::Mouse<&ThisClass::OnLButtonDblClk>)
#define ON_WM_MOUSEMOVE() KV_CMD_ENTRY(WM_MOUSEMOVE, 0, 0, 0, &kvmsg::Mouse<&ThisClass::OnMouseMove>)
#define ON_WM_SETFOCUS() KV_CMD_ENTRY(WM_SETFOCUS, 0, 0, 0, &kvmsg::Focus<&ThisClass::OnSetFocus>)
#define ON_WM_KILLFOCUS() KV_CMD_ENTRY(WM_KILLFOCUS, 0, 0, 0, &kvmsg::Focus<&ThisClass::OnKillFocus>)
#define ON_WM_CHAR() KV_CMD_ENTRY(WM_CHAR, 0, 0, 0, &kvmsg::Key<&ThisClass::OnChar>)
#define ON_WM_KEYDOWN() KV_CMD_ENTRY(WM_KEYDOWN, 0, 0, 0, &kvmsg::Key<&ThisClass::OnKeyDown>)
#define ON_WM_KEYUP() KV_CMD_ENTRY(WM_KEYUP, 0, 0, 0, &kvmsg::Key<&ThisClass::OnKeyUp>)
#define ON_WM_TIMER() KV_CMD_ENTRY(WM_TIMER, 0, 0, 0, &kvmsg::Timer<&ThisClass::OnTimer>)
#define ON_WM_SHOWWINDOW() KV_CMD_ENTRY(WM_SHOWWINDOW, 0, 0, 0, &kvmsg::ShowWindow<&ThisClass::OnShowWindow>)
#define ON_WM_ERASEBKGND() KV_CMD_ENTRY(WM_ERASEBKGND, 0, 0, 0, &kvmsg::EraseBkgnd<&ThisClass::OnEraseBkgnd>)
#define ON_WM_CTLCOLOR() KV_CMD_ENTRY(KV_WM_CTLCOLOR, 0, 0, 0, &kvmsg::CtlColor<&ThisClass::OnCtlColor>)

// ---------------------------------------------------------------------------------
// Dispatch maps and event-sink maps

// Parameter lists of dispatch and event entries: one character per parameter, the
// VARTYPE with 0x40 added for a by-reference parameter.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUNKNOWN "\x4D"
#define KV_VTS_BYREF 0x40

struct AFX_DISPMAP_ENTRY;
// Runs one dispatch entry: converts the arguments, calls the handler, stores the result.
typedef HRESULT (*KvDispHandler)(CCmdTarget* target, const AFX_DISPMAP_ENTRY& entry, WORD flags,
                                 DISPPARAMS* params, VARIANT* result, UINT* argErr);

enum KvDispKind { KvDispMethod = 1, KvDispProperty = 2 };

struct AFX_DISPMAP_ENTRY {
    LPCWSTR lpszName; // null ends the map
    DISPID lDispID;   // DISPID_UNKNOWN: numbered by position, from 1
    const char* lpszParams;
    VARTYPE vt;           // result type of a method, value type of a property
    KvDispHandler pfn;    // method, or property get
    KvDispHandler pfnSet; // property put; null for a read-only property
    int kind;             // KvDispKind
};

struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

struct AFX_EVENTSINKMAP_ENTRY {
    AFX_DISPMAP_ENTRY dispEntry;
    UINT nCtlIDFirst; // (UINT)-1 in both: any control
    UINT nCtlIDLast;
};

struct AFX_EVENTSINKMAP {
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

// An event that arrived for a command target's event-sink map.
struct AFX_EVENT {
    enum { event, propRequest, propChanged, propDSCNotify };
    static const int dispatchEvent = event;

    AFX_EVENT(int eventKind);
    AFX_EVENT(int eventKind, DISPID dispid, DISPPARAMS* dispParams = nullptr, EXCEPINFO* excepInfo = nullptr,
              UINT* argError = nullptr);

    int m_eventKind;
    DISPID m_dispid;
    DISPPARAMS* m_pDispParams;
    EXCEPINFO* m_pExcepInfo;
    UINT* m_puArgError;
    BOOL m_bPropChanged;
    HRESULT m_hResult;
};

namespace kvdisp {
// One converted argument; owns what the conversion allocated.
class ArgSlot {
public:
    ArgSlot();
    ~ArgSlot();
    ArgSlot(const ArgSlot&) = delete;
    ArgSlot& operator=(const ArgSlot&) = delete;

    // Converts `arg` to `vt` (0x40 marks by-reference); answers DISP_E_TYPEMISMATCH or
    // the coercion's failure.
    HRESULT Load(VARIANT* arg, int vts);

    double AsDouble() const;
    LONG AsLong() const;
    bool IsBool() const { return value_.vt == VT_BOOL; }
    BSTR AsBstr() const { return value_.bstrVal; }
    IDispatch* AsDispatch() const { return value_.pdispVal; }
    IUnknown* AsUnknown() const { return value_.punkVal; }
    VARIANT* AsVariant() const { return variant_; }
    void* AsPointer() const { return pointer_; }
    // The size of what a by-reference argument points at (0 for other arguments).
    size_t PointeeSize() const { return pointeeSize_; }

private:
    VARIANT value_;
    VARIANT* variant_ = nullptr;
    void* pointer_ = nullptr;
    size_t pointeeSize_ = 0;
};

// A handler's pointer parameter must point at what the caller's by-reference argument
// holds: a 64-bit long* given a VT_I4 slot would write past the caller's value.
template <class T> bool PointeeFits(const ArgSlot&) {
    return true;
}
template <class P> bool PointeeFitsPointer(const ArgSlot& s) {
    if constexpr (std::is_same_v<std::remove_cv_t<P>, VARIANT> ||
                  std::is_same_v<std::remove_cv_t<P>, OLECHAR> || std::is_same_v<P, IDispatch> ||
                  std::is_same_v<P, IUnknown> || std::is_void_v<P>)
        return true;
    else
        return s.PointeeSize() == sizeof(P);
}

template <class T> struct ArgAs;
template <> struct ArgAs<double> {
    static double Get(const ArgSlot& s) { return s.AsDouble(); }
};
template <> struct ArgAs<float> {
    static float Get(const ArgSlot& s) { return static_cast<float>(s.AsDouble()); }
};
template <> struct ArgAs<int> {
    static int Get(const ArgSlot& s) { return s.AsLong(); }
};
template <> struct ArgAs<long> {
    static long Get(const ArgSlot& s) { return s.AsLong(); }
};
template <> struct ArgAs<short> {
    // A short taking a VT_BOOL is a VARIANT_BOOL: true stays VARIANT_TRUE.
    static short Get(const ArgSlot& s) {
        return s.IsBool() ? (s.AsLong() ? VARIANT_TRUE : VARIANT_FALSE) : static_cast<short>(s.AsLong());
    }
};
template <> struct ArgAs<bool> {
    static bool Get(const ArgSlot& s) { return s.AsLong() != 0; }
};
template <> struct ArgAs<BSTR> {
    static BSTR Get(const ArgSlot& s) { return s.AsBstr(); }
};
template <> struct ArgAs<LPCOLESTR> {
    static LPCOLESTR Get(const ArgSlot& s) { return s.AsBstr(); }
};
template <> struct ArgAs<IDispatch*> {
    static IDispatch* Get(const ArgSlot& s) { return s.AsDispatch(); }
};
template <> struct ArgAs<IUnknown*> {
    static IUnknown* Get(const ArgSlot& s) { return s.AsUnknown(); }
};
template <> struct ArgAs<VARIANT*> {
    static VARIANT* Get(const ArgSlot& s) { return s.AsVariant(); }
};
template <> struct ArgAs<const VARIANT*> {
    static const VARIANT* Get(const ArgSlot& s) { return s.AsVariant(); }
};
template <> struct ArgAs<const VARIANT&> {
    static const VARIANT& Get(const ArgSlot& s) { return *s.AsVariant(); }
};
template <class P> struct ArgAs<P*> {
    static P* Get(const ArgSlot& s) { return static_cast<P*>(s.AsPointer()); }
};

// The natural VARTYPE of a C++ parameter, used when the entry's list is shorter.
template <class T> constexpr int NaturalVts() {
    if constexpr (std::is_same_v<T, double>)
        return VT_R8;
    else if constexpr (std::is_same_v<T, float>)
        return VT_R4;
    else if constexpr (std::is_same_v<T, short>)
        return VT_I2;
    else if constexpr (std::is_same_v<T, bool>)
        return VT_BOOL;
    else if constexpr (std::is_same_v<T, BSTR> || std::is_same_v<T, LPCOLESTR>)
        return VT_BSTR;
    else if constexpr (std::is_same_v<T, IDispatch*>)
        return VT_DISPATCH;
    else if constexpr (std::is_same_v<T, IUnknown*>)
        return VT_UNKNOWN;
    else if constexpr (std::is_same_v<T, VARIANT*> || std::is_same_v<T, const VARIANT*> ||
                       std::is_same_v<T, const VARIANT&>)
        return VT_VARIANT;
    else if constexpr (std::is_same_v<T, double*>)
        return VT_R8 | KV_VTS_BYREF;
    else if constexpr (std::is_same_v<T, short*>)
        return VT_I2 | KV_VTS_BYREF;
    else if constexpr (std::is_same_v<T, BSTR*>)
        return VT_BSTR | KV_VTS_BYREF;
    else if constexpr (std::is_pointer_v<T>)
        return VT_I4 | KV_VTS_BYREF;
    else
        return VT_I4;
}

int VtsAt(const char* params, size_t index, int fallback);

template <class A> bool PointeeFitsArg(const ArgSlot& s) {
    if constexpr (std::is_pointer_v<A>)
        return PointeeFitsPointer<std::remove_pointer_t<A>>(s);
    else
        return PointeeFits<A>(s);
}
// Stores a handler's answer as `vt` in `result` (which may be null).
void StoreResult(VARIANT* result, VARTYPE vt, double value);
void StoreResult(VARIANT* result, VARTYPE vt, LONG value);
void StoreResultBstr(VARIANT* result, BSTR value);
void StoreResultVariant(VARIANT* result, VARIANT& value);
void StoreResultDispatch(VARIANT* result, IDispatch* value);
void StoreResultText(VARIANT* result, LPCWSTR value);

template <class R> void Store(VARIANT* result, VARTYPE vt, R value) {
    if constexpr (std::is_floating_point_v<R>)
        StoreResult(result, vt, static_cast<double>(value));
    else if constexpr (std::is_same_v<R, BSTR>)
        StoreResultBstr(result, value);
    else if constexpr (std::is_same_v<R, VARIANT>)
        StoreResultVariant(result, value);
    else if constexpr (std::is_same_v<R, IDispatch*>)
        StoreResultDispatch(result, value);
    else if constexpr (std::is_convertible_v<R, LPCWSTR>)
        StoreResultText(result, static_cast<LPCWSTR>(value));
    else
        StoreResult(result, vt, static_cast<LONG>(value));
}

template <class C, class R, class... A, size_t... I>
HRESULT CallWith(C* self, R (C::*f)(A...), const AFX_DISPMAP_ENTRY& entry, DISPPARAMS* params,
                 VARIANT* result, UINT* argErr, std::index_sequence<I...>) {
    constexpr size_t n = sizeof...(A);
    const UINT given = params ? params->cArgs : 0;
    if (given != n) return DISP_E_BADPARAMCOUNT;
    ArgSlot slots[n + 1];
    for (size_t i = 0; i < n; ++i) {
        static constexpr int natural[n + 1] = {NaturalVts<A>()..., 0};
        // DISPPARAMS holds the arguments last first.
        HRESULT hr = slots[i].Load(&params->rgvarg[given - 1 - i], VtsAt(entry.lpszParams, i, natural[i]));
        if (FAILED(hr)) {
            if (argErr) *argErr = static_cast<UINT>(given - 1 - i);
            return hr;
        }
    }
    const bool fits[n + 1] = {PointeeFitsArg<A>(slots[I])..., true};
    for (size_t i = 0; i < n; ++i) {
        if (fits[i]) continue;
        if (argErr) *argErr = static_cast<UINT>(given - 1 - i);
        return DISP_E_TYPEMISMATCH;
    }
    (void)slots;
    if constexpr (std::is_void_v<R>) {
        (self->*f)(ArgAs<A>::Get(slots[I])...);
    } else {
        R value = (self->*f)(ArgAs<A>::Get(slots[I])...);
        Store(result, entry.vt, value);
    }
    return S_OK;
}

template <class M> struct MethodArity;
template <class C, class R, class... A> struct MethodArity<R (C::*)(A...)> {
    static constexpr size_t value = sizeof...(A);
};

template <auto F>
HRESULT Method(CCmdTarget* t, const AFX_DISPMAP_ENTRY& entry, WORD, DISPPARAMS* params, VARIANT* result,
               UINT* argErr) {
    return CallWith(kvmsg::Self<F>(t), F, entry, params, result, argErr,
                    std::make_index_sequence<MethodArity<decltype(F)>::value>());
}

// Properties kept in a member variable.
template <auto M>
HRESULT PropertyGet(CCmdTarget* t, const AFX_DISPMAP_ENTRY& entry, WORD, DISPPARAMS*, VARIANT* result,
                    UINT*) {
    Store(result, entry.vt, kvmsg::Self<M>(t)->*M);
    return S_OK;
}
template <auto M>
HRESULT PropertySet(CCmdTarget* t, const AFX_DISPMAP_ENTRY& entry, WORD, DISPPARAMS* params, VARIANT*,
                    UINT* argErr) {
    if (!params || params->cArgs < 1) return DISP_E_BADPARAMCOUNT;
    ArgSlot slot;
    HRESULT hr = slot.Load(&params->rgvarg[0], entry.vt);
    if (FAILED(hr)) {
        if (argErr) *argErr = 0;
        return hr;
    }
    using T = std::remove_reference_t<decltype(kvmsg::Self<M>(t)->*M)>;
    kvmsg::Self<M>(t)->*M = ArgAs<T>::Get(slot);
    return S_OK;
}
// A property put through a setter: the value is the setter's one argument.
template <auto F>
HRESULT SetterPut(CCmdTarget* t, const AFX_DISPMAP_ENTRY& entry, WORD flags, DISPPARAMS* params,
                  VARIANT* result, UINT* argErr) {
    AFX_DISPMAP_ENTRY asMethod = entry;
    char vts[2] = {static_cast<char>(entry.vt), 0};
    asMethod.lpszParams = vts;
    return Method<F>(t, asMethod, flags, params, result, argErr);
}
} // namespace kvdisp

#define DECLARE_DISPATCH_MAP()                                                                               \
protected:                                                                                                   \
    static const AFX_DISPMAP* GetThisDispatchMap();                                                          \
    const AFX_DISPMAP* GetDispatchMap() const override;                                                      \
                                                                                                             \
private:

#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                                              \
    const AFX_DISPMAP* theClass::GetDispatchMap() const {                                                    \
        return GetThisDispatchMap();                                                                         \
    }                                                                                                        \
    const AFX_DISPMAP* theClass::GetThisDispatchMap() {                                                      \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

#define END_DISPATCH_MAP()                                                                                   \
    { nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, 0 }                                      \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_DISPMAP dispatchMap = {&TheBaseClass::GetThisDispatchMap, &_dispatchEntries[0]};        \
    return &dispatchMap;                                                                                     \
    }

#define DISP_FUNCTION(theClass, szExternalName, pfnMember, vtRetVal, vtsParams)                              \
    {                                                                                                        \
        L"" szExternalName,                                                                                  \
        DISPID_UNKNOWN,                                                                                      \
        vtsParams,                                                                                           \
        vtRetVal,                                                                                            \
        &kvdisp::Method<&theClass::pfnMember>,                                                               \
        nullptr,                                                                                             \
        KvDispMethod},
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams)                   \
    {L"" szExternalName, dispid, vtsParams, vtRetVal, &kvdisp::Method<&theClass::pfnMember>, nullptr,        \
     KvDispMethod},
#define DISP_PROPERTY(theClass, szExternalName, memberName, vtPropType)                                      \
    {L"" szExternalName,                                                                                     \
     DISPID_UNKNOWN,                                                                                         \
     VTS_NONE,                                                                                               \
     vtPropType,                                                                                             \
     &kvdisp::PropertyGet<&theClass::memberName>,                                                            \
     &kvdisp::PropertySet<&theClass::memberName>,                                                            \
     KvDispProperty},
#define DISP_PROPERTY_EX(theClass, szExternalName, memberGet, memberSet, vtPropType)                         \
    {L"" szExternalName,                                                                                     \
     DISPID_UNKNOWN,                                                                                         \
     VTS_NONE,                                                                                               \
     vtPropType,                                                                                             \
     &kvdisp::Method<&theClass::memberGet>,                                                                  \
     &kvdisp::SetterPut<&theClass::memberSet>,                                                               \
     KvDispProperty},
#define DISP_PROPERTY_EX_ID(theClass, szExternalName, dispid, memberGet, memberSet, vtPropType)              \
    {L"" szExternalName,                                                                                     \
     dispid,                                                                                                 \
     VTS_NONE,                                                                                               \
     vtPropType,                                                                                             \
     &kvdisp::Method<&theClass::memberGet>,                                                                  \
     &kvdisp::SetterPut<&theClass::memberSet>,                                                               \
     KvDispProperty},

#define DECLARE_EVENTSINK_MAP()                                                                              \
protected:                                                                                                   \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();                                                    \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;                                                \
                                                                                                             \
private:

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                             \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const {                                              \
        return GetThisEventSinkMap();                                                                        \
    }                                                                                                        \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                                \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_EVENTSINKMAP_ENTRY _eventsinkEntries[] = {

#define END_EVENTSINK_MAP()                                                                                  \
    { {nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, 0}, 0, 0 }                              \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_EVENTSINKMAP eventsinkMap = {&TheBaseClass::GetThisEventSinkMap,                        \
                                                  &_eventsinkEntries[0]};                                    \
    return &eventsinkMap;                                                                                    \
    }

// A handler answering BOOL tells whether it handled the event; a void handler always does.
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)                                                \
    {{L"", dispid, vtsParams, VT_BOOL, &kvdisp::Method<&theClass::pfnHandler>, nullptr, KvDispMethod},       \
     (UINT)(id),                                                                                             \
     (UINT)(id)},
#define ON_EVENT_RANGE(theClass, idFirst, idLast, dispid, pfnHandler, vtsParams)                             \
    {{L"", dispid, vtsParams, VT_BOOL, &kvdisp::Method<&theClass::pfnHandler>, nullptr, KvDispMethod},       \
     (UINT)(idFirst),                                                                                        \
     (UINT)(idLast)},

// ---------------------------------------------------------------------------------
// Interface maps and nested interfaces

struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid; // null ends the map
    IUnknown* (*pfnGet)(CCmdTarget* target);
};

struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

#define DECLARE_INTERFACE_MAP()                                                                              \
protected:                                                                                                   \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();                                                    \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;                                                \
                                                                                                             \
private:

#define BEGIN_INTERFACE_MAP(theClass, baseClass)                                                             \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const {                                              \
        return GetThisInterfaceMap();                                                                        \
    }                                                                                                        \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap() {                                                \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

#define INTERFACE_PART(theClass, iid, localClass)                                                            \
    {&(iid), [](CCmdTarget* t) -> IUnknown* {                                                                \
         return static_cast<IUnknown*>(&static_cast<theClass*>(t)->m_x##localClass);                         \
     }},

#define END_INTERFACE_MAP()                                                                                  \
    { nullptr, nullptr }                                                                                     \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap,                        \
                                                  &_interfaceEntries[0]};                                    \
    return &interfaceMap;                                                                                    \
    }

// A nested interface object: X<localClass>, a member m_x<localClass>, which knows the
// object it is embedded in (METHOD_PROLOGUE gives it as pThis).
#define BEGIN_INTERFACE_PART(localClass, baseClass)                                                          \
    class X##localClass : public baseClass {                                                                 \
    public:                                                                                                  \
        explicit X##localClass(void* outer) : m_pKvOuter(outer) {}                                           \
        X##localClass(const X##localClass&) = delete;                                                        \
        X##localClass& operator=(const X##localClass&) = delete;                                             \
        void* m_pKvOuter;                                                                                    \
        ULONG AddRef() override;                                                                             \
        ULONG Release() override;                                                                            \
        HRESULT QueryInterface(REFIID iid, void** ppvObj) override;

#define INIT_INTERFACE_PART(theClass, localClass)

#define END_INTERFACE_PART(localClass)                                                                       \
    }                                                                                                        \
    m_x##localClass{this};                                                                                   \
    friend class X##localClass;

#define METHOD_PROLOGUE(theClass, localClass) theClass* pThis = static_cast<theClass*>(m_pKvOuter);
#define METHOD_PROLOGUE_EX(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)
#define METHOD_PROLOGUE_EX_(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)

// ---------------------------------------------------------------------------------

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Commands and control notifications: searches the message map chain for a
    // WM_COMMAND entry of this code and id (a WM_NOTIFY entry when pExtra is an
    // AFX_NOTIFY) and runs it. TRUE when one handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // --- Automation ---
    // Makes GetIDispatch answer the object's own dispatch interface, which serves
    // the dispatch map.
    void EnableAutomation();
    BOOL IsAutomationEnabled() const { return m_bAutomation; }
    // The object's IDispatch (null without automation); bAddRef adds a reference.
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    // The object behind a dispatch interface GetIDispatch gave; null for any other.
    static CCmdTarget* FromIDispatch(LPDISPATCH lpDispatch);

    // The object's interface for iid without adding a reference; null when it has none.
    LPUNKNOWN GetInterface(const void* iid);
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD GetReferenceCount() const { return m_dwRef; }

    // Runs when the last reference goes; deletes the object.
    virtual void OnFinalRelease();

    // The module state that was current when the object was made; calls that reach
    // the object from outside (COM) switch to it (AFX_MANAGE_STATE).
    AFX_MODULE_STATE* m_pModuleState;

    // Events for the event-sink map: the entry of the event's DISPID whose control id
    // range holds idCtrl (an entry for control id -1 takes any). Answers the handler's
    // BOOL, FALSE when no entry took the event; the conversion result goes to
    // pEvent->m_hResult.
    virtual BOOL OnEvent(UINT idCtrl, AFX_EVENT* pEvent, AFX_CMDHANDLERINFO* pHandlerInfo);

    // IDispatch::Invoke of the dispatch map (what the built-in dispatch interface does).
    HRESULT InvokeDispatchMap(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr);
    // IDispatch::GetIDsOfNames over the dispatch map, ignoring case.
    HRESULT DispatchIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids);

    // The next message-map entry for a message, from `map` up the chain of base maps.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

protected:
    // Lets a class answer interfaces before the interface map is searched.
    virtual LPUNKNOWN GetInterfaceHook(const void* iid);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
    virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;

    // The object's own IDispatch, over the dispatch map.
    class XDispatch : public IDispatch {
    public:
        explicit XDispatch(CCmdTarget* outer) : m_pOuter(outer) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
        HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* excepInfo, UINT* argErr) override;
        CCmdTarget* m_pOuter;
    } m_xDispatch{this};
    friend class XDispatch;

    // Bound to the object's reference count.
    DWORD m_dwRef = 1;
    BOOL m_bAutomation = FALSE;

private:
    const AFX_DISPMAP_ENTRY* FindDispatchEntry(DISPID dispid) const;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// What OnCmdMsg receives as pExtra for a WM_NOTIFY notification.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Connects a sink to the source's connection point for iid. With bRefCount FALSE the
// connection holds no reference on the sink (the sink's owner manages its lifetime);
// AfxConnectionUnadvise must then be called with FALSE as well.
BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD* pdwCookie);
BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD dwCookie);
