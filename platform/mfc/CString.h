// CString: the class library's wide text. Owns a copy of its text; the text never
// holds a terminating zero of its own. Positions and counts are clamped the way the
// home platform does (Mid, Left, Right, Delete, Insert); an index outside the text
// asserts in debug builds and reads as 0 / writes nothing in release builds.
//
// Format takes home-platform formats (see KvFormatArg.h). A format that comes from
// outside the program (a resource text, the registry, the host) must go through
// KvFormatChecked instead (KvFormatChecked.h).
#pragma once

#include "mfc/AfxCore.h"
#include "mfc/KvFormatArg.h"
#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text) : m_str(text ? text : L"") {}
    CString(LPCWSTR text, int length);
    // Narrow texts are UTF-8.
    CString(LPCSTR text);
    explicit CString(wchar_t ch, int repeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text);
    CString& operator=(LPCSTR text);
    CString& operator=(wchar_t ch);

    operator LPCTSTR() const { return m_str.c_str(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    TCHAR operator[](int index) const { return GetAt(index); }

    // A writable buffer of at least minLength characters plus a terminating zero,
    // holding the current text. ReleaseBuffer(-1) takes the length up to the first
    // zero; ReleaseBuffer(n) keeps n characters (at most the buffer's length).
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // The format and the arguments may be this very text ("%s (%d)" of itself).
    template <class... Args> void Format(LPCTSTR format, const Args&... args) {
        const KvFormatArg list[] = {KvFormatArg(), KvFormatArg(args)...};
        std::wstring text;
        KvFormatAppendArgs(text, format, list + 1, sizeof...(Args));
        m_str.swap(text);
    }
    template <class... Args> void AppendFormat(LPCTSTR format, const Args&... args) {
        const KvFormatArg list[] = {KvFormatArg(), KvFormatArg(args)...};
        std::wstring text;
        KvFormatAppendArgs(text, format, list + 1, sizeof...(Args));
        m_str += text;
    }
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormatV(LPCTSTR format, va_list args);

    // The text of string `id` of the current resource module (AfxGetResourceHandle);
    // FALSE and an empty text when the module has no such string.
    BOOL LoadString(UINT id);

    // -1, 0 or 1. CompareNoCase folds case with the full Unicode tables.
    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;

    // -1 when not found or when start is outside the text.
    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR chars) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Without arguments: white space; otherwise the given character(s).
    CString& Trim();
    CString& Trim(TCHAR ch);
    CString& Trim(LPCTSTR chars);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR ch);
    CString& TrimLeft(LPCTSTR chars);
    CString& TrimRight();
    CString& TrimRight(TCHAR ch);
    CString& TrimRight(LPCTSTR chars);

    // Answer the number of replacements / removals; an empty `old` replaces nothing.
    int Replace(TCHAR oldCh, TCHAR newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(TCHAR ch);
    // Answer the new length.
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(wchar_t ch);

    // The text as the standard library holds it (for platform code).
    const std::wstring& Str() const { return m_str; }

private:
    std::wstring m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCTSTR b);
bool operator>(LPCTSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCTSTR b);
bool operator<=(LPCTSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCTSTR b);
bool operator>=(LPCTSTR a, const CString& b);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);
