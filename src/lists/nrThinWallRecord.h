// nrThinWallRecord: a model's four thin-wall values (type, two thicknesses, the
// type-1 flag) kept for the length of one modify, so that a replacement fitted to
// one target can be put back before the next.
#pragma once

#include "model/modParam.h"

class nrThinWallRecord {
public:
    nrThinWallRecord() : ThinType(0, 3), Thickness1(0.0, 3), Thickness2(0.0, 3), ThinTypeOneFlag(false, 3) {}

    modParam<short> ThinType;
    modParam<double> Thickness1;
    modParam<double> Thickness2;
    modParam<bool> ThinTypeOneFlag;
};
