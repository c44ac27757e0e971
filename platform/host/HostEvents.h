// The host's event interfaces (dispinterfaces): their IIDs and DISPIDs. Each
// event source offers IProvideClassInfo2 (its default source IID) and
// IConnectionPointContainer; events reach a sink as IDispatch::Invoke with the
// arguments listed here, in order.
#pragma once

#include "host/HostCommon.h"

struct DKvAppEvents;
struct DKvPartEvents;
struct DKvAssemblyEvents;
struct DKvDrawingEvents;
struct DKvModelViewEvents;
KV_DEFINE_GUID(DIID_DKvAppEvents, 0x4B560200u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);
KV_DEFINE_GUID(DIID_DKvPartEvents, 0x4B560201u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);
KV_DEFINE_GUID(DIID_DKvAssemblyEvents, 0x4B560202u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);
KV_DEFINE_GUID(DIID_DKvDrawingEvents, 0x4B560203u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);
KV_DEFINE_GUID(DIID_DKvModelViewEvents, 0x4B560204u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);

// Application events.
enum KvAppEvent : DISPID {
    kvAppDocOpened = 1,        // BSTR path
    kvAppDocCreated = 2,       // IDispatch document, LONG type
    kvAppClosing = 3,          //
    kvAppActiveDocChanged = 4, //
};

// Part document events.
enum KvPartEvent : DISPID {
    kvPartRegenerated = 1,       //
    kvPartDestroyed = 2,         //
    kvPartConfigChanged = 3,     //
    kvPartActiveViewChanged = 4, //
    kvPartSaved = 5,             //
    kvPartViewCreated = 14,      // IDispatch view
    kvPartFeatureChanged = 27,   //
    kvPartSuppressionChanged = 29,
};

// Assembly document events.
enum KvAssemblyEvent : DISPID {
    kvAsmDestroyed = 2,          //
    kvAsmConfigChanged = 3,      //
    kvAsmSaved = 5,              //
    kvAsmRegenerated = 11,       //
    kvAsmComponentAdded = 14,    // IDispatch component, LONG state
    kvAsmComponentChanged = 15,  // IDispatch component, LONG state
    kvAsmComponentStateSet = 18, // LONG state, BSTR component name
    kvAsmComponentRenamed = 20,  // LONG state, BSTR component name
    kvAsmActiveViewChanged = 21, //
    kvAsmSuppressionChanged = 33,
};

// Drawing document events.
enum KvDrawingEvent : DISPID {
    kvDrwDestroyed = 2,
    kvDrwSaved = 5,
    kvDrwSheetActivated = 24,
};

// Model view events.
enum KvModelViewEvent : DISPID {
    kvViewRepaint = 1,          // LONG window value
    kvViewTransformChanged = 2, // VARIANT: SAFEARRAY of 13 doubles (rotation, translation, scale)
    kvViewDestroyed = 3,        //
    kvViewActivated = 4,        //
    kvViewResized = 5,          //
};
