// Reference audit of the simulated host.
//
// Every simulated host object (HsObject) registers here and counts the references
// handed out to callers. The host's own bookkeeping never counts: a document owns
// its features, a feature its definition, and so on, through HsOwned.
//
// Lifetime: no host object is freed when its count reaches zero. Entities live as
// long as their owner (application, document, feature); closed documents are kept
// by the application until it goes; objects made for one call (definitions, math
// transforms, enumerators) are owned by the audit and kept until HsAudit::Reset.
// When an owner goes away, an object that still has references outstanding is not
// freed either: it is orphaned (kept, counted as a leak) until Reset. So a Release
// too many is recorded as an over-release instead of touching freed memory, and a
// leak is reported with the object's kind and name.
//
// Besides references the audit balances named grants a caller must give back
// (selection access of a feature definition): Open and Close them by name.
//
// A test asserts at its end:  EXPECT_EQ(HsAudit::Instance().Report(), "");
// Reset frees kept objects, so it runs only when no caller holds host pointers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "com/ComTypes.h"

class HsObject;

struct HsAuditEntry {
    std::string kind;  // "Feature", "ModelDoc", ...
    std::string label; // the object's name where it has one
    ULONG references;
};

class HsAudit {
public:
    static HsAudit& Instance();

    // Objects with references outstanding.
    std::vector<HsAuditEntry> Outstanding() const;
    // Releases made on objects that had no reference left.
    const std::vector<HsAuditEntry>& OverReleases() const { return overReleases_; }
    // One line per leak ("leak: Feature Fillet1 (2 references)"), per grant not given
    // back ("open: selection access Fillet (1)") and per over-release
    // ("over-release: ModelDoc Part1"); "" when clean.
    std::string Report() const;
    bool Clean() const { return Report().empty(); }

    // A grant handed out and one given back; giving back one too many is an over-release.
    void Open(const std::string& grant);
    bool Close(const std::string& grant);
    int OpenCount(const std::string& grant) const;

    // Forgets recorded over-releases and open grants (a test that planted them).
    void ClearFindings();
    // ClearFindings, and frees transient and orphaned objects.
    void Reset();
    // Frees the kept objects (one-call objects such as definitions, math objects and
    // enumerators, and orphans) whose references have all come back; answers how many.
    // For a long-running host between commands, where Reset would free objects a
    // caller still holds: what is swept can no longer record an over-release.
    size_t Sweep();
    size_t LiveObjectCount() const { return live_.size(); }

    // For HsObject.
    void Register(HsObject* object);
    void Unregister(HsObject* object);
    void RecordOverRelease(const HsObject* object);
    // Takes ownership of an object nobody else owns (transient or orphaned).
    void Keep(HsObject* object);

private:
    HsAudit() = default;
    ~HsAudit();
    // Every live object, each knowing its slot: a model of many thousand objects
    // registers and unregisters without hashing into a table that outgrows the cache.
    std::vector<HsObject*> live_;
    std::vector<HsObject*> kept_; // each marked as kept
    std::vector<HsAuditEntry> overReleases_;
    std::map<std::string, int> grants_;
};
