// The adapter of a model as the adapter class A: null without a model, without an
// adapter, or when the model's adapter is of another class.
#pragma once

#include "model/modFeature.h"

template <class A> A* AdapterOf(modFeature* model) {
    return model ? dynamic_cast<A*>(model->GetAdapter()) : nullptr;
}
