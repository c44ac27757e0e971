// What the search lists read of the command sheet's Simplify page: whether the sheet
// is open, its factor, its check-combo box of feature kinds (entry 0 all kinds,
// entries 1 to 5 fillets, chamfers, holes, extrusions, revolutions), its search
// option and the name typed for the simplified configuration. With a sheet open they
// read its page (once the page has its window); without one they answer what SetSimplifyPageState set (tests), by
// default as with no sheet open.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SimplifyPageState {
    bool open = false;
    double factor = 0.1;
    std::vector<bool> kinds; // one per check-combo entry
    int searchOption = 0;
    std::wstring configurationName;
};

bool SimplifyPageIsOpen();
// Moves the page's control values into its fields (nothing without a sheet).
void SimplifyPageUpdateFromControls();
double GetSimplifyPageFactor();
int GetSimplifyPageKindCount();
bool IsSimplifyPageKindChecked(int entry);
// 0 by size, 1 every candidate of the chosen kinds; 0 without a sheet.
int GetSimplifyPageSearchOption();
// The typed configuration name as it stands; empty without a sheet.
std::wstring GetSimplifyPageConfigName();

void SetSimplifyPageState(const SimplifyPageState& state);
void ResetSimplifyPageState();
