// The part geometry's own records, shared by the files it is written in: the chain of
// states the part's shape goes through (built or owed), a rebuild whose shape is built
// when first read, and what each feature's step read and left. Only the part geometry
// includes this.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Bnd_Box.hxx>

#include "hostsim/measure/HsBrepMassSums.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"
#include "hostsim/rebuild/HsBrepStepInput.h"
#include "hostsim/rebuild/HsNearInput.h"
#include "hostsim/rebuild/HsRowMass.h"

// The tools a feature's step added or removed without reading the shape, and the feature.
struct HsBrepPartGeometry::Owes {
    std::wstring feature;
    std::vector<HsBrepTool> tools;
    // A box around the tools that add, found when first asked for: every state that owes
    // them again (a rebuild after a change before them) boxes them anew.
    mutable std::optional<Bnd_Box> added{};
};

// The part's shape after a feature: built (builtShape), or owed: the tools the feature
// added or removed, not applied yet to the state before it (base): a row of owed states
// holds no shape but the built one it lies over. A row made of faces tells the mass
// properties of each of its states (mass, after the row's first `through` tools, over
// the built state rowBase); a step that changed the shape near what it names tells
// those of its state from its input's (change, from changedFrom). MassOf keeps them.
//
// row names the row the state's tools belong to when every step reads the whole shape
// (the built state it lies over then), and nextRow the row of tools owed after it: tools
// carried past a step keep their row, and those owed after the step start another.
struct HsBrepPartGeometry::State {
    State() : row(NewRow()), nextRow(row) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // A long run of states would otherwise be freed by recursion: the states only this
        // one holds are freed here one at a time, their own such states taken first.
        StatePtr next;
        std::vector<StatePtr> more;
        Release(next, more);
        while (next) {
            StatePtr s = std::move(next);
            s->Release(next, more);
            s.reset();
            if (!next && !more.empty()) {
                next = std::move(more.back());
                more.pop_back();
            }
        }
    }
    // Moves out the states this one holds the last references to: the first into next
    // (when empty), the others into more.
    void Release(StatePtr& next, std::vector<StatePtr>& more) {
        StatePtr* const held[] = {&base, &rowBase, &changedFrom};
        for (StatePtr* p : held) {
            if (!*p) continue;
            const long mine =
                std::count_if(std::begin(held), std::end(held), [p](StatePtr* q) { return *q == *p; });
            if (p->use_count() > mine) continue;
            for (StatePtr* q : held)
                if (q != p && *q == *p) q->reset();
            (next ? more.emplace_back() : next) = std::move(*p);
        }
    }
    const std::wstring& Feature() const {
        static const std::wstring none;
        return owes ? owes->feature : none;
    }
    const std::vector<HsBrepTool>& Tools() const {
        static const std::vector<HsBrepTool> none;
        return owes ? owes->tools : none;
    }
    Snapshot builtShape;
    StatePtr base;
    // The feature and the tools it owes, shared by every state that owes them again over
    // a new starting shape.
    std::shared_ptr<const Owes> owes;
    bool failed = false; // the owed tools failed: the state is its base's shape
    // The built shape is the owed tools applied over the built state before (Make), not a
    // step's: base and owes stay, so a near step still starts where it did before the
    // state was read (OwedAfterBuilt).
    bool builtByRow = false;
    std::optional<Bnd_Box> bounds;
    std::optional<Bnd_Box> toolBounds; // around the tools
    // The tight boxes of the built shape's faces, found when a step made on a tool asks.
    std::shared_ptr<const std::vector<Bnd_Box>> faceBoxes;
    std::shared_ptr<HsRowMass> mass;
    size_t through = 0;
    StatePtr rowBase;
    bool rowBuilt = false; // mass from a row that built the shape (its tools all applied)
    // The same tools owed again after a later step that left them owed: they change
    // the shape there as here.
    std::weak_ptr<State> carriedAs;
    std::shared_ptr<HsMassChange> change;
    StatePtr changedFrom;
    std::optional<std::array<double, 12>> massValues;
    long row, nextRow;
    // The state of an earlier rebuild it was last compared with, position by position
    // down to a state both chains share, and the owed tools that differ between the two
    // (OwedChanges); changes null: they differ in more than owed tools.
    std::weak_ptr<State> comparedWith;
    std::shared_ptr<const std::vector<HsOwedChange>> changes;
    // Make built this state of one feature's tools alone over the built state before it
    // (base, owes): a step made on its tool after it can still owe the tool changed in
    // its place.
    bool builtAlone = false;
    // Make built this state's shape over the built state `over` (below it in the chain):
    // the tools of every state from this one down to `over` are in the shape, but those of
    // `lacks` (states whose tools failed when the shape was made: failed is a state's own
    // shape's, and a later row may hold its tools).
    const State* over = nullptr;
    std::shared_ptr<const std::vector<const State*>> lacks;

private:
    static long NewRow() {
        static std::atomic<long> rows{0};
        return ++rows;
    }
};

// A rebuild whose shape is built when it is first read: a rollback into a row whose
// mass properties are known asks nothing more of the kernel until then.
struct HsBrepPartGeometry::Pending {
    StatePtr state;
    HsDocument* part;
};

struct HsBrepPartGeometry::Record {
    long seen = 0; // the last rebuild that found its feature in the part
    StatePtr input;
    HsBrepStepInput read;
    StatePtr after;
    LONG status = 0;          // the step's own: owed tools that fail fail the feature at each rebuild
    bool toolsFailed = false; // its owed tools failed at a rebuild: not kept over another input
    // The step or its owed tools failed at its last rebuild: made again, not kept, over
    // another input.
    bool Failed() const { return status != 0 || toolsFailed; }
    std::optional<HsBrepTool> tool;
    HsBrepTools::Entry* entry = nullptr; // the tool's in the table of tools
    // A step that read of its starting shape no more than its box (and no other
    // feature's tool) owes the same tools over any shape in the same box.
    bool movable = false;
    std::optional<Bnd_Box> boundsRead;
    std::shared_ptr<const Owes> owes; // null when the step owes no tools
    // Tools of earlier features that the step left owed (HsStepContext::FetchNear), each
    // feature's again as an owed state after the step's shape (made): a failed one fails its feature.
    std::vector<StatePtr> carried;
    StatePtr made;
    std::shared_ptr<const HsNearInput> near; // tells when a later input gives the same near shape
    // The tools left owed over input when near was found to keep over it; none until then.
    std::optional<long> keptLeft;
    // A step made on its tool: the tool it changed (owed in place of onToolOf, the one owed
    // just before it) and that tool so changed, owed again over a later input that gives the
    // same near shape.
    std::shared_ptr<const Owes> onToolOf, onTool;
    // A step made on a piece of its near shape (HsLocalPiece): it owes its change (owes),
    // owed again over a later input that gives the same near shape.
    bool changeOwed = false;
    HsFallBacks fallBacks;                   // the starting shapes the step was refused on, with why
};
