// A stand-in for the body comparison, for tests of the code that calls it.
//
// Its state lives here; the two entry points that use it are defined in
// BodyDiffSeam.h, which exactly one source file of a test executable includes. The
// executable's own definitions then satisfy the references, so the linker never
// takes the library's first implementation of the entry points.
//
// Without a script the double pairs faces by geometry: a face of set 1 matches the
// first unused face of set 2 with the same area and box (within 1e-9); faces left
// over are found on one side only; there are never changed pairs. A script answers
// the four counts instead, or that the comparison did not run; Engine() is the script
// that answers them from the real body comparison, with the options last set.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "host/BrepInterfaces.h"

struct BodyDiffOutcome {
    bool ran = true;
    LONG matched = 0, changed = 0, only1 = 0, only2 = 0;
};

struct BodyDiffOptionsSeen {
    double tolerance = 0.0, fineTolerance = 0.0;
    bool sense = false, singleEdge = false, edgePairing = false, finalPass = false, tolerantCompare = false;
    double areaRatio = 0.0;
};

class BodyDiffDouble {
public:
    using Script = std::function<BodyDiffOutcome(LONG count1, IFace** faces1, LONG count2, IFace** faces2)>;

    static BodyDiffDouble& Instance() {
        static BodyDiffDouble instance;
        return instance;
    }
    void Reset() { *this = BodyDiffDouble(); }
    // Defined in BodyDiffSeam.h.
    static BodyDiffOutcome Engine(LONG count1, IFace** faces1, LONG count2, IFace** faces2);

    Script script;
    int optionCalls = 0;
    int compareCalls = 0;
    // The options in force at the last comparison, and whether they had been set.
    BodyDiffOptionsSeen options;
    bool optionsSetBeforeCompare = false;

    static BodyDiffOutcome PairByGeometry(LONG count1, IFace** faces1, LONG count2, IFace** faces2) {
        BodyDiffOutcome out;
        std::vector<bool> used(count2 > 0 ? size_t(count2) : 0, false);
        for (LONG i = 0; i < count1; ++i) {
            bool paired = false;
            for (LONG j = 0; j < count2 && !paired; ++j) {
                if (used[size_t(j)] || !SameGeometry(faces1[i], faces2[j])) continue;
                used[size_t(j)] = paired = true;
            }
            paired ? ++out.matched : ++out.only1;
        }
        out.only2 = count2 - out.matched;
        return out;
    }

private:
    static bool SameGeometry(IFace* a, IFace* b) {
        if (!a || !b) return false;
        double areaA = 0.0, areaB = 0.0, boxA[6] = {}, boxB[6] = {};
        a->GetArea(&areaA);
        b->GetArea(&areaB);
        a->IGetBox(boxA);
        b->IGetBox(boxB);
        if (std::fabs(areaA - areaB) >= 1e-9) return false;
        for (int k = 0; k < 6; ++k)
            if (std::fabs(boxA[k] - boxB[k]) >= 1e-9) return false;
        return true;
    }
};
