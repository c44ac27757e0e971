/*
 * Wraps a host drawing to count its sheets and views and to keep an event sink on it. Views are
 * reached only through the current sheet, so counting all of them means activating one sheet after
 * another while a DrawingSheetGuard holds the name of the sheet to return to. The drawing
 * interface is fetched once at construction, and the counting methods test for its absence.
 */
#include "addin/CKvDrawingDoc.h"

#include <vector>

#include "addin/kvxViewEvents.h"

CKvDrawingDoc::CKvDrawingDoc(IKvModelDoc* document) : CKvModelDoc(document) {
    if (m_document) m_document->QueryInterface(IID_IKvDrawingDoc, reinterpret_cast<void**>(&m_drawing));
}

CKvDrawingDoc::~CKvDrawingDoc() {
    // The sink goes first, while the drawing and the base class's document are still held.
    CControlItem::Destroy(m_events);
    m_events = nullptr;
    if (m_drawing) m_drawing->Release();
    m_drawing = nullptr;
}

void CKvDrawingDoc::SetApplication(CKvApp* application) {
    // The sink is made on the first call only; later calls just pass the application on.
    if (!m_events) {
        m_events = new kvxDrawingEvents(this);
        m_events->Connect(m_document);
    }
    CKvModelDoc::SetApplication(application);
}

int CKvDrawingDoc::GetSheetCount() {
    LONG count = -1;
    if (!m_drawing || FAILED(m_drawing->GetSheetCount(&count))) return -1;
    return count;
}

int CKvDrawingDoc::CountViewsOnActiveSheet() {
    if (!m_drawing) return -1;
    BSTR sheet = nullptr;
    if (FAILED(m_drawing->GetCurrentSheetName(&sheet)) || !sheet || !*sheet) {
        SysFreeString(sheet);
        return -1;
    }
    SysFreeString(sheet);
    // Starting at -1 leaves the first view out: a chain of four views gives 3.
    int count = -1;
    IKvDrawingView* view = nullptr;
    if (FAILED(m_drawing->GetFirstView(&view))) return count;
    while (view) {
        ++count;
        IKvDrawingView* next = nullptr;
        const HRESULT hr = view->GetNextView(&next);
        view->Release();
        view = SUCCEEDED(hr) ? next : nullptr;
    }
    return count;
}

int CKvDrawingDoc::CountAllViews() {
    const int sheets = GetSheetCount();
    if (!m_drawing || sheets < 1) return 0;
    // Made before any sheet is activated, so every later return restores the current sheet.
    DrawingSheetGuard guard(m_drawing);
    std::vector<BSTR> names(static_cast<size_t>(sheets), nullptr);
    LONG filled = 0;
    if (FAILED(m_drawing->GetSheetNames(sheets, names.data(), &filled))) return 0;
    filled = std::min<LONG>(filled, sheets);
    int total = 0;
    for (LONG i = 0; i < filled; ++i) {
        BSTR name = names[static_cast<size_t>(i)];
        // A lone sheet needs no activation. Two sheets with chains of four and three views give 3
        // + 2 = 5.
        if (sheets > 1) {
            VARIANT_BOOL done = 0;
            m_drawing->ActivateSheet(name, &done);
        }
        total += CountViewsOnActiveSheet();
        SysFreeString(name);
    }
    return total;
}

int CKvDrawingDoc::GetSubObjectCount() {
    if (!m_document || !m_drawing) return 0;
    IKvDrawingSubObject* object = nullptr;
    if (FAILED(m_drawing->GetSubObject(&object)) || !object) return 0;
    LONG count = -1;
    if (FAILED(object->GetCount(&count))) count = -1;
    object->Release();
    return count;
}

DrawingSheetGuard::DrawingSheetGuard(IKvDrawingDoc* drawing) : m_drawing(drawing) {
    if (!m_drawing) return;
    // The guard's own reference keeps the drawing alive until the destructor has switched back.
    m_drawing->AddRef();
    m_drawing->GetCurrentSheetName(&m_sheetName);
}

DrawingSheetGuard::~DrawingSheetGuard() {
    if (!m_drawing) return;
    LONG sheets = 0;
    if (m_sheetName && SUCCEEDED(m_drawing->GetSheetCount(&sheets)) && sheets > 1) {
        VARIANT_BOOL done = 0;
        m_drawing->ActivateSheet(m_sheetName, &done);
    }
    SysFreeString(m_sheetName);
    m_drawing->Release();
}
