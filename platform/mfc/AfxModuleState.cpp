/*
 * Keeps a pointer to the current module state and a chain of link objects, both shared by the
 * whole process. A guard object swaps the pointer and later restores it. An extension record must
 * be initialised before its links are made, because each link copies the record's handle and
 * termination finds links by it.
 */
#include "mfc/AfxModuleState.h"

#include <algorithm>
#include <vector>

namespace {

AFX_MODULE_STATE g_appModuleState;
AFX_MODULE_STATE* g_currentModuleState = &g_appModuleState;

std::vector<CDynLinkLibrary*>& Chain() {
    static std::vector<CDynLinkLibrary*> chain;
    return chain;
}

} // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
    return g_currentModuleState;
}

AFX_MODULE_STATE* AfxGetAppModuleState() {
    return &g_appModuleState;
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
    AFX_MODULE_STATE* previous = g_currentModuleState;
    g_currentModuleState = state ? state : &g_appModuleState;
    return previous;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state)
    : m_pPrevModuleState(state ? AfxSetModuleState(state) : nullptr) {}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    // Null means the constructor switched nothing; AfxSetModuleState itself never answers null.
    if (m_pPrevModuleState) AfxSetModuleState(m_pPrevModuleState);
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    if (!module || state.bInitialized) return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    if (!state.bInitialized) return;
    // Collected first, because each delete erases its link from the chain, which would invalidate
    // the iterators of a loop over it.
    std::vector<CDynLinkLibrary*> mine;
    for (CDynLinkLibrary* link : Chain())
        if (link->m_hModule == state.hModule) mine.push_back(link);
    for (CDynLinkLibrary* link : mine)
        delete link;
    // Cleared last, since the search needs the handle; the record can then be initialised again.
    state = AFX_EXTENSION_MODULE();
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
    Chain().insert(Chain().begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& chain = Chain();
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

int KvLinkedLibraryCount() {
    return static_cast<int>(Chain().size());
}

bool KvIsLibraryLinked(HMODULE module) {
    for (CDynLinkLibrary* link : Chain())
        if (link->m_hModule == module) return true;
    return false;
}
