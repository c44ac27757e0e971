// Drawing objects without pixels: fonts, device contexts, regions, brushes, pens and
// bitmaps keep their parameters so that code measuring text or choosing objects
// behaves deterministically.
//
// Text metric: a font's character cell is |lfHeight| pixels high (16 for a height of 0)
// and lfWidth pixels wide, or half its height (at least 1) when lfWidth is 0. Every
// character has that width, so GetTextExtent(text) is (characters x width, height).
// A device context with no font selected uses the system font, 16 pixels high.
// Point sizes become heights at 96 pixels per inch: -(points x 96 / 72), rounded.
#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"

#include <utility>
#include <vector>

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define TRANSPARENT 1
#define OPAQUE 2
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_COPYPEN 13
#define PS_SOLID 0
#define PS_DOT 2
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_SINGLELINE 0x0020
#define DT_CALCRECT 0x0400
#define DT_END_ELLIPSIS 0x8000
#define DFC_BUTTON 4
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_CHECKED 0x0400
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_GRAYTEXT 17

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONT;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};
typedef TEXTMETRICW TEXTMETRIC;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

HGDIOBJ GetStockObject(int object);
// Pictures of a module's resource table, by MAKEINTRESOURCE id; null when it has none.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
inline HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name) {
    return LoadBitmapW(module, name);
}
inline HICON LoadIcon(HINSTANCE module, LPCWSTR name) {
    return LoadIconW(module, name);
}
BOOL DeleteObject(HGDIOBJ object);
// The colours of the home platform's default scheme.
DWORD GetSysColor(int index);
// The character cell of a font handle (the system font for null or unknown handles).
SIZE KvFontCell(HFONT font);
// Live drawing objects, for leak checks in tests.
size_t KvLiveGdiObjectCount();

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;
    bool m_bKvTemporary = false; // FromHandle's object: looks at a handle it does not own
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
};

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)

public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // pointSize in tenths of a point.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    int GetLogFont(LOGFONT* logFont) const;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF m_color = 0;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

// Regions are unions of rectangles; elliptic regions are kept as their bounding box.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// dest = a <mode> b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY ignores b). Answers
// NULLREGION, SIMPLEREGION, COMPLEXREGION, or ERROR for an unknown handle.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
// The same area, however it was built.
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, LPRECT rect);

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN region);
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    int GetRgnBox(LPRECT rect) const;
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // A bitmap picture of the current resource module.
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP* bitmap) const;
};

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)

public:
    CDC();
    ~CDC() override;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const;

    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    // Answers the text's height; with DT_CALCRECT sets the rectangle's width and height.
    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const CString& text);
    int GetDeviceCaps(int index) const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int SetROP2(int mode);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    BOOL Rectangle(int left, int top, int right, int bottom);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL DrawFocusRect(LPCRECT rect);
    // A standard control's frame (a check box: DFC_BUTTON, DFCS_BUTTONCHECK); the
    // frames drawn are kept in order for observers.
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    std::vector<std::pair<RECT, UINT>> m_kvFrames;

    HWND m_hWndOwner = nullptr;
    int m_lineCount = 0; // lines drawn, for observers
    // The segments drawn, in order (a window's context also leaves them with the window:
    // KvDrawnLines).
    std::vector<std::pair<CPoint, CPoint>> m_kvLines;

private:
    HFONT font_ = nullptr;
    CPen* pen_ = nullptr;
    CBrush* brush_ = nullptr;
    CBitmap* bitmap_ = nullptr;
    COLORREF textColor_ = 0;
    COLORREF bkColor_ = 0xFFFFFF;
    int bkMode_ = OPAQUE;
    int rop2_ = R2_COPYPEN;
    CPoint position_;
    friend class CWindowDC;
};

// A context for a window. It starts with the system font, not the window's: as at
// home, code selects the font it measures with.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    // Notes the pen and mode the context holds as it is released (KvReleasedDcs).
    ~CWindowDC() override;
};

// For observers (no pixels here): every line a context drew, with the pen and mode it
// was drawn in, and the pen and mode each window context held when it was released.
struct KvDrawnLine {
    HWND window;
    CPoint from, to;
    COLORREF color;
    int width;
    int style;
    int rop2;
};
struct KvReleasedDc {
    HWND window;
    CPen* pen;
    int rop2;
};
std::vector<KvDrawnLine>& KvDrawnLines();
std::vector<KvReleasedDc>& KvReleasedDcs();
class CClientDC : public CWindowDC {
public:
    explicit CClientDC(CWnd* wnd) : CWindowDC(wnd) {}
};
class CPaintDC : public CWindowDC {
public:
    explicit CPaintDC(CWnd* wnd) : CWindowDC(wnd) {}
};

// The segments drawn into a window since it was last invalidated.
std::vector<std::pair<CPoint, CPoint>> KvDrawnLines(HWND window);

// The hourglass while the object lives; nothing to show headless.
class CWaitCursor {
public:
    // User-provided, as a scope object's are: a held cursor is not an unused variable.
    CWaitCursor() {}
    ~CWaitCursor() {}
    void Restore() {}
};
