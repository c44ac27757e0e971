/*
 * Tracks live host objects, grants by name and over-releases, and turns whatever is still out into
 * report text. Registered objects sit in live_, which Outstanding filters by reference count for
 * Report. Objects nobody else owns also sit in kept_, which Reset frees whole and Sweep frees only
 * where no reference is left.
 */
#include "hostsim/HsAudit.h"

#include <algorithm>

#include "hostsim/HsObject.h"

HsAudit& HsAudit::Instance() {
    static HsAudit* audit = new HsAudit; // never destroyed: objects may unregister at exit
    return *audit;
}

HsAudit::~HsAudit() {
    Reset();
}

std::vector<HsAuditEntry> HsAudit::Outstanding() const {
    std::vector<HsAuditEntry> out;
    for (const HsObject* o : live_)
        if (o->References() > 0) out.push_back({o->Kind(), o->AuditLabel(), o->References()});
    // Sorted by kind, then label, because Unregister reorders live_ and a report should not depend
    // on that.
    std::sort(out.begin(), out.end(), [](const HsAuditEntry& a, const HsAuditEntry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.label < b.label;
    });
    return out;
}

static std::string Describe(const HsAuditEntry& e) {
    return e.label.empty() ? e.kind : e.kind + " " + e.label;
}

std::string HsAudit::Report() const {
    std::string text;
    for (const HsAuditEntry& e : Outstanding())
        text += "leak: " + Describe(e) + " (" + std::to_string(e.references) + " reference" +
                (e.references == 1 ? "" : "s") + ")\n";
    for (const auto& g : grants_)
        if (g.second > 0) text += "open: " + g.first + " (" + std::to_string(g.second) + ")\n";
    for (const HsAuditEntry& e : overReleases_)
        text += "over-release: " + Describe(e) + "\n";
    return text;
}

void HsAudit::Open(const std::string& grant) {
    ++grants_[grant];
}

bool HsAudit::Close(const std::string& grant) {
    auto it = grants_.find(grant);
    if (it == grants_.end() || it->second == 0) {
        // The grant name goes in as the kind with no label, so Describe prints it alone. The count
        // stays at zero.
        overReleases_.push_back({grant, std::string(), 0});
        return false;
    }
    --it->second;
    return true;
}

int HsAudit::OpenCount(const std::string& grant) const {
    auto it = grants_.find(grant);
    return it == grants_.end() ? 0 : it->second;
}

void HsAudit::ClearFindings() {
    overReleases_.clear();
    grants_.clear();
}

void HsAudit::Reset() {
    ClearFindings();
    std::vector<HsObject*> kept;
    // Swapped out first: a destructor may call Keep, which would append to the vector being
    // walked.
    kept.swap(kept_);
    for (HsObject* o : kept)
        delete o;
}

size_t HsAudit::Sweep() {
    std::vector<HsObject*> kept;
    kept.swap(kept_);
    std::vector<HsObject*> held;
    size_t freed = 0;
    for (HsObject* o : kept) {
        if (o->References() > 0) {
            held.push_back(o);
            continue;
        }
        // What the object owns and is still referenced is kept anew (appended to kept_).
        delete o;
        ++freed;
    }
    // Appended, not assigned, since the deletes above may have put new orphans in kept_.
    kept_.insert(kept_.end(), held.begin(), held.end());
    return freed;
}

void HsAudit::Register(HsObject* object) {
    object->auditSlot_ = live_.size();
    live_.push_back(object);
}

// Fills the gap with the last object: removing slot 1 of 4 moves the object from slot 3 to 1 and
// updates its auditSlot_. An object not found at its slot is ignored.
void HsAudit::Unregister(HsObject* object) {
    const size_t slot = object->auditSlot_;
    if (slot >= live_.size() || live_[slot] != object) return;
    live_[slot] = live_.back();
    live_[slot]->auditSlot_ = slot;
    live_.pop_back();
}

void HsAudit::RecordOverRelease(const HsObject* object) {
    overReleases_.push_back({object->Kind(), object->AuditLabel(), 0});
}

void HsAudit::Keep(HsObject* object) {
    // The mark stops a second entry, which would be deleted twice.
    if (object->keptByAudit_) return;
    object->keptByAudit_ = true;
    kept_.push_back(object);
}
