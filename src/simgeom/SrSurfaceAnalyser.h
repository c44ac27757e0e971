// The surface analyser: decides whether a surface seen only through SrSurfaceTrait is a
// plane, a cone or cylinder, a torus, a sphere, a surface of revolution or an
// extrusion, and describes it.
//
//     SrSurfaceAnalyser analyser(&surface);   // the caller keeps surface alive
//     analyser.Prepare();                      // samples it once, 100 evaluations
//     if (analyser.CheckCone() == 0) analyser.GetCone(root, axis, &radius, &angle, nullptr);
//
// Checks and getters answer 0 for yes (outputs written) and 1 for no; no analysis
// (Prepare not called, or it failed) and any exception also answer 1 with the outputs
// untouched. Optional outputs may be null. The analyser owns its analysis.
#pragma once

#include <memory>

#include "simgeom/SrAnalysis.h"

class SrSurfaceAnalyser {
public:
    explicit SrSurfaceAnalyser(SrSurfaceTrait* surface) : m_surface(surface) {}

    int Prepare();

    int CheckPlane();
    int CheckExtrusion();
    int CheckCone();
    int CheckCylinder();
    int CheckRevolution();
    int CheckTorus();
    int CheckSphere();
    int CheckSections();
    int CheckSectionRadius();
    int CheckCircularSections();
    int CheckRuled();
    int CheckConstantNonPositiveCurvature();
    int CheckKnotSections();

    int GetPlane(double* root, double* normal);
    int GetExtrusion(double* axis, double* angle, int* endFamily, double* endValue, unsigned char* second,
                     unsigned char* planarEnd);
    int GetCone(double* root, double* axis, double* radius, double* halfAngle, int* flag);
    int GetCylinder(double* root, double* axis, double* radius);
    int GetRevolution(double* axisPoint, double* axisDirection, int* profileFamily, double* profileValue,
                      unsigned char* meridian);
    int GetTorus(double* centre, double* axis, double* major, double* minor);
    int GetSphere(double* centre, double* radius);
    int GetSections(int* sectionFamily, double* sectionValue, int* acrossFamily, double* acrossValue,
                    unsigned char* flags);
    int GetSectionRadius(double* radius);
    int GetRuled(int* firstFamily, double* firstValue, int* lastFamily, double* lastValue);
    // *knots is a new array the caller frees with the array delete.
    int GetKnotSections(int* family, int* firstCode, int* lastCode, int* knotCount, double** knots);
    int GetCurvatureSigns(int* class0, int* class1, int* kind);

    SrAnalysis* Analysis() { return m_analysis.get(); }

private:
    template <class Ask> int Guard(Ask ask);

    std::unique_ptr<SrAnalysis> m_analysis;
    SrSurfaceTrait* m_surface;
};

// Puts the analyser's process-wide values back to their load values: the grid sizes,
// the two knot-grid switches and the fit-tolerance mode.
void ResetSrAnalyserState();
