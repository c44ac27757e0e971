/*
 * Counts the simulated host's calls by operation name and picks the ones that fail. Hit raises the
 * counter first, then compares it with the absolute call number that Arm or ArmFrom stored for
 * that name. The remembered sites point into counts_, so Clear has to drop them along with it.
 */
#include "hostsim/HsFaults.h"

#include <array>
#include <cstdio>
#include <cstring>

HsFaults& HsFaults::Instance() {
    static HsFaults faults;
    return faults;
}

void HsFaults::Arm(const std::string& op, int n, HsFault kind) {
    // With 3 calls already counted, n = 2 stores 5: call 4 passes, 5 fails, 6 passes again. Arming
    // an op again replaces its earlier fault.
    armed_[op] = Armed{counts_[op] + n, false, kind};
}

void HsFaults::ArmFrom(const std::string& op, int n, HsFault kind) {
    armed_[op] = Armed{counts_[op] + n, true, kind};
}

void HsFaults::Clear() {
    lastOp_ = nullptr;
    lastSite_ = nullptr;
    sites_.clear();
    counts_.clear();
    armed_.clear();
    objectOps_.clear();
}

int HsFaults::CallCount(const std::string& op) const {
    auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
}

HsFault HsFaults::Hit(const char* op, bool handsOutObject) {
    if (op != lastOp_ && sites_.size() >= kMostSites) {
        // Names built at run time come at ever new addresses: the sites are only a
        // shortcut to counts_, so they are dropped rather than grow with the run.
        sites_.clear();
        lastOp_ = nullptr;
        lastSite_ = nullptr;
    }
    Site& site = op == lastOp_ ? *lastSite_ : sites_[op];
    lastOp_ = op;
    lastSite_ = &site;
    // A new site, or a reused address that now holds another text, is bound by name, so equal
    // texts at different addresses share one counter.
    if (!site.count || std::strcmp(site.name->c_str(), op) != 0) {
        auto entry = counts_.try_emplace(op).first;
        site.name = &entry->first;
        site.count = &entry->second;
        if (handsOutObject) objectOps_.insert(entry->first);
    }
    const int call = ++*site.count;
    if (armed_.empty()) return HsFault::None;
    auto it = armed_.find(*site.name);
    if (it == armed_.end()) return HsFault::None;
    const Armed& a = it->second;
    if (call != a.firstCall && !(a.onwards && call > a.firstCall)) return HsFault::None;
    if (a.kind == HsFault::Throw) throw HsThrownFault(op);
    return a.kind;
}

std::string HsQueryOp(REFIID iid) {
    char text[64];
    std::snprintf(text, sizeof text, "QI:{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid.Data1,
                  iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4],
                  iid.Data4[5], iid.Data4[6], iid.Data4[7]);
    return text;
}

const char* HsQueryOpName(REFIID iid) {
    static std::map<std::array<unsigned char, sizeof(IID)>, std::string> names;
    std::array<unsigned char, sizeof(IID)> key;
    std::memcpy(key.data(), &iid, sizeof(IID));
    auto it = names.find(key);
    if (it == names.end()) it = names.emplace(key, HsQueryOp(iid)).first;
    // Adding names to the map leaves existing strings in place, so this pointer stays valid and
    // can serve as a site address in Hit.
    return it->second.c_str();
}
