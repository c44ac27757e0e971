// Drawing objects: a table of handles with their parameters, and the text metric.
#include "mfc/CDC.h"

#include "mfc/AfxResources.h"
#include "mfc/CWnd.h"
#include "mfc/KvModuleResources.h"
#include "mfc/KvWndState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {
enum class GdiKind { Font, Brush, Pen, Region, Bitmap, Icon };

struct GdiRecord {
    GdiKind kind;
    LOGFONT font{};
    bool stock = false;
    std::unique_ptr<CFont> temporary; // FromHandle's object for fonts without one
    std::unique_ptr<CRgn> temporaryRegion;
    std::vector<RECT> rects; // a region: disjoint rectangles
    SIZE size{0, 0};         // a bitmap or icon
};

struct GdiTable {
    std::map<HGDIOBJ, GdiRecord> objects;
    std::map<HDC, CDC*> dcs;
    UINT_PTR next = 0x20000;
    HGDIOBJ systemFont = nullptr;
    HGDIOBJ guiFont = nullptr;
};

GdiTable& Gdi() {
    static GdiTable table;
    return table;
}

HGDIOBJ NewObject(GdiKind kind) {
    GdiTable& t = Gdi();
    t.next += 4;
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(t.next);
    t.objects[h].kind = kind;
    return h;
}

LOGFONT MakeLogFont(LONG height, LPCWSTR face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

HGDIOBJ StockFont(HGDIOBJ& slot, LONG height, LPCWSTR face) {
    if (!slot) {
        slot = NewObject(GdiKind::Font);
        GdiRecord& r = Gdi().objects[slot];
        r.font = MakeLogFont(height, face);
        r.stock = true;
    }
    return slot;
}
} // namespace

HGDIOBJ GetStockObject(int object) {
    GdiTable& t = Gdi();
    switch (object) {
    case SYSTEM_FONT:
        return StockFont(t.systemFont, 16, L"System");
    case DEFAULT_GUI_FONT:
        return StockFont(t.guiFont, -11, L"Sans");
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    auto& objects = Gdi().objects;
    auto it = objects.find(object);
    if (it == objects.end() || it->second.stock) return FALSE;
    std::unique_ptr<CFont> temporary = std::move(it->second.temporary);
    std::unique_ptr<CRgn> temporaryRegion = std::move(it->second.temporaryRegion);
    objects.erase(it);
    return TRUE;
}

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    default:
        return RGB(240, 240, 240);
    }
}

SIZE KvFontCell(HFONT font) {
    auto& objects = Gdi().objects;
    auto it = objects.find(font);
    LONG height = 16, width = 0;
    if (it != objects.end() && it->second.kind == GdiKind::Font) {
        height = std::labs(it->second.font.lfHeight);
        width = std::labs(it->second.font.lfWidth);
        if (height == 0) height = 16;
    }
    if (width == 0) width = height / 2 > 0 ? height / 2 : 1;
    return SIZE{width, height};
}

size_t KvLiveGdiObjectCount() {
    size_t n = 0;
    for (auto& [h, r] : Gdi().objects)
        n += r.stock ? 0 : 1;
    return n;
}

// --- Objects ---

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)

CGdiObject::~CGdiObject() {
    if (!m_bKvTemporary) DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ h = GetStockObject(index);
    return h ? Attach(h) : FALSE;
}

CFont* CFont::FromHandle(HFONT font) {
    auto& objects = Gdi().objects;
    auto it = objects.find(font);
    if (it == objects.end() || it->second.kind != GdiKind::Font) return nullptr;
    if (!it->second.temporary) {
        it->second.temporary = std::make_unique<CFont>();
        // The temporary only looks at the handle; it never deletes it.
        it->second.temporary->m_hObject = font;
        it->second.temporary->m_bKvTemporary = true;
    }
    return it->second.temporary.get();
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (m_hObject || !logFont) return FALSE;
    m_hObject = NewObject(GdiKind::Font);
    Gdi().objects[m_hObject].font = *logFont;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*) {
    const LONG height = -static_cast<LONG>(std::lround(pointSize * 96.0 / 720.0));
    LOGFONT lf = MakeLogFont(height, faceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf = MakeLogFont(height, faceName);
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    auto& objects = Gdi().objects;
    auto it = objects.find(m_hObject);
    if (!logFont || it == objects.end()) return 0;
    *logFont = it->second.font;
    return static_cast<int>(sizeof(LOGFONT));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (m_hObject) return FALSE;
    m_hObject = NewObject(GdiKind::Brush);
    m_color = color;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    if (m_hObject) return FALSE;
    m_hObject = NewObject(GdiKind::Pen);
    m_style = style;
    m_width = width;
    m_color = color;
    return TRUE;
}

namespace {
using Rects = std::vector<RECT>;

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// a minus b: at most four pieces.
void Subtract(const RECT& a, const RECT& b, Rects& out) {
    const RECT cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    if (Empty(cut)) {
        out.push_back(a);
        return;
    }
    const RECT pieces[] = {{a.left, a.top, a.right, cut.top},
                           {a.left, cut.bottom, a.right, a.bottom},
                           {a.left, cut.top, cut.left, cut.bottom},
                           {cut.right, cut.top, a.right, cut.bottom}};
    for (const RECT& p : pieces) {
        if (!Empty(p)) out.push_back(p);
    }
}

Rects Minus(const Rects& a, const Rects& b) {
    Rects current = a;
    for (const RECT& cut : b) {
        Rects next;
        for (const RECT& r : current)
            Subtract(r, cut, next);
        current.swap(next);
    }
    return current;
}

Rects Intersect(const Rects& a, const Rects& b) {
    Rects out;
    for (const RECT& x : a) {
        for (const RECT& y : b) {
            const RECT r{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
                         std::min(x.bottom, y.bottom)};
            if (!Empty(r)) out.push_back(r);
        }
    }
    return out;
}

GdiRecord* Region(HGDIOBJ h) {
    auto& objects = Gdi().objects;
    auto it = objects.find(h);
    return it != objects.end() && it->second.kind == GdiKind::Region ? &it->second : nullptr;
}

int RegionType(const Rects& rects) {
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    HGDIOBJ h = NewObject(GdiKind::Region);
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (!Empty(r)) Gdi().objects[h].rects.push_back(r);
    return static_cast<HRGN>(h);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    GdiRecord* d = Region(dest);
    GdiRecord* x = Region(a);
    GdiRecord* y = mode == RGN_COPY ? x : Region(b);
    if (!d || !x || !y) return ERROR;
    Rects result;
    switch (mode) {
    case RGN_COPY:
        result = x->rects;
        break;
    case RGN_AND:
        result = Intersect(x->rects, y->rects);
        break;
    case RGN_OR:
        result = x->rects;
        for (const RECT& r : Minus(y->rects, x->rects))
            result.push_back(r);
        break;
    case RGN_DIFF:
        result = Minus(x->rects, y->rects);
        break;
    case RGN_XOR:
        result = Minus(x->rects, y->rects);
        for (const RECT& r : Minus(y->rects, x->rects))
            result.push_back(r);
        break;
    default:
        return ERROR;
    }
    d->rects = std::move(result);
    return RegionType(d->rects);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    GdiRecord* x = Region(a);
    GdiRecord* y = Region(b);
    if (!x || !y) return FALSE;
    return Minus(x->rects, y->rects).empty() && Minus(y->rects, x->rects).empty() ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect) {
    GdiRecord* r = Region(region);
    if (!r || !rect) return ERROR;
    if (r->rects.empty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    RECT box = r->rects[0];
    for (const RECT& p : r->rects) {
        box.left = std::min(box.left, p.left);
        box.top = std::min(box.top, p.top);
        box.right = std::max(box.right, p.right);
        box.bottom = std::max(box.bottom, p.bottom);
    }
    *rect = box;
    return RegionType(r->rects);
}

CRgn* CRgn::FromHandle(HRGN region) {
    GdiRecord* r = Region(region);
    if (!r) return nullptr;
    if (!r->temporaryRegion) {
        r->temporaryRegion = std::make_unique<CRgn>();
        r->temporaryRegion->m_hObject = region;
        r->temporaryRegion->m_bKvTemporary = true;
    }
    return r->temporaryRegion.get();
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    if (m_hObject) return FALSE;
    m_hObject = ::CreateRectRgn(left, top, right, bottom);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    return CreateRectRgn(left, top, right, bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr,
                        mode);
}

int CRgn::CopyRgn(const CRgn* source) {
    return CombineRgn(source, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
    return other ? ::EqualRgn(*this, *other) : FALSE;
}

int CRgn::GetRgnBox(LPRECT rect) const {
    return ::GetRgnBox(*this, rect);
}

namespace {
// A picture of a module as a bitmap or icon handle; the size comes from the picture's
// file header when it has one (bitmap files; icons count as 32 by 32).
HGDIOBJ LoadPicture(HINSTANCE module, LPCWSTR name, UINT kind) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    const KvPicture* picture = KvFindPicture(KvModuleResourceTable(module), kind, id);
    if (!picture) return nullptr;
    HGDIOBJ h = NewObject(kind == KvPictureIcon ? GdiKind::Icon : GdiKind::Bitmap);
    SIZE size{32, 32};
    if (kind == KvPictureBitmap) {
        size = SIZE{0, 0};
        if (picture->bytes && picture->size >= 26 && picture->bytes[0] == 'B' && picture->bytes[1] == 'M') {
            std::int32_t w = 0, height = 0;
            std::memcpy(&w, picture->bytes + 18, 4);
            std::memcpy(&height, picture->bytes + 22, 4);
            size = SIZE{w, height < 0 ? -height : height};
        }
    }
    Gdi().objects[h].size = size;
    return h;
}
} // namespace

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
    return static_cast<HBITMAP>(LoadPicture(module, name, KvPictureBitmap));
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
    return static_cast<HICON>(LoadPicture(module, name, KvPictureIcon));
}

BOOL DestroyIcon(HICON icon) {
    auto& objects = Gdi().objects;
    auto it = objects.find(icon);
    if (it == objects.end() || it->second.kind != GdiKind::Icon) return FALSE;
    objects.erase(it);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    if (m_hObject) return FALSE;
    m_hObject = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    return m_hObject ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
    auto& objects = Gdi().objects;
    auto it = objects.find(m_hObject);
    if (!bitmap || it == objects.end() || it->second.kind != GdiKind::Bitmap) return 0;
    const SIZE size = it->second.size;
    *bitmap = BITMAP{0, size.cx, size.cy, ((size.cx * 24 + 31) / 32) * 4, 1, 24, nullptr};
    return static_cast<int>(sizeof(BITMAP));
}

// --- Device contexts ---

CDC::CDC() {
    GdiTable& t = Gdi();
    t.next += 4;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(t.next);
    t.dcs[m_hDC] = this;
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    Gdi().dcs.erase(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT, UINT state) {
    if (!rect) return FALSE;
    m_kvFrames.emplace_back(*rect, state);
    return TRUE;
}

CDC* CDC::FromHandle(HDC dc) {
    auto& dcs = Gdi().dcs;
    auto it = dcs.find(dc);
    return it == dcs.end() ? nullptr : it->second;
}

CDC* kvmsg::DcFromHandle(HDC hdc) {
    return CDC::FromHandle(hdc);
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    return m_hDC ? TRUE : FALSE;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = CFont::FromHandle(font_ ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    if (font) font_ = static_cast<HFONT>(font->m_hObject);
    return old;
}

CPen* CDC::SelectObject(CPen* pen) {
    return std::exchange(pen_, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return std::exchange(brush_, brush);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return std::exchange(bitmap_, bitmap);
}

CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ h = GetStockObject(index);
    if (!h) return nullptr;
    return SelectObject(CFont::FromHandle(static_cast<HFONT>(h)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(font_ ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    const SIZE cell = KvFontCell(font_);
    if (!text || count < 0) count = 0;
    return CSize(cell.cx * count, cell.cy);
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    if (!metrics) return FALSE;
    const SIZE cell = KvFontCell(font_);
    *metrics =
        TEXTMETRIC{cell.cy, cell.cy * 4 / 5, cell.cy - cell.cy * 4 / 5, 0, 0, cell.cx, cell.cx, FW_NORMAL};
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    if (count < 0) count = text ? static_cast<int>(std::wcslen(text)) : 0;
    const CSize extent = GetTextExtent(text, count);
    if (rect && (format & DT_CALCRECT)) {
        rect->right = rect->left + extent.cx;
        rect->bottom = rect->top + extent.cy;
    }
    return extent.cy;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int, int, const CString&) {
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(textColor_, color);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(bkColor_, color);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(bkMode_, mode);
}

int CDC::SetROP2(int mode) {
    return std::exchange(rop2_, mode);
}

void CDC::FillSolidRect(LPCRECT, COLORREF color) {
    bkColor_ = color;
}
BOOL CDC::Rectangle(int, int, int, int) {
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old = position_;
    position_ = CPoint(x, y);
    return old;
}

std::vector<KvDrawnLine>& KvDrawnLines() {
    static std::vector<KvDrawnLine> lines;
    return lines;
}

std::vector<KvReleasedDc>& KvReleasedDcs() {
    static std::vector<KvReleasedDc> released;
    return released;
}

BOOL CDC::LineTo(int x, int y) {
    KvDrawnLines().push_back({m_hWndOwner, position_, CPoint(x, y), pen_ ? pen_->m_color : 0, pen_ ? pen_->m_width : 1,
                              pen_ ? pen_->m_style : PS_SOLID, rop2_});
    const CPoint from = position_;
    position_ = CPoint(x, y);
    ++m_lineCount;
    m_kvLines.emplace_back(from, position_);
    if (KvWndState* s = m_hWndOwner ? KvWndFind(m_hWndOwner) : nullptr) s->drawnLines.push_back({from, position_});
    return TRUE;
}

BOOL CDC::DrawFocusRect(LPCRECT) {
    return TRUE;
}

CWindowDC::CWindowDC(CWnd* wnd) {
    m_hWndOwner = wnd ? wnd->m_hWnd : nullptr;
}

CWindowDC::~CWindowDC() {
    KvReleasedDcs().push_back({m_hWndOwner, pen_, rop2_});
}

std::vector<std::pair<CPoint, CPoint>> KvDrawnLines(HWND window) {
    std::vector<std::pair<CPoint, CPoint>> lines;
    if (KvWndState* s = KvWndFind(window))
        for (const auto& [from, to] : s->drawnLines) lines.emplace_back(CPoint(from), CPoint(to));
    return lines;
}
