// The change analysis of topology pairs and the surface-parameter tests that also
// narrow the topology comparison's candidates.
#include <cmath>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BdfFacepairChangeInfo.h"
#include "bodydiff/BdfTopoDiffControl.h"
#include "bodydiff/BodyDiffComparison.h"
#include "bodydiff/FaceDiff.h"
#include "bodydiff/BodyDiffListItems.h"
#include "MIL/Common/KMIL/MILIntersections.h"
#include "MIL/Common/KMIL/MILTolerance.h"

namespace {
// Both records of the kind's type, or none.
template <class P> bool Both(const BDiffSurfParams* r1, const BDiffSurfParams* r2, const P*& p1, const P*& p2) {
    // A null record casts to null, so a missing record gives false just as one of another type
    // does; the tests below then answer that nothing differs.
    p1 = dynamic_cast<const P*>(r1);
    p2 = dynamic_cast<const P*>(r2);
    return p1 && p2;
}

} // namespace

int BdfTopoDiffControl::FaceKind(const MOD_FACE& face, bool& simplified) {
    return BodyDiffComparison::KindClass(face, simplified);
}

bool BdfTopoDiffControl::SameSurfaceKind(const MOD_FACE& face1, const MOD_FACE& face2, bool& simplified1,
                                         bool& simplified2, int& kind) {
    kind = FaceKind(face1, simplified1);
    return kind == FaceKind(face2, simplified2);
}

bool BdfTopoDiffControl::MakeSurfParams(const MOD_FACE& face, int kind, BDiffSurfParams*& out, bool simplified) {
    // For other kinds out keeps its value, so callers set it to null first; the return value is
    // true either way.
    if (kind >= 0 && kind <= 3) out = BDiffReadSurfParams(face, kind, simplified);
    return true;
}

// Appends one entry per face, null where nothing was read. With an empty list to start from,
// record i belongs to face i, which FilterByParams relies on.
bool BdfTopoDiffControl::MakeParamsList(const MOD_ENTITY_LIST& faces, PtrList& out) {
    for (int i = 0; i < faces.count(); ++i) {
        bool simplified = false;
        const int kind = FaceKind(BodyDiffFaceAt(faces, i), simplified);
        BDiffSurfParams* record = nullptr;
        if (kind != 4) MakeSurfParams(BodyDiffFaceAt(faces, i), kind, record, simplified);
        out.Append(record);
    }
    return true;
}

// Applies the orientation test, then the radius test, to candidates and records in step. A test
// that rejects every candidate is undone, since it does not help to choose between them. Records
// taken out are not freed here, so the caller has to keep its own list of them.
bool BdfTopoDiffControl::FilterByParams(const BDiffSurfParams* params, MOD_ENTITY_LIST& candidates,
                                        PtrList& records) {
    // One test: candidates failing it go with their records, unless all would.
    auto filter = [&](bool (*same)(int, const BDiffSurfParams*, const BDiffSurfParams*)) {
        MOD_ENTITY_LIST savedFaces;
        savedFaces.append_all(candidates);
        const PtrList savedRecords = records;
        for (int i = 0; i < candidates.count();) {
            bool simplified = false;
            const int kind = FaceKind(BodyDiffFaceAt(candidates, i), simplified);
            if (same(kind, params, static_cast<const BDiffSurfParams*>(records.ItemAt(i)))) {
                ++i;
                continue;
            }
            // Face and record go together and i stays, because the next candidate moves into this
            // place.
            candidates.remove_at(i);
            records.RemoveAt(i);
        }
        if (candidates.count() == 0) {
            candidates.append_all(savedFaces);
            records = savedRecords;
        }
    };
    filter(&SameOrientation);
    if (candidates.count() == 1) return true;
    filter(&SameRadii);
    return true;
}

// Missing records and kinds without a radius count as equal, so only a measured difference answers
// false. Lengths are held to the general tolerance and the cone's half angle to the fine one; a
// difference equal to the tolerance is already too much.
bool BdfTopoDiffControl::SameRadii(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2) {
    if (!r1 || !r2) return true;
    const double t = GetBDiffOptions().GetTolerance(), f = GetBDiffOptions().GetFineTolerance();
    switch (kind) {
    case 1: {
        const BDiffConeParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        return std::fabs(a->radius - b->radius) < t && std::fabs(a->halfAngle - b->halfAngle) < f;
    }
    case 2: {
        const BDiffSphParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        return std::fabs(a->radius - b->radius) < t;
    }
    case 3: {
        const BDiffTorParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        return std::fabs(a->minor - b->minor) < t && std::fabs(a->major - b->major) < t;
    }
    default:
        return true;
    }
}

bool BdfTopoDiffControl::SameOrientation(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2) {
    if (!r1 || !r2) return true;
    const double f = GetBDiffOptions().GetFineTolerance();
    switch (kind) {
    case 0: {
        const BDiffPlaneParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        double angle = 0.0;
        a->normal.MILAngleBetween(b->normal, angle);
        // Angles near 0 and near BDiffPi both pass, so planes with opposite normals count as
        // equally oriented. With f = 0.01, say, an angle of 0.005 passes and 0.02 does not.
        return (-f < angle && angle < f) || (BDiffPi - f < angle && angle < BDiffPi + f);
    }
    case 1: {
        const BDiffConeParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        // Compares the axes as whole lines, point and direction, so a parallel axis moved sideways
        // is not the same orientation.
        return MILLinesCoincide(a->root, a->axis, b->root, b->axis, MILPositionTolerance);
    }
    case 3: {
        const BDiffTorParams *a, *b;
        if (!Both(r1, r2, a, b)) return true;
        return MILLinesCoincide(a->centre, a->axis, b->centre, b->axis, MILPositionTolerance);
    }
    default:
        return true;
    }
}

// Needs no null check of its own: Both answers false for a null record, and the position then
// counts as the same.
bool BdfTopoDiffControl::SamePosition(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2) {
    const double t = GetBDiffOptions().GetTolerance();
    auto near = [t](const MILPosition& a, const MILPosition& b) { return a.IsNear(b, t); };
    switch (kind) {
    case 0: {
        const BDiffPlaneParams *a, *b;
        return !Both(r1, r2, a, b) || near(a->root, b->root);
    }
    case 1: {
        const BDiffConeParams *a, *b;
        return !Both(r1, r2, a, b) || near(a->root, b->root);
    }
    case 2: {
        const BDiffSphParams *a, *b;
        return !Both(r1, r2, a, b) || near(a->centre, b->centre);
    }
    case 3: {
        const BDiffTorParams *a, *b;
        return !Both(r1, r2, a, b) || near(a->centre, b->centre);
    }
    default:
        return true;
    }
}

// Adds change records to each topology pair. A different surface kind gives a geometry change
// alone, since parameters of two kinds cannot be compared; otherwise the radius, rotation and
// translation tests run in turn, and a pair can collect several records.
bool BdfTopoDiffControl::ClassifyChanges(BdfTopoDiffData& data) {
    for (int i = 0; i < data.topologyPairs.GetCount(); ++i) {
        auto* pair = static_cast<BdfFacePair*>(data.topologyPairs.ItemAt(i));
        BDiffResult r;
        IFace *face1 = nullptr, *face2 = nullptr;
        pair->GetFace1(r, face1);
        pair->GetFace2(r, face2);
        const MOD_FACE f1(face1), f2(face2);
        BdfPointerList& changes = pair->Changes();
        bool s1 = false, s2 = false;
        int kind = 5;
        if (!SameSurfaceKind(f1, f2, s1, s2, kind)) {
            changes.Append(new BdfFacepairGeometryChange(0));
            continue;
        }
        BDiffSurfParams *p1 = nullptr, *p2 = nullptr;
        MakeSurfParams(f1, kind, p1, s1);
        MakeSurfParams(f2, kind, p2, s2);
        if (!SameRadii(kind, p1, p2)) changes.Append(new BdfFacepairRadiusChange(1));
        if (!SameOrientation(kind, p1, p2)) changes.Append(new BdfFacepairRotationalChange(2));
        const MILBox b1 = f1.box(), b2 = f2.box();
        // Comes after the other tests because it is also the fallback: with overlapping boxes and
        // no change noted so far, translation is recorded, so no pair is left without an entry. A
        // plane shifted parallel to itself, clear of its old box, gets just this one.
        if (!MILBoxesOverlap(&b1, &b2) || changes.GetCount() == 0)
            changes.Append(new BdfFacepairTranslationalChange(3));
        delete p1;
        delete p2;
    }
    return true;
}
