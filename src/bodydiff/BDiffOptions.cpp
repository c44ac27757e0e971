/*
 * Supplies the one set of comparison options that the process shares, built with default values on
 * the first call and changed in place through the reference.
 */
#include "bodydiff/BDiffOptions.h"

BDiffOptions::BDiffOptions(double tolerance, double fineTolerance, bool sense, bool edgePairing,
                           bool singleEdge, bool finalPass, bool tolerant, double areaRatio)
    : m_tolerance(tolerance), m_fineTolerance(fineTolerance), m_sense(sense), m_edgePairing(edgePairing),
      m_singleEdge(singleEdge), m_tolerant(tolerant), m_finalPass(finalPass), m_areaRatio(areaRatio) {}

BDiffOptions& GetBDiffOptions() {
    static BDiffOptions instance;
    return instance;
}
