// A round or bevel that changes only the faces of the one tool owed just before it (the
// rounded top edges of a stud) changes the part as it changes that tool alone. Made on
// the tool, it leaves the part's shape owed: the tool so changed takes the place of the
// one owed, and the row of tools applies it with the others in one operation, so that a
// plate of studs each followed by its round is one row, not a shape per round. The part
// makes such a step both ways, on the near shape and on the tool alone, and takes the
// tool's only when what the step made is the same on both (HsSameMade) and the shape the
// tool is applied to holds nothing inside it, which the faces the step saw cannot show
// (HsBrepPartGeometry::ToolClearOfBuilt).
//
//   HsStepMade onPart = HsMadeBy(fetched, result, L"Round1");
//   if (HsChangedOnlyFacesOf(fetched, result, L"Stud1") && HsSameMade(onPart, HsMadeBy(...)))
//       owed = HsToolAfterStep(stud, onTool, L"Round1");
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <Geom_Surface.hxx>
#include <GeomAbs_SurfaceType.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/rebuild/HsBrepStep.h"

// The features that made faces of a tool other than the tool's own: each face by its
// surface, which the row's pieces of it keep.
struct HsToolFaceOwners {
    std::vector<std::pair<Handle(Geom_Surface), std::wstring>> faces;
};

// What a step made of a shape: how many faces the shape gained, and each face the step
// owns by its kind of surface, its area and its box.
struct HsStepMade {
    struct Face {
        GeomAbs_SurfaceType kind;
        double area;
        double box[6];
    };
    long gained = 0;
    std::vector<Face> faces; // by kind, then area
};

HsStepMade HsMadeBy(const HsBrepShape& before, const HsBrepShape& after, const std::wstring& step);
// The same faces, within what the kernel's measures tell apart.
bool HsSameMade(const HsStepMade& a, const HsStepMade& b);
// Whether after keeps every face of before that the feature tool does not own.
bool HsChangedOnlyFacesOf(const HsBrepShape& before, const HsBrepShape& after, const std::wstring& tool);
// The tool as the step left it (made, the tool's shape after the step): its faces the
// step made belong to the step, the others keep their owners.
HsBrepTool HsToolAfterStep(const HsBrepTool& tool, const HsBrepShape& made, const std::wstring& step);
// Gives the faces of the history that tools' later steps made back to those steps.
void HsOwnToolFaces(HsBrepHistory& history, const std::vector<const HsToolFaceOwners*>& owners);
