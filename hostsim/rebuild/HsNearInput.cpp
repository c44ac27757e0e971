/*
 * Tells from boxes and tool identity alone whether a step's earlier result still stands for a new
 * input. HsNearOwed spreads out from the region through the owed tools' boxes. Keeps runs it over
 * a whole chain and matches the outcome with what Applied recorded, so the tools must be recorded
 * in tree order; KeepsOver judges only the differences from a chain Keeps accepted. Both need the
 * reach set beforehand.
 */
#include "hostsim/rebuild/HsNearInput.h"

#include <algorithm>

std::vector<bool> HsNearOwed(const std::vector<HsNearTools>& owed, const std::vector<Bnd_Box>& region) {
    std::vector<bool> near(owed.size(), false);
    std::vector<const Bnd_Box*> reached;
    for (const Bnd_Box& box : region)
        reached.push_back(&box);
    // Passes repeat until one adds nothing, as a tool may touch only a later one: if the region
    // meets tool 2 alone and tool 2 meets tool 0, the first pass marks 2, the second 0, and the
    // third ends it.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < owed.size(); ++i) {
            if (near[i]) continue;
            const Bnd_Box& box = *owed[i].box;
            if (std::all_of(reached.begin(), reached.end(), [&](const Bnd_Box* r) { return box.IsOut(*r); }))
                continue;
            near[i] = more = true;
            reached.push_back(&box);
        }
    }
    return near;
}

HsNearInput::HsNearInput(std::shared_ptr<const HsBrepHistory> base, const std::vector<Bnd_Box>& region,
                         const std::vector<Bnd_Box>& widened)
    : base_(std::move(base)), region_(region) {
    region_.insert(region_.end(), widened.begin(), widened.end());
}

bool HsNearInput::Keeps(const std::shared_ptr<const HsBrepHistory>& base,
                        const std::vector<HsNearTools>& owed, std::vector<bool>& near) const {
    if (!base_ || base != base_) return false;
    near = HsNearOwed(owed, region_);
    size_t applied = 0;
    bool left = false;
    for (size_t i = 0; i < owed.size(); ++i) {
        if (near[i]) {
            // One near tool more than was recorded fails here, one fewer at the final return.
            if (applied == applied_.size() || applied_[applied].first != owed[i].key ||
                applied_[applied].second != owed[i].row)
                return false;
            ++applied;
            continue;
        }
        left = true;
        for (const Bnd_Box& r : reach_)
            if (!owed[i].box->IsOut(r)) return false;
    }
    return left && applied == applied_.size();
}

bool HsNearInput::KeepsOver(const std::vector<HsOwedChange>& changes, long& left) const {
    const auto apart = [](const Bnd_Box& box, const std::vector<Bnd_Box>& boxes) {
        return std::all_of(boxes.begin(), boxes.end(), [&box](const Bnd_Box& b) { return box.IsOut(b); });
    };
    // Counted apart, so that left keeps its value on a false answer.
    long now = left;
    for (const HsOwedChange& c : changes) {
        if (!c.box) {
            const bool applied = std::any_of(applied_.begin(), applied_.end(), [&c](const auto& a) {
                return a.first.get() == c.key && a.second == c.row;
            });
            if (applied) return false;
            --now;
            continue;
        }
        // Out of the region and of the tools applied, it stays out of what they reach.
        if (!apart(*c.box, region_) || !apart(*c.box, appliedBoxes_) || !apart(*c.box, reach_)) return false;
        ++now;
    }
    if (now <= 0) return false;
    left = now;
    return true;
}
