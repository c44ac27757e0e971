// A rebuild whose shape is built when something first reads it (a rollback into a row
// whose mass properties its pieces tell).
#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/rebuild/HsBrepPartState.h"

void HsBrepPartGeometry::Unpend() {
    pending_.reset();
    for (auto& body : bodies_)
        body->SetPending(nullptr);
}

void HsBrepPartGeometry::Settle() {
    if (!pending_) return;
    const Pending pending = *pending_;
    Unpend();
    std::vector<State*> owed;
    OwedAfterBuilt(pending.state.get(), owed);
    const Snapshot result = Make(pending.state);
    for (State* s : owed) {
        if (!s->failed) continue;
        HsFeature* feature = pending.part->FindFeatureByName(s->Feature());
        auto record = feature ? records_.find(feature) : records_.end();
        if (record != records_.end() && record->second->status == 0) Fail(*feature, *record->second);
    }
    Show(*pending.part, result);
}

void HsBrepPartGeometry::Settled() const {
    // Making what is owed changes nothing a caller could have read.
    if (pending_) const_cast<HsBrepPartGeometry*>(this)->Settle();
}
