/*
 * Answers questions about the Simplify page from the live page, or from a stored state when Page()
 * is null. Factor, search option and name come from page fields, so call
 * SimplifyPageUpdateFromControls first to see fresh edits; kind count and checks are read straight
 * from the combo box.
 */
#include "ui/sheet/SimplifyPageChoices.h"

#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

SimplifyPageState& State() {
    static SimplifyPageState state;
    return state;
}

// The open sheet's Simplify page once it has its window; null otherwise.
CSimplifyPage* Page() {
    return g_commandSheet && g_commandSheet->m_simplifyPage.GetSafeHwnd() ? &g_commandSheet->m_simplifyPage : nullptr;
}

} // namespace

bool SimplifyPageIsOpen() {
    return Page() || State().open;
}

void SimplifyPageUpdateFromControls() {
    if (CSimplifyPage* page = Page()) page->UpdateFromControls();
}

// With neither a page nor a stored state marked open this gives -1.0, not the stored default of
// 0.1.
double GetSimplifyPageFactor() {
    if (CSimplifyPage* page = Page()) return page->m_factor;
    return State().open ? State().factor : -1.0;
}

int GetSimplifyPageKindCount() {
    if (CSimplifyPage* page = Page()) return page->m_kindCombo.GetCount();
    return State().open ? int(State().kinds.size()) : 0;
}

// The range test comes before the lookup: with 6 entries, -1 and 6 answer false without touching
// the combo box or vector.
bool IsSimplifyPageKindChecked(int entry) {
    if (CSimplifyPage* page = Page())
        return entry >= 0 && entry < GetSimplifyPageKindCount() && page->m_kindCombo.GetCheck(entry) == 1;
    const SimplifyPageState& s = State();
    return s.open && entry >= 0 && entry < int(s.kinds.size()) && s.kinds[std::size_t(entry)];
}

int GetSimplifyPageSearchOption() {
    if (CSimplifyPage* page = Page()) return page->m_searchOption;
    return State().open ? State().searchOption : 0;
}

std::wstring GetSimplifyPageConfigName() {
    if (CSimplifyPage* page = Page()) return std::wstring(static_cast<LPCWSTR>(page->m_newConfigurationName));
    return State().open ? State().configurationName : std::wstring();
}

void SetSimplifyPageState(const SimplifyPageState& state) {
    State() = state;
}

void ResetSimplifyPageState() {
    State() = SimplifyPageState();
}
