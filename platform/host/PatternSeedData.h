// What the data interfaces of the pattern and mirror feature types share: the seeds
// they copy. Seed features come with a reference each; seed faces and bodies are
// selected entities, handed out only inside a selection access (AccessSelections ...
// ReleaseSelectionAccess). Arrays fill caller storage of the given count and answer
// E_INVALIDARG for a count that differs from what the feature holds.
#pragma once

#include "host/HostCommon.h"

struct IKvPatternSeeds : IDispatch {
    virtual HRESULT GetSeedFeatureCount(LONG* count) = 0;
    virtual HRESULT GetSeedFeatures(LONG count, IDispatch** features) = 0;
    virtual HRESULT GetSeedFaceCount(LONG* count) = 0;
    virtual HRESULT GetSeedFaces(LONG count, IDispatch** faces) = 0;
    virtual HRESULT GetBodyCount(LONG* count) = 0;
    virtual HRESULT GetBodies(LONG count, IBody2** bodies) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};

// Instances a pattern leaves out, numbered from 0 (row by row in a grid).
struct IKvPatternSkips : IKvPatternSeeds {
    virtual HRESULT GetSkippedCount(LONG* count) = 0;
    virtual HRESULT GetSkipped(LONG count, LONG* instances) = 0;
    virtual HRESULT PutSkipped(LONG count, const LONG* instances) = 0;
};
