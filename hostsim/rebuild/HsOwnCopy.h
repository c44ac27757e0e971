// A step's own copy of the shape it starts from. Kernel operations may touch their
// input's topology in place (a round's tolerances, curves on faces), so a step works on a
// copy and the stored shape stays as it was built. The copy's sub-shapes the step leaves
// as they were made are the originals' doubles: ShareBack puts the originals back in the
// step's result wherever a copy is still its original's double, so that a kept result
// shares with the shape it was made from all that the step did not change, instead of
// holding a whole copy of the part per step.
//
//   HsOwnCopy copy(fetched.Result().shape);      // the history follows copy.Maker()
//   ... the step works on the copy ...
//   copy.ShareBack(*result, L"Round1");          // the originals in place of their doubles
#pragma once

#include <memory>
#include <string>

#include <BRepBuilderAPI_Copy.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"

class HsOwnCopy {
public:
    // Copies the shape's topology (not its geometry).
    explicit HsOwnCopy(const TopoDS_Shape& original);
    ~HsOwnCopy();
    HsOwnCopy(const HsOwnCopy&) = delete;
    HsOwnCopy& operator=(const HsOwnCopy&) = delete;

    const TopoDS_Shape& Original() const { return original_; }
    // The copy operation, for a history to follow it.
    BRepBuilderAPI_Copy& Maker() { return copy_; }

    // The history's shape with each sub-shape that is a copy the same as its original (its
    // own data, its sub-shapes', their orientations and places) replaced by that original,
    // and each shape above one rebuilt over it; the faces keep their owners (a face none
    // owned belongs to step).
    void ShareBack(HsBrepHistory& history, const std::wstring& step) const;

private:
    struct Table;
    TopoDS_Shape original_;
    BRepBuilderAPI_Copy copy_;
    std::unique_ptr<Table> originals_; // by copy
};
