// The analytic parameters of a face's surface, read once per face by box clashing and
// shared by every pair of the face. A new record holds the origin, the zero vector
// and zeros.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

class BDiffSurfParams {
public:
    virtual ~BDiffSurfParams() = default;
};

class BDiffPlaneParams : public BDiffSurfParams {
public:
    MILPosition root;
    MILUnitVector normal;
};

class BDiffConeParams : public BDiffSurfParams {
public:
    MILPosition root;
    MILUnitVector axis;
    double radius = 0.0;
    double halfAngle = 0.0;
};

class BDiffSphParams : public BDiffSurfParams {
public:
    MILPosition centre;
    double radius = 0.0;
};

class BDiffTorParams : public BDiffSurfParams {
public:
    MILPosition centre;
    double major = 0.0;
    double minor = 0.0;
    MILUnitVector axis;
};

class MOD_FACE;
// A new record of the face's parameters for kind classes 0 to 3, read from the face's
// simplified form or from its surface; none above 3. A failed read leaves zeros.
BDiffSurfParams* BDiffReadSurfParams(const MOD_FACE& face, int kindClass, bool simplified);
