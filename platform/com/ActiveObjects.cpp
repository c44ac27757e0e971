/*
 * Keeps two process-wide tables under one lock: names that lead to class identifiers, and the
 * objects now running for each class. A client first turns a name into a class identifier and then
 * asks for the running object of that class. The object side registers, keeps the number it
 * receives, and revokes with that number before the object is destroyed.
 */
#include "com/ActiveObjects.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Tables {
    std::mutex lock;
    std::map<std::wstring, CLSID> progIds;
    struct Entry {
        DWORD id;
        CLSID clsid;
        IUnknown* object;
    };
    std::vector<Entry> running;
    // Starts at 1, so a caller can use 0 for "not registered".
    DWORD next = 1;
};

Tables& TheTables() {
    static Tables tables;
    return tables;
}

} // namespace

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
    if (!clsid) return E_POINTER;
    if (!progId) return CO_E_CLASSSTRING;
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    // The name must match exactly, including upper and lower case.
    auto found = t.progIds.find(progId);
    if (found == t.progIds.end()) return CO_E_CLASSSTRING;
    *clsid = found->second;
    return S_OK;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** unknown) {
    if (!unknown) return E_POINTER;
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    // Searches from the newest entry back: with registrations 1 and 2 of one class, 2 is found,
    // and 1 again once 2 is revoked.
    for (auto at = t.running.rbegin(); at != t.running.rend(); ++at)
        if (at->clsid == clsid) {
            *unknown = at->object;
            // Taken while the lock is held, so no other thread can revoke the entry between the
            // find and the new reference.
            at->object->AddRef();
            return S_OK;
        }
    *unknown = nullptr;
    return MK_E_UNAVAILABLE;
}

HRESULT RegisterActiveObject(IUnknown* unknown, REFCLSID clsid, DWORD flags, DWORD* registration) {
    if (!unknown || !registration) return E_POINTER;
    // A strong registration would need a reference that this table never takes, so it is refused.
    if (!(flags & ACTIVEOBJECT_WEAK)) return E_INVALIDARG;
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    *registration = t.next++;
    t.running.push_back({*registration, clsid, unknown});
    return S_OK;
}

HRESULT RevokeActiveObject(DWORD registration, void*) {
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    for (auto at = t.running.begin(); at != t.running.end(); ++at)
        if (at->id == registration) {
            t.running.erase(at);
            return S_OK;
        }
    // Reached for an unknown number and for one already revoked.
    return E_INVALIDARG;
}

void KvRegisterProgID(LPCOLESTR progId, REFCLSID clsid) {
    if (!progId) return;
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    // Registering a known name again replaces its class identifier.
    t.progIds[progId] = clsid;
}

void KvRevokeProgID(LPCOLESTR progId) {
    if (!progId) return;
    Tables& t = TheTables();
    std::lock_guard<std::mutex> hold(t.lock);
    t.progIds.erase(progId);
}
