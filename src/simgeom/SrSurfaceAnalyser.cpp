/*
 * Turns the surface analysis into calls that return 0 for yes and 1 for no or failure, with
 * results written through plain pointers. Prepare must succeed first, since it samples the surface
 * and creates the analysis that the questions share. Each question passes through Guard, which
 * keeps exceptions from reaching the caller. The Check functions ask only for the verdict, while
 * the Get functions fill a local description and copy it out after a yes, so a no leaves the
 * caller's variables untouched.
 */
#include "simgeom/SrSurfaceAnalyser.h"

#include <algorithm>

namespace {
// There is no null test: vector outputs are mandatory and need room for three doubles, unlike the
// scalars written by PutOptional.
void Put(const MILVector& v, double* out) {
    std::copy(v.Data(), v.Data() + 3, out);
}

// T is deduced from both arguments, so pointer and value must have exactly the same type; a
// mismatch does not compile.
template <class T> void PutOptional(T* out, T value) {
    if (out) *out = value;
}
} // namespace

// These settings are process-wide, so every analyser is affected. Grid settings take effect at the
// next Prepare, while an analysis already built keeps its samples.
void ResetSrAnalyserState() {
    SrGridSamplesU = 10;
    SrGridSamplesV = 10;
    SrUseKnotGrid = 0;
    SrKnotGridAverages = 1;
    SetSimGeomFitRelative(true);
}

int SrSurfaceAnalyser::Prepare() {
    // The old analysis goes first, so after a failed Prepare the questions answer 1 instead of
    // describing an earlier surface.
    m_analysis.reset();
    try {
        if (!m_surface) return 1;
        m_analysis = std::make_unique<SrAnalysis>(SrSampleGrid::Build(*m_surface));
        return 0;
    } catch (...) {
        m_analysis.reset();
        return 1;
    }
}

// ask answers true for yes; 0 then, 1 for no, no analysis or an exception.
template <class Ask> int SrSurfaceAnalyser::Guard(Ask ask) {
    if (!m_analysis) return 1;
    try {
        return ask(*m_analysis) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

// As in the other checks, no description is passed, so only the verdict comes back. A result of 1
// does not tell a plain no from a missing analysis or an exception.
int SrSurfaceAnalyser::CheckPlane() {
    return Guard([](SrAnalysis& a) { return a.TestPlane(); });
}
int SrSurfaceAnalyser::CheckExtrusion() {
    return Guard([](SrAnalysis& a) { return a.TestExtrusion(); });
}
int SrSurfaceAnalyser::CheckCone() {
    return Guard([](SrAnalysis& a) { return a.TestCone(); });
}
int SrSurfaceAnalyser::CheckCylinder() {
    return Guard([](SrAnalysis& a) { return a.TestCylinder(); });
}
int SrSurfaceAnalyser::CheckRevolution() {
    return Guard([](SrAnalysis& a) { return a.TestRevolution(); });
}
int SrSurfaceAnalyser::CheckTorus() {
    return Guard([](SrAnalysis& a) { return a.TestTorus(); });
}
int SrSurfaceAnalyser::CheckSphere() {
    return Guard([](SrAnalysis& a) { return a.TestSphere(); });
}
int SrSurfaceAnalyser::CheckSections() {
    return Guard([](SrAnalysis& a) { return a.TestSections(); });
}
int SrSurfaceAnalyser::CheckSectionRadius() {
    return Guard([](SrAnalysis& a) { return a.TestSectionRadius(); });
}
int SrSurfaceAnalyser::CheckCircularSections() {
    return Guard([](SrAnalysis& a) { return a.TestCircularSections(); });
}
int SrSurfaceAnalyser::CheckRuled() {
    return Guard([](SrAnalysis& a) { return a.TestRuled(); });
}
int SrSurfaceAnalyser::CheckConstantNonPositiveCurvature() {
    return Guard([](SrAnalysis& a) { return a.TestConstantNonPositiveCurvature(); });
}
int SrSurfaceAnalyser::CheckKnotSections() {
    return Guard([](SrAnalysis& a) { return a.TestKnotSections(); });
}

int SrSurfaceAnalyser::GetPlane(double* root, double* normal) {
    return Guard([&](SrAnalysis& a) {
        SrPlaneDesc d;
        if (!a.TestPlane(&d)) return false;
        Put(d.point, root);
        Put(d.normal, normal);
        return true;
    });
}

// The end is reported as an iso-line: its family and the parameter value at which it lies. Only
// axis is mandatory.
int SrSurfaceAnalyser::GetExtrusion(double* axis, double* angle, int* endFamily, double* endValue,
                                    unsigned char* second, unsigned char* planarEnd) {
    return Guard([&](SrAnalysis& a) {
        SrNormalCircleDesc d;
        if (!a.TestExtrusion(&d)) return false;
        Put(d.axis, axis);
        PutOptional(angle, d.angle);
        PutOptional(endFamily, d.end.family);
        PutOptional(endValue, d.end.value);
        PutOptional(second, d.second);
        PutOptional(planarEnd, d.planarEnd);
        return true;
    });
}

// Both root and axis are written without a null test; the three scalars may be left out
// separately.
int SrSurfaceAnalyser::GetCone(double* root, double* axis, double* radius, double* halfAngle, int* flag) {
    return Guard([&](SrAnalysis& a) {
        SrConeDesc d;
        if (!a.TestCone(&d)) return false;
        Put(d.root, root);
        Put(d.axis, axis);
        PutOptional(radius, d.radius);
        PutOptional(halfAngle, d.halfAngle);
        PutOptional(flag, d.flag);
        return true;
    });
}

int SrSurfaceAnalyser::GetCylinder(double* root, double* axis, double* radius) {
    return Guard([&](SrAnalysis& a) {
        SrCylinderDesc d;
        if (!a.TestCylinder(&d)) return false;
        Put(d.root, root);
        Put(d.axis, axis);
        PutOptional(radius, d.radius);
        return true;
    });
}

// The profile is given as family and value: family 1 means u is held at profileValue, family 0
// means v is.
int SrSurfaceAnalyser::GetRevolution(double* axisPoint, double* axisDirection, int* profileFamily,
                                     double* profileValue, unsigned char* meridian) {
    return Guard([&](SrAnalysis& a) {
        SrRevolutionDesc d;
        if (!a.TestRevolution(&d)) return false;
        Put(d.axisPoint, axisPoint);
        Put(d.axisDirection, axisDirection);
        PutOptional(profileFamily, d.profile.family);
        PutOptional(profileValue, d.profile.value);
        PutOptional(meridian, d.meridian);
        return true;
    });
}

int SrSurfaceAnalyser::GetTorus(double* centre, double* axis, double* major, double* minor) {
    return Guard([&](SrAnalysis& a) {
        SrTorusDesc d;
        if (!a.TestTorus(&d)) return false;
        Put(d.centre, centre);
        Put(d.axis, axis);
        PutOptional(major, d.major);
        PutOptional(minor, d.minor);
        return true;
    });
}

int SrSurfaceAnalyser::GetSphere(double* centre, double* radius) {
    return Guard([&](SrAnalysis& a) {
        SrSphereDesc d;
        if (!a.TestSphere(&d)) return false;
        Put(d.centre, centre);
        PutOptional(radius, d.radius);
        return true;
    });
}

int SrSurfaceAnalyser::GetSections(int* sectionFamily, double* sectionValue, int* acrossFamily,
                                   double* acrossValue, unsigned char* flags) {
    return Guard([&](SrAnalysis& a) {
        SrSectionDesc d;
        if (!a.TestSections(&d)) return false;
        PutOptional(sectionFamily, d.section.family);
        PutOptional(sectionValue, d.section.value);
        PutOptional(acrossFamily, d.across.family);
        PutOptional(acrossValue, d.across.value);
        // The array needs room for five bytes, and their order is part of the interface. Equal
        // scales also set the linear flag, so sections of one size whose directions differ begin
        // 1, 0, 1.
        if (flags) {
            const unsigned char all[5] = {d.equalScale, d.equalDirection, d.linearScale, d.allSimple,
                                          d.perpendicular};
            std::copy(all, all + 5, flags);
        }
        return true;
    });
}

// The pointer goes straight through, because TestSectionRadius accepts null itself and writes only
// once the circle has been fitted.
int SrSurfaceAnalyser::GetSectionRadius(double* radius) {
    return Guard([&](SrAnalysis& a) { return a.TestSectionRadius(radius); });
}

// Both rails belong to the same family and lie at the two limits of its parameter. For rails of
// family 1 and u from 0 to 2, the values are 0 and 2.
int SrSurfaceAnalyser::GetRuled(int* firstFamily, double* firstValue, int* lastFamily, double* lastValue) {
    return Guard([&](SrAnalysis& a) {
        SrRuledDesc d;
        if (!a.TestRuled(&d)) return false;
        PutOptional(firstFamily, d.first.family);
        PutOptional(firstValue, d.first.value);
        PutOptional(lastFamily, d.last.family);
        PutOptional(lastValue, d.last.value);
        return true;
    });
}

// On success the caller owns the array returned through knots and must release it with delete[].
// Its length is reported only through knotCount, so the two should be requested together.
int SrSurfaceAnalyser::GetKnotSections(int* family, int* firstCode, int* lastCode, int* knotCount,
                                       double** knots) {
    return Guard([&](SrAnalysis& a) {
        SrKnotLineDesc d;
        if (!a.TestKnotSections(&d)) return false;
        double* copy = nullptr;
        if (knots) {
            // Allocation comes before any output is written: if it throws, Guard returns 1 and the
            // caller's variables are unchanged. Nothing after it can throw, so the array cannot
            // leak.
            copy = new double[d.knots.size()];
            std::copy(d.knots.begin(), d.knots.end(), copy);
        }
        PutOptional(family, d.family);
        PutOptional(firstCode, d.firstCode);
        PutOptional(lastCode, d.lastCode);
        // The cast is needed because size() is not an int and PutOptional requires matching types.
        PutOptional(knotCount, static_cast<int>(d.knots.size()));
        if (knots) *knots = copy;
        return true;
    });
}

// A return of 0 means only that the classification ran. Mixed signs are reported through a class
// or kind of -1, so the caller must look at the values too.
int SrSurfaceAnalyser::GetCurvatureSigns(int* class0, int* class1, int* kind) {
    return Guard([&](SrAnalysis& a) {
        SrCurvatureSignDesc d;
        if (!a.TestCurvatureSigns(&d)) return false;
        PutOptional(class0, d.class0);
        PutOptional(class1, d.class1);
        PutOptional(kind, d.kind);
        return true;
    });
}
