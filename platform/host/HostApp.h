// The host application: documents, preferences, the task pane, the journal, the
// math utility. Its events are in HostEvents.h.
#pragma once

#include "host/HostCommon.h"

struct IKvModeler;

struct IKvApp : IDispatch {
    // The document in front; S_OK with null when none is open.
    virtual HRESULT GetActiveDoc(IKvModelDoc** document) = 0;
    virtual HRESULT GetDocumentCount(LONG* count) = 0;
    virtual HRESULT GetDocuments(LONG capacity, IKvModelDoc** documents, LONG* filled) = 0;
    // Opens the document at path (or activates it when it is open already).
    // errors: 0 opened, 2 no such file.
    virtual HRESULT OpenDoc(BSTR path, LONG options, LONG* errors, IKvModelDoc** document) = 0;
    // A new, never saved document of a KvDocType.
    virtual HRESULT NewDoc(LONG type, IKvModelDoc** document) = 0;
    // Brings the document with that title to the front. errors: 0 done, 1 unknown title.
    virtual HRESULT ActivateDoc(BSTR title, LONG options, LONG* errors, IKvModelDoc** document) = 0;
    virtual HRESULT CloseDoc(BSTR title, VARIANT_BOOL* done) = 0;

    // The language the host runs in ("english", ...).
    virtual HRESULT GetLanguageName(BSTR* name) = 0;
    // User preferences by id; an unknown id reads as false / 0 / 0.0.
    virtual HRESULT GetBoolPref(LONG id, VARIANT_BOOL* value) = 0;
    virtual HRESULT SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) = 0;
    virtual HRESULT GetIntPref(LONG id, LONG* value) = 0;
    virtual HRESULT SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) = 0;
    virtual HRESULT GetDoublePref(LONG id, double* value) = 0;
    virtual HRESULT SetDoublePref(LONG id, double value, VARIANT_BOOL* done) = 0;
    // A numeric host value by id (spin steps and the like); E_INVALIDARG for an unknown id.
    virtual HRESULT GetValue(LONG id, double* value) = 0;
    // A flag add-ins raise while they drive the host from a task pane.
    virtual HRESULT GetHostState(VARIANT_BOOL* state) = 0;
    virtual HRESULT SetHostState(VARIANT_BOOL state) = 0;

    // A new task-pane tab with a picture and a tooltip.
    virtual HRESULT AddTaskPaneTab(BSTR picturePath, BSTR tooltip, IKvTaskPaneView** view) = 0;
    virtual HRESULT GetMathUtility(IKvMathUtility** utility) = 0;
    // Hands the host the name the next save uses. errors and warnings are 0 when accepted.
    virtual HRESULT HandOverName(BSTR name, LONG options, LONG* errors, LONG* warnings) = 0;
    // The application's modelling object: a modeller for bodies, surfaces, curves and
    // cutting planes that belong to no document.
    virtual HRESULT GetModeler(IKvModeler** modeler) = 0;
    // Tells the host that an add-in changed the open document at path (the host brings
    // what shows it up to date). done is false when no open document has that path.
    virtual HRESULT DocumentChanged(BSTR path, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvApp, 0x0001);

// The command journal, queried from the application.
struct IKvJournal : IDispatch {
    virtual HRESULT AddText(BSTR text) = 0;
};
KV_HOST_IID(IKvJournal, 0x0002);

struct IKvTaskPaneView : IDispatch {
    // Creates the control registered under progId inside the tab; license is not used.
    // REGDB_E_CLASSNOTREG for an unknown ProgID.
    virtual HRESULT AddControl(BSTR progId, BSTR license, IUnknown** control) = 0;
    // Removes the tab and releases its control.
    virtual HRESULT Remove(VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvTaskPaneView, 0x0003);

// Transforms, points and vectors. A transform's 16 values: a 3x3 rotation row by
// row [0..8], the translation [9..11], the scale [12], and three unused zeros.
// A point p maps to scale * R p + t; a vector v to scale * R v.
struct IKvMathUtility : IDispatch {
    virtual HRESULT CreateTransform(LONG count, const double* values, IKvMathTransform** transform) = 0;
    virtual HRESULT CreatePoint(const double* xyz, IKvMathPoint** point) = 0;
    virtual HRESULT CreateVector(const double* xyz, IKvMathVector** vector) = 0;
};
KV_HOST_IID(IKvMathUtility, 0x0004);

struct IKvMathTransform : IDispatch {
    virtual HRESULT GetData(LONG capacity, double* values) = 0;
    // E_FAIL for a singular transform (zero scale).
    virtual HRESULT Inverse(IKvMathTransform** inverse) = 0;
    // This transform followed by then.
    virtual HRESULT Multiply(IKvMathTransform* then, IKvMathTransform** product) = 0;
};
KV_HOST_IID(IKvMathTransform, 0x0005);

struct IKvMathPoint : IDispatch {
    virtual HRESULT GetCoords(double* xyz) = 0;
    virtual HRESULT MultiplyTransform(IKvMathTransform* transform, IKvMathPoint** result) = 0;
};
KV_HOST_IID(IKvMathPoint, 0x0006);

struct IKvMathVector : IDispatch {
    virtual HRESULT GetCoords(double* xyz) = 0;
    virtual HRESULT MultiplyTransform(IKvMathTransform* transform, IKvMathVector** result) = 0;
    virtual HRESULT Dot(IKvMathVector* other, double* product) = 0;
};
KV_HOST_IID(IKvMathVector, 0x0007);
