// CKvDrawingDoc: the wrapper of one open host drawing. It owns its drawing event sink
// (made when it is given its application) and one reference on the document's drawing
// interface; it counts sheets and drawing views. DrawingSheetGuard remembers the
// current sheet for a scope and makes it current again at the end.
#pragma once

#include "addin/CKvModelDoc.h"

class kvxDrawingEvents;

class CKvDrawingDoc : public CKvModelDoc {
public:
    explicit CKvDrawingDoc(IKvModelDoc* document);
    ~CKvDrawingDoc() override;

    void SetApplication(CKvApp* application) override;
    bool IsEditing() override { return false; }
    virtual int OnEvent5() { return 1; }
    virtual int OnEvent24() { return 1; }

    // -1 without a drawing interface or an answer.
    int GetSheetCount();
    // The views of the current sheet after its own first view; -1 without a sheet.
    int CountViewsOnActiveSheet();
    // The views of every sheet; the current sheet stays current.
    int CountAllViews();
    // 0 without a document or sub-object; -1 when the sub-object does not answer.
    int GetSubObjectCount();

    IKvDrawingDoc* GetDrawing() const { return m_drawing; }
    kvxDrawingEvents* GetEventSink() const { return m_events; }

private:
    kvxDrawingEvents* m_events = nullptr;
    IKvDrawingDoc* m_drawing = nullptr;
};

class DrawingSheetGuard {
public:
    explicit DrawingSheetGuard(IKvDrawingDoc* drawing);
    ~DrawingSheetGuard();
    DrawingSheetGuard(const DrawingSheetGuard&) = delete;
    DrawingSheetGuard& operator=(const DrawingSheetGuard&) = delete;

private:
    BSTR m_sheetName = nullptr;
    IKvDrawingDoc* m_drawing;
};
