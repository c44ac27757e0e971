/*
 * Implements the text class over one std::wstring, which every method reads or changes directly.
 * Most methods that take a text pointer turn null into an empty text or do nothing, while searches
 * answer -1. Many public forms funnel into a few workers: Left and Right into Mid, the trims into
 * the character-set versions, and the ordering operators into Compare. Formatting and text
 * replacement build their result in a separate string and swap or append it at the end, so
 * arguments may point into the text being changed. Code that writes through GetBuffer calls
 * ReleaseBuffer afterwards to set the length again.
 */
#include "mfc/CString.h"

#include "mfc/AfxResources.h"
#include "mfc/KvTextConvert.h"
#include "win/kvwin.h"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

// Case mapping for every script, independent of the process locale (which the
// home platform's case functions do not depend on either).
locale_t CaseLocale() {
    // Built once on first use and kept for the life of the process. If neither locale can be made
    // it stays null, and ToLower and ToUpper fall back to the process locale.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
        return l;
    }();
    return loc;
}

wchar_t ToLower(wchar_t ch) {
    locale_t loc = CaseLocale();
    return loc ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), loc))
               : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
}

wchar_t ToUpper(wchar_t ch) {
    locale_t loc = CaseLocale();
    return loc ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), loc))
               : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
}

// wcscmp promises only the sign of its result, so this reduces it to the -1, 0 or 1 that Compare
// answers.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

LPCTSTR OrEmpty(LPCTSTR text) {
    return text ? text : L"";
}

const wchar_t kWhiteSpace[] = L" \t\n\v\f\r";

} // namespace

// Copies exactly length characters without looking for a terminator, so the caller must supply at
// least that many. A null text or a length of 0 or less leaves the string empty.
CString::CString(LPCWSTR text, int length) {
    if (text && length > 0) m_str.assign(text, static_cast<std::size_t>(length));
}

CString::CString(LPCSTR text) : m_str(KvUtf8ToWide(text)) {}

CString::CString(wchar_t ch, int repeat) {
    if (repeat > 0) m_str.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(LPCWSTR text) {
    m_str = OrEmpty(text);
    return *this;
}

CString& CString::operator=(LPCSTR text) {
    m_str = KvUtf8ToWide(text);
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

TCHAR CString::GetAt(int index) const {
    ASSERT(index >= 0 && index < GetLength());
    // The range check is repeated because ASSERT does not stop a release build.
    if (index < 0 || index >= GetLength()) return 0;
    return m_str[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, TCHAR ch) {
    ASSERT(index >= 0 && index < GetLength());
    if (index < 0 || index >= GetLength()) return;
    m_str[static_cast<std::size_t>(index)] = ch;
}

LPTSTR CString::GetBuffer(int minLength) {
    // Only ever grows the text. The added characters are zeros, so ReleaseBuffer(-1) can find
    // where the written text ends. The pointer holds only until the next call that changes the
    // string.
    if (minLength > GetLength()) m_str.resize(static_cast<std::size_t>(minLength), L'\0');
    return &m_str[0];
}

LPTSTR CString::GetBufferSetLength(int length) {
    // Unlike GetBuffer this also shortens, cutting off text beyond length.
    m_str.resize(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    return &m_str[0];
}

void CString::ReleaseBuffer(int newLength) {
    std::size_t length;
    // A negative length means "up to the first zero", bounded by the size in case the buffer was
    // filled completely. Any other length is capped at the size, so this call never lengthens the
    // text.
    if (newLength < 0)
        length = wcsnlen(m_str.c_str(), m_str.size());
    else
        length = std::min(static_cast<std::size_t>(newLength), m_str.size());
    m_str.resize(length);
}

void CString::FormatV(LPCTSTR format, va_list args) {
    // Built apart from m_str because format or an argument may point into it.
    std::wstring text;
    KvFormatAppendV(text, format, args);
    m_str.swap(text);
}

void CString::AppendFormatV(LPCTSTR format, va_list args) {
    std::wstring text;
    KvFormatAppendV(text, format, args);
    m_str += text;
}

BOOL CString::LoadString(UINT id) {
    std::wstring text;
    if (!KvLoadResourceString(AfxGetResourceHandle(), id, text)) {
        m_str.clear();
        return FALSE;
    }
    m_str = std::move(text);
    return TRUE;
}

int CString::Compare(LPCTSTR other) const {
    return Sign(std::wcscmp(m_str.c_str(), OrEmpty(other)));
}

// Walks both texts in step and compares lower-case forms. "Abc" against "abD" differs at c and d
// and gives -1. A terminator differs from any other folded character, so the loop cannot pass the
// end of the shorter text.
int CString::CompareNoCase(LPCTSTR other) const {
    const wchar_t* a = m_str.c_str();
    const wchar_t* b = OrEmpty(other);
    for (;; ++a, ++b) {
        wchar_t la = ToLower(*a);
        wchar_t lb = ToLower(*b);
        if (la != lb) return la < lb ? -1 : 1;
        if (!la) return 0;
    }
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    auto at = m_str.find(ch, static_cast<std::size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR sub, int start) const {
    // Here start may equal the length, unlike in the single-character search: an empty sub is
    // found at 3 in "abc", while a character search from 3 answers -1.
    if (!sub || start < 0 || start > GetLength()) return -1;
    auto at = m_str.find(sub, static_cast<std::size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const {
    auto at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR chars) const {
    if (!chars || !*chars) return -1;
    auto at = m_str.find_first_of(chars);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // A negative first becomes 0 without shortening count: Mid(-2, 3) of "hello" gives "hel".
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength()) return CString();
    // Comparing with the remaining length avoids computing first + count, which could overflow.
    count = std::min(count, GetLength() - first);
    return CString(m_str.c_str() + first, count);
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    // Clamped first so that the start cannot be negative: Right(2) of "hello" becomes Mid(3, 2),
    // "lo", and Right(9) gives the whole text.
    count = std::max(0, std::min(count, GetLength()));
    return Mid(GetLength() - count, count);
}

CString& CString::MakeUpper() {
    for (auto& ch : m_str)
        ch = ToUpper(ch);
    return *this;
}

CString& CString::MakeLower() {
    for (auto& ch : m_str)
        ch = ToLower(ch);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim() {
    // Trimming the right end first leaves fewer characters to shift when the left end is erased.
    return TrimRight().TrimLeft();
}
CString& CString::Trim(TCHAR ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(LPCTSTR chars) {
    return TrimRight(chars).TrimLeft(chars);
}
CString& CString::TrimLeft() {
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimRight() {
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimLeft(TCHAR ch) {
    const wchar_t chars[] = {ch, 0};
    // A zero character would make an empty set, so it trims nothing.
    return ch ? TrimLeft(chars) : *this;
}

CString& CString::TrimRight(TCHAR ch) {
    const wchar_t chars[] = {ch, 0};
    return ch ? TrimRight(chars) : *this;
}

CString& CString::TrimLeft(LPCTSTR chars) {
    if (!chars || !*chars) return *this;
    // When every character is in the set the search gives npos; min turns that into the size and
    // the whole text goes.
    m_str.erase(0, std::min(m_str.find_first_not_of(chars), m_str.size()));
    return *this;
}

CString& CString::TrimRight(LPCTSTR chars) {
    if (!chars || !*chars) return *this;
    auto last = m_str.find_last_not_of(chars);
    // npos means nothing is to be kept, so erasing starts at 0. For "ab  " last is 1 and erasing
    // starts at 2.
    m_str.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

int CString::Replace(TCHAR oldCh, TCHAR newCh) {
    int count = 0;
    for (auto& ch : m_str) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

// Scans left to right and resumes after each match, so inserted text is never searched again.
// Replacing "aa" by "a" in "aaa" matches once at 0, then copies the remaining "a", giving "aa" and
// a count of 1. A null newText deletes the matches.
int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
    if (!oldText || !*oldText) return 0;
    std::size_t oldLength = std::wcslen(oldText);
    std::wstring replacement = OrEmpty(newText);
    int count = 0;
    std::wstring result;
    std::size_t from = 0;
    for (auto at = m_str.find(oldText); at != std::wstring::npos; at = m_str.find(oldText, from)) {
        result.append(m_str, from, at - from);
        result += replacement;
        from = at + oldLength;
        ++count;
    }
    // Without a match the text is left untouched; otherwise the tail after the last match must
    // still be copied.
    if (count) {
        result.append(m_str, from, std::wstring::npos);
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(TCHAR ch) {
    auto end = std::remove(m_str.begin(), m_str.end(), ch);
    // std::remove only moves the kept characters forward. The leftover tail is the number removed,
    // and it must be counted before erase invalidates the iterators.
    int count = static_cast<int>(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return count;
}

int CString::Insert(int index, TCHAR ch) {
    const wchar_t text[] = {ch, 0};
    // A zero character is not inserted; the answer is then the unchanged length.
    return ch ? Insert(index, text) : GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
    // Positions outside the text move to the nearer end, so inserting at 10 in "abc" appends.
    index = std::max(0, std::min(index, GetLength()));
    m_str.insert(static_cast<std::size_t>(index), OrEmpty(text));
    return GetLength();
}

int CString::Delete(int index, int count) {
    // A negative index becomes 0 with count unchanged: Delete(-1, 2) on "abc" leaves "c". A count
    // past the end is cut off by erase.
    index = std::max(index, 0);
    if (count > 0 && index < GetLength())
        m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR text) {
    m_str += OrEmpty(text);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str.push_back(ch);
    return *this;
}

// Compares full lengths, including any zeros inside the text, whereas the pointer forms go through
// Compare, which stops at the first zero.
bool operator==(const CString& a, const CString& b) {
    return a.Str() == b.Str();
}
bool operator==(const CString& a, LPCTSTR b) {
    return a.Compare(b) == 0;
}
bool operator==(LPCTSTR a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, LPCTSTR b) {
    return !(a == b);
}
bool operator!=(LPCTSTR a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, LPCTSTR b) {
    return a.Compare(b) < 0;
}
// With the pointer on the left the operands are swapped, so the test is mirrored: a < b is asked
// as b > a.
bool operator<(LPCTSTR a, const CString& b) {
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, LPCTSTR b) {
    return a.Compare(b) > 0;
}
bool operator>(LPCTSTR a, const CString& b) {
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b) {
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, LPCTSTR b) {
    return a.Compare(b) <= 0;
}
bool operator<=(LPCTSTR a, const CString& b) {
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b) {
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, LPCTSTR b) {
    return a.Compare(b) >= 0;
}
bool operator>=(LPCTSTR a, const CString& b) {
    return b.Compare(a) <= 0;
}

namespace {

// Takes left by value, so the operands of + stay unchanged. The type of right selects the matching
// += overload.
template <class T> CString Joined(CString left, const T& right) {
    left += right;
    return left;
}

} // namespace

CString operator+(const CString& a, const CString& b) {
    return Joined(a, b);
}
CString operator+(const CString& a, LPCTSTR b) {
    return Joined(a, b);
}
CString operator+(LPCTSTR a, const CString& b) {
    return Joined(CString(a), b);
}
CString operator+(const CString& a, wchar_t b) {
    return Joined(a, b);
}
CString operator+(wchar_t a, const CString& b) {
    return Joined(CString(a), b);
}
