// nrkvAdminInterface: the administration object of the Toolgate library. Tools
// are known by number (the add-in is tool 5); the object answers whether a tool
// is running and takes reports of tools starting, stopping and blocking model
// changes in a host. The library owns the one object: callers never free it
// (the destructor is protected and not virtual, so it takes no vtable slots).
//
// The library's factory is its export ordinal 3 (NRKV_ADMIN_FACTORY_ORDINAL),
// called without arguments. nrkvFetchAdminInterface looks it up in a loaded module
// and calls it; a missing module or export answers null, which callers treat as
// "no administration" and skip their tool tests and reports.
#pragma once

#include "com/ComTypes.h"
#include "win/WinTypes.h"

class nrkvAdminInterface {
public:
    // Report calls answer true when taken; callers need not look at the answer.
    virtual bool SetToolRunning(int tool) = 0;
    virtual bool GetToolRunning(int tool) = 0;
    virtual bool ReSetToolRunning(int tool) = 0;
    virtual bool ModifyBlock(int tool, IDispatch* host) = 0;
    virtual bool ModifyUnBlock(int tool, IDispatch* host) = 0;
    virtual bool UnSkipPlayBack(int tool, IDispatch* host) = 0;

protected:
    ~nrkvAdminInterface() = default;
};

#define NRKV_ADMIN_FACTORY_ORDINAL 3
typedef nrkvAdminInterface* (*nrkvAdminFactory)();

// module: the loaded Toolgate library (null when it could not be loaded);
// getProc: GetProcAddress, or anything that answers an export of the module for
// a name given as MAKEINTRESOURCEA(ordinal), or null.
template <class Module, class GetProc>
nrkvAdminInterface* nrkvFetchAdminInterface(Module module, GetProc getProc) {
    if (!module) return nullptr;
    auto proc = getProc(module, MAKEINTRESOURCEA(NRKV_ADMIN_FACTORY_ORDINAL));
    if (!proc) return nullptr;
    return reinterpret_cast<nrkvAdminFactory>(proc)();
}
