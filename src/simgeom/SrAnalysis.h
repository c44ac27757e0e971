// The analysis of one sample grid: six cached test slots and the tests built on them.
//
// Slots 0 plane, 1 normals on one circle (the extrusion test), 2 revolution, 3 sections,
// 4 constant non-positive curvature, 5 knot lines move once from "not computed" to a
// yes or a no, and keep a description for a yes, so a question asked twice costs
// nothing the second time. The cone, cylinder, torus and sphere tests, and the further
// tests on slot 3, read the slots each time. Every test answers false rather than
// failing; a description is written only with a yes. The analysis owns its grid.
#pragma once

#include <memory>

#include "simgeom/SrSampleGrid.h"

struct SrNormalCircleDesc {
    double angle = 0.0;
    MILVector axis;
    SrIsoLine end;
    unsigned char planarEnd = 0;
    unsigned char second = 0;
};

struct SrRevolutionDesc {
    MILVector axisPoint;
    MILVector axisDirection;
    SrIsoLine profile;
    unsigned char meridian = 1;
};

struct SrConeDesc {
    MILVector root;
    MILVector axis;
    double radius = 0.0;
    double halfAngle = 0.0;
    int flag = 0;
};

struct SrCylinderDesc {
    MILVector root;
    MILVector axis;
    double radius = 0.0;
};

struct SrTorusDesc {
    MILVector centre;
    MILVector axis;
    double major = 0.0;
    double minor = 0.0;
};

struct SrSphereDesc {
    MILVector centre;
    double radius = 0.0;
};

struct SrSectionDesc {
    SrIsoLine section;
    SrIsoLine across;
    unsigned char equalScale = 0;
    unsigned char equalDirection = 0;
    unsigned char linearScale = 0;
    unsigned char allSimple = 0;
    unsigned char perpendicular = 0;
};

struct SrRuledDesc {
    SrIsoLine first;
    SrIsoLine last;
};

struct SrKnotLineDesc {
    int family = -1;
    SrIsoLine first;
    SrIsoLine last;
    int firstCode = 0;
    int lastCode = 0;
    std::vector<double> knots;
};

struct SrCurvatureSignDesc {
    int class0 = 0;
    int class1 = 0;
    int kind = 0;
};

enum SrSlot {
    SR_SLOT_PLANE,
    SR_SLOT_EXTRUSION,
    SR_SLOT_REVOLUTION,
    SR_SLOT_SECTIONS,
    SR_SLOT_CURVATURE,
    SR_SLOT_KNOTS,
    SR_SLOT_COUNT
};

class SrAnalysis {
public:
    explicit SrAnalysis(std::unique_ptr<SrSampleGrid> grid);

    bool TestPlane(SrPlaneDesc* desc = nullptr);
    bool TestExtrusion(SrNormalCircleDesc* desc = nullptr);
    bool TestRevolution(SrRevolutionDesc* desc = nullptr);
    bool TestSections(SrSectionDesc* desc = nullptr);
    bool TestConstantNonPositiveCurvature();
    bool TestKnotSections(SrKnotLineDesc* desc = nullptr);

    bool TestCone(SrConeDesc* desc = nullptr);
    bool TestCylinder(SrCylinderDesc* desc = nullptr);
    bool TestTorus(SrTorusDesc* desc = nullptr);
    bool TestSphere(SrSphereDesc* desc = nullptr);
    bool TestSectionRadius(double* radius = nullptr);
    bool TestCircularSections();
    bool TestRuled(SrRuledDesc* desc = nullptr);
    // Always yes.
    bool TestCurvatureSigns(SrCurvatureSignDesc* desc = nullptr);

    SrSampleGrid& Grid() { return *m_grid; }
    // -1 not computed, 0 no, 1 yes.
    int State(int slot) const { return m_state[slot]; }

private:
    template <class Desc, class Compute>
    bool Slot(int slot, std::unique_ptr<Desc>& kept, Desc* desc, Compute compute);

    bool ComputePlane(SrPlaneDesc* desc);
    bool ComputeExtrusion(SrNormalCircleDesc* desc);
    bool ComputeRevolution(SrRevolutionDesc* desc);
    bool FamilyRevolution(int family, SrRevolutionDesc* desc);
    bool ComputeSections(SrSectionDesc* desc);
    bool SectionFamily(int family, SrSectionDesc* desc);
    bool ComputeCurvature();
    bool ComputeKnotSections(SrKnotLineDesc* desc);
    int KnotLineCode(const SrIsoLine& line);

    std::unique_ptr<SrSampleGrid> m_grid;
    int m_state[SR_SLOT_COUNT];
    std::unique_ptr<SrPlaneDesc> m_plane;
    std::unique_ptr<SrNormalCircleDesc> m_extrusion;
    std::unique_ptr<SrRevolutionDesc> m_revolution;
    std::unique_ptr<SrSectionDesc> m_sections;
    std::unique_ptr<unsigned char> m_curvature;
    std::unique_ptr<SrKnotLineDesc> m_knots;
};
