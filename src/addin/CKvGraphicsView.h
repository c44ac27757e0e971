// CKvGraphicsView: the wrapper of one host model view of a document. Attach keeps a
// reference on the host view, connects the view's event sink and registers the
// wrapper under the view's window in the process-wide view registry (the first
// wrapper of a window stays registered). The document wrapper that made it owns it.
// Destroying it takes its window out of the registry, ends its sink and gives back
// the view object and the host view.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

class CKvModelDoc;
class kvxViewEvents;

class CKvGraphicsView : public CObject {
public:
    CKvGraphicsView() = default;
    ~CKvGraphicsView() override;
    CKvGraphicsView(const CKvGraphicsView&) = delete;
    CKvGraphicsView& operator=(const CKvGraphicsView&) = delete;

    // Adds a reference on the view.
    virtual void Attach(IKvModelView* view);
    // Copies the other view's orientation, scale and translation where they differ.
    virtual void SyncWith(CKvGraphicsView* other);
    virtual void OnEvent4() {}
    // The 13 values are not read: the view is asked for its state instead.
    virtual void OnTransform(const double* values);
    virtual void OnEvent5() {}

    void SetOwnerDocument(CKvModelDoc* document) { m_owner = document; }
    CKvModelDoc* GetOwnerDocument() const { return m_owner; }
    IKvModelView* GetHostView() const { return m_view; }
    LONG_PTR GetWindowKey() const { return m_windowKey; }
    kvxViewEvents* GetEventSink() const { return m_events; }

    // Mode query 1 into *firstAnswer, then the first of indexes 2..5 that answers 1.
    bool GetModeIndex(int* index, int* firstAnswer);
    bool GetViewState(double* orientation, double* scale, double* translation);
    bool SetViewState(const double* orientation, double scale, const double* translation);
    bool SetDisplayMode(int value);
    void SetDisplayMode2() { SetDisplayMode(2); }
    void SetDisplayMode0() { SetDisplayMode(0); }
    // 2 when the host does not answer.
    int GetDisplayValue();
    // Hands a and b to the view's two mode values when it shows in mode 1; answers
    // the mode query (0 when it fails).
    int SetModeValues(int a, int b);
    // An outline in yellow, exclusive-or with the screen; drawn twice it is gone.
    void DrawXorRectangle(int left, int top, int right, int bottom);

private:
    CKvModelDoc* m_owner = nullptr;
    IKvModelView* m_view = nullptr;
    kvxViewEvents* m_events = nullptr;
    LONG_PTR m_windowKey = 0;
    IDispatch* m_viewObject = nullptr;
};

// A view's display value: 2 when there is no view or it does not answer.
int ViewDisplayValue(IKvModelView* view);

// The view registry: window key to the first view wrapper attached to it.
CKvGraphicsView* FindRegisteredView(LONG_PTR windowKey);
int GetRegisteredViewCount();
void InitViewRegistry();
void FreeViewRegistry();
