// The part's mass properties: told by what made a state where that is known, else
// measured on its built shape.
#include <algorithm>
#include <array>

#include "hostsim/rebuild/HsBrepPartState.h"

namespace {

// The mass properties of all solids of a shape together.
bool ShapeMass(const TopoDS_Shape& shape, double values[12]) {
    HsOwned<HsBrepBody> all(new HsBrepBody(shape));
    return all->MassProperties(1.0, values);
}

} // namespace

bool HsBrepPartGeometry::MassProperties(double values[12]) {
    if (pending_ && MassOf(*pending_->state, values)) {
        ++volumesMeasured_;
        return true;
    }
    Settle();
    // The part's mass properties are those of all its solids together.
    if (solids_ == 0) return false;
    ++volumesMeasured_;
    if (solids_ == 1) return bodies_.front()->MassProperties(1.0, values);
    return ShapeMass(shape_, values);
}

bool HsBrepPartGeometry::Tells(const State& state) {
    return state.mass || state.change || MadeCopy(state);
}

HsBrepPartGeometry::State* HsBrepPartGeometry::MadeCopy(const State& state) {
    std::shared_ptr<State> copy = state.carriedAs.lock();
    while (copy && !(copy->mass && copy->rowBuilt))
        copy = copy->carriedAs.lock();
    return copy.get();
}

bool HsBrepPartGeometry::ByCopy(State& state, double values[12]) {
    State* copy = MadeCopy(state);
    double base[12];
    if (!copy || !state.base || copy->through < state.Tools().size() || !MassOf(*state.base, base))
        return false;
    return copy->mass->Between(copy->through - state.Tools().size(), copy->through, base, values);
}

bool HsBrepPartGeometry::MassOf(State& state, double values[12]) {
    if (!state.massValues) {
        std::array<double, 12> v{};
        double base[12];
        // Cheapest first, the built shape's measure last (it integrates every face):
        // the row's pieces over the row's base, which hold for a row made on a near shape
        // too; the row's own sums, only where the row made this state's very shape; what
        // a near step changed, over its input's mass; the carried copy's row; the shape.
        const bool told =
            (state.mass && state.rowBase && MassOf(*state.rowBase, base) &&
             state.mass->At(state.through, base, v.data())) ||
            (state.mass && state.rowBuilt && state.mass->At(state.through, v.data())) ||
            (state.change && state.changedFrom && MassOf(*state.changedFrom, base) &&
             state.change->Apply(base, v.data())) ||
            ByCopy(state, v.data()) ||
            (state.builtShape && ShapeMass(state.builtShape->Result().shape, v.data()));
        if (!told) return false;
        state.massValues = v;
    }
    std::copy(state.massValues->begin(), state.massValues->end(), values);
    return true;
}
