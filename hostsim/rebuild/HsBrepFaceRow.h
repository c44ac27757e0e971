// A row of tools made of faces (the way HsCutWay::Faces of HsRowAll): the body's skin
// is split by the tools' boundaries, and every piece of the skin and of the tools'
// faces is decided by what lies on either side of it. On each side the body's
// material counts until a tool holds that side: then the last tool in the row that
// holds it says (an addition fills it, a removal empties it). A piece with material
// on one side only bounds the new solid, facing away from the material. Building the
// solid from its faces directly spares the kernel's assembly of shells, which costs
// about n^2 on one face with n holes.
//
// Tools apart from each other split the skin a group at a time, so that no split meets
// more than a group's tools; a face that several groups split is put together again
// from its surface, its own boundary and each group's new wires.
//
// Each piece knows at which tools it starts or stops bounding the shape, which gives
// each feature its own faces (those of its tool that began to bound the shape at its
// step) and the mass properties of the shape after any number of the row's tools
// (HsRowMass) without making that shape.
//
// Fails when the body is not one solid of one shell, a piece lies on a boundary it
// cannot be told from, or the kept faces do not close up into one shell.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsLastRow.h"

class HsBrepFaceRow {
public:
    // solids: the tools' solids; toolOf: for each, the index of the row's tool it is
    // part of; tools: the row's tools (what each adds or removes, and its feature);
    // lastRow, when given, what the row made before kept (its splits among it).
    HsBrepFaceRow(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                  const std::vector<HsRowTool>& tools, size_t groupSize, HsLastRow* lastRow = nullptr);
    ~HsBrepFaceRow();
    HsBrepFaceRow(const HsBrepFaceRow&) = delete;
    HsBrepFaceRow& operator=(const HsBrepFaceRow&) = delete;

    bool Grouped() const;
    // Makes the row in the history; false, with the history unchanged, when it cannot.
    bool Make(HsBrepHistory& history);
    // What the pieces tell of the shape after each tool, once Make succeeded.
    std::shared_ptr<HsRowMass> Mass() const;
    // When Make failed because the splits of some groups of tools leave edges between
    // pieces of one face that the tools applied one at a time would not make: the
    // indices of the row's tools in those groups (in order), else none.
    const std::vector<size_t>& Unsure() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
