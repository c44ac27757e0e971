// nrkvAdminInterface: the administration object of the Toolgate library. Tools
// are known by number (the add-in is tool 5); the object answers whether a tool
// is running and takes reports of tools starting, stopping and blocking model
// changes in a host. The library owns the one object: callers never free it
// (the destructor is protected and not virtual, so it takes no vtable slots).
//
// The library exports a factory by name (NRKV_ADMIN_FACTORY_NAME), called without
// arguments. nrkvFetchAdminInterface looks it up in a loaded module and calls it;
// a missing module or export answers null, which callers treat as "no
// administration" and skip their tool tests and reports.
#pragma once

#include "com/ComTypes.h"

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

#define NRKV_ADMIN_FACTORY_NAME "nrkvGetAdminInterface"
typedef nrkvAdminInterface* (*nrkvAdminFactory)();

// module: a loaded Toolgate library (null when it could not be loaded);
// getProc(module, name): the module's export of that name, or null, as the
// platform's GetProcAddress or dlsym answers it.
template <class Module, class GetProc>
nrkvAdminInterface* nrkvFetchAdminInterface(Module module, GetProc getProc) {
    if (!module) return nullptr;
    auto proc = getProc(module, NRKV_ADMIN_FACTORY_NAME);
    if (!proc) return nullptr;
    return reinterpret_cast<nrkvAdminFactory>(proc)();
}
