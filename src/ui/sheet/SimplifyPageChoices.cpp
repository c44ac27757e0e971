#include "ui/sheet/SimplifyPageChoices.h"

namespace {

SimplifyPageState& State() {
    static SimplifyPageState state;
    return state;
}

} // namespace

bool SimplifyPageIsOpen() {
    return State().open;
}

void SimplifyPageUpdateFromControls() {}

double GetSimplifyPageFactor() {
    return State().open ? State().factor : -1.0;
}

int GetSimplifyPageKindCount() {
    return State().open ? int(State().kinds.size()) : 0;
}

bool IsSimplifyPageKindChecked(int entry) {
    const SimplifyPageState& s = State();
    return s.open && entry >= 0 && entry < int(s.kinds.size()) && s.kinds[std::size_t(entry)];
}

int GetSimplifyPageSearchOption() {
    return State().open ? State().searchOption : 0;
}

std::wstring GetSimplifyPageConfigName() {
    return State().open ? State().configurationName : std::wstring();
}

void SetSimplifyPageState(const SimplifyPageState& state) {
    State() = state;
}

void ResetSimplifyPageState() {
    State() = SimplifyPageState();
}
