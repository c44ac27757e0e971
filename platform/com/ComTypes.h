// Basic types of the component object model as the add-in sees them on its home
// platform: fixed-width integers, result codes, GUIDs, IUnknown and IDispatch.
// Interfaces are abstract classes without virtual destructors; an object frees
// itself in Release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Keeps a symbol visible to the loader even when the library is built with hidden visibility.
#define KV_EXPORT __attribute__((visibility("default")))
#define STDMETHODCALLTYPE
// C linkage leaves the function's name unmangled, so it can be looked up by its plain name.
#define STDAPI extern "C" HRESULT
// Takes only the name; the parameters follow in their own brackets, so STDMETHOD(Foo)(int) PURE
// becomes virtual HRESULT Foo(int) = 0.
#define STDMETHOD(name) virtual HRESULT name
#define STDMETHOD_(type, name) virtual type name
#define PURE = 0

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits, as are LONG and ULONG, because a plain long has 64 bits on many 64-bit
// systems.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef float FLOAT;
typedef double DOUBLE;
// From here to LRESULT the integers are as wide as a pointer, so a pointer passed through an
// LPARAM is not cut off.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef std::int32_t HRESULT;
typedef LONG SCODE;
// Has the width of the compiler's wchar_t, which is 32 bits on Linux and 16 on Windows. Buffer
// sizes must be worked out with sizeof(WCHAR), not with a fixed two bytes.
typedef wchar_t WCHAR;
typedef wchar_t OLECHAR;
typedef wchar_t TCHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef double DATE;
typedef short VARIANT_BOOL;
typedef unsigned short VARTYPE;
typedef LONG DISPID;
typedef DWORD LCID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// True is -1, with all bits set, and not the 1 of TRUE: a VARIANT_BOOL compared with TRUE fails
// even when it is true. Test against VARIANT_FALSE instead.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
#ifndef _T
// Pasting happens before macro expansion, so this works on a literal only: _T(NAME) would become
// the identifier LNAME.
#define _T(x) L##x
#endif

// Result codes.
#define S_OK ((HRESULT)0)
// A success code too: SUCCEEDED(S_FALSE) holds, so a caller that cares about the difference must
// compare with S_OK.
#define S_FALSE ((HRESULT)1)
// The cast matters in this and the codes below: 0x80004001 is positive in a 64-bit long and
// becomes -2147467263 as an HRESULT, which FAILED recognises by its sign.
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define E_HANDLE ((HRESULT)0x80070006L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001L)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006L)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200L)
#define CONNECT_E_ADVISELIMIT ((HRESULT)0x80040201L)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202L)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)

// The argument is cast first, so that a code held in an unsigned DWORD is judged by its sign as
// well; without the cast it would always count as success.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const GUID& REFGUID;
typedef const CLSID& REFCLSID;

// Compares field by field, with the eight single bytes last, so two different numbers usually part
// at Data1.
inline bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// KV_DEFINE_GUID(IID_IFoo, 0x12345678, 0x1234, 0x1234, 0x12, ...) defines one GUID
// constant, usable from any number of translation units.
#define KV_DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)                              \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

KV_DEFINE_GUID(GUID_NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

// The IID that belongs to an interface type, for ComPtr and QueryInterface helpers.
template <class T> struct KvIidOf;
// The general KvIidOf is only declared, so asking for the IID of an interface without this line
// fails to compile. Use it at global scope, after the interface and its IID. A derived interface
// needs its own line, since it does not inherit that of its base.
#define KV_INTERFACE_IID(Interface, iid)                                                                  \
    template <> struct KvIidOf<Interface> {                                                               \
        static const IID& get() { return iid; }                                                           \
    }

// The order of these three methods fixes the first slots of every interface's method table, so
// nothing may be inserted or moved here.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;
KV_DEFINE_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
KV_INTERFACE_IID(IUnknown, IID_IUnknown);

// Declared only, which is enough for the pointers used below; code that reads a variant's fields
// needs the full definition.
struct tagVARIANT;
typedef tagVARIANT VARIANT;
typedef tagVARIANT VARIANTARG;
// The same type as LPOLESTR to the compiler, so it gives no warning when an ordinary wide string
// is passed where an allocated BSTR is expected.
typedef OLECHAR* BSTR;

// By the Automation convention the arguments stand in reverse: for f(a, b), rgvarg[0] is b and
// rgvarg[1] is a. Named arguments come first in the array, and cArgs counts them too.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

// Meaningful to the caller of Invoke only when that returns DISP_E_EXCEPTION.
struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    // When set, the caller must run it before reading the texts, which may not have been filled in
    // yet.
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// These are bits and can be combined: a call that may be a method or a property read passes 0x1 |
// 0x2 = 0x3.
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8
#define DISPID_UNKNOWN (-1)
#define DISPID_VALUE 0
// Names the new value in rgdispidNamedArgs when a property is set.
#define DISPID_PROPERTYPUT (-3)
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

// Type information is not modelled; the interface exists so that signatures read
// as on the home platform. Every call answers E_NOTIMPL.
struct ITypeInfo : IUnknown {};
KV_DEFINE_GUID(IID_ITypeInfo, 0x00020401, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
KV_INTERFACE_IID(ITypeInfo, IID_ITypeInfo);

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    // Turns names into the numbers that Invoke expects, so a client that knows only names calls
    // this first.
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                  DISPID* rgDispId) = 0;
    // An argument index returned through puArgErr counts in rgvarg, so it follows the reversed
    // order.
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
};
typedef IDispatch* LPDISPATCH;
KV_DEFINE_GUID(IID_IDispatch, 0x00020400, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
KV_INTERFACE_IID(IDispatch, IID_IDispatch);
