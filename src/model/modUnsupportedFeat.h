// modUnsupportedFeat: the model of a host feature whose type no other model class
// handles (type code 24). It has no host type name of its own.
#pragma once

#include "model/modFeature.h"

class modUnsupportedFeat : public modFeature {
public:
    modUnsupportedFeat(IFeature* hostFeature, IKvModelDoc* document);
    ~modUnsupportedFeat() override = default;

    int GetFeatureType() override { return 24; }
};
