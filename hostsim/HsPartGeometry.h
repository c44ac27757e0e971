// The seam between a simulated part and its B-rep geometry.
//
// A part document (HsDocument of type part) holds at most one HsPartGeometry,
// installed with HsDocument::SetGeometry. The document asks it to regenerate
// whenever the built features change (a definition applied, suppression changed,
// the tree position moved, the configuration switched), and forwards the B-rep
// questions of the add-in to it: bodies, a feature's faces, mass properties.
// Without geometry a part has no bodies and features have no faces.
//
// Objects handed out through these calls carry one reference for the caller, as
// the interfaces they answer do; the geometry keeps owning them (and answers the
// same pointer for the same entity every time).
#pragma once

#include <vector>

#include "host/HostCommon.h"

class HsDocument;
class HsFeature;
struct HsLocator;

class HsPartGeometry {
public:
    virtual ~HsPartGeometry() = default;

    // Rebuilds the part from the features that are built now (HsFeature::IsBuilt):
    // in tree order, skipping suppressed and rolled-back ones. A feature that cannot
    // be built gets a non-zero status (HsFeature::SetStatus) and the answer is false.
    virtual bool Regenerate(HsDocument& part) = 0;

    // Bodies of a kind (0 solid, 1 sheet).
    virtual LONG BodyCount(LONG kind) = 0;
    // Fills at most capacity slots, each with a reference; answers how many it filled.
    virtual LONG GetBodies(LONG kind, LONG capacity, IBody2** bodies) = 0;
    // Same, as a VARIANT holding a SAFEARRAY of VT_DISPATCH; VT_EMPTY when there is none.
    virtual HRESULT GetBodiesVariant(LONG kind, VARIANT* bodies) = 0;

    // Faces a feature made, in the current state of the part.
    virtual LONG FeatureFaceCount(const HsFeature& feature) = 0;
    virtual LONG GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) = 0;

    // The entity of the current bodies nearest to a locator (an edge, face or vertex as
    // its kind says), borrowed: the same pointer until the next rebuild. Null without one.
    virtual IDispatch* Locate(const HsLocator& locator) = 0;

    // 12 values as IKvDocAux2::GetMassProperties gives them; false without a solid body.
    virtual bool MassProperties(double values[12]) = 0;

    // Faces of every body, read without host calls (for document snapshots).
    virtual long FaceCount() { return 0; }
};
