// What a feature's geometry step works with: the part's shape so far (its history,
// which names the feature of every face), the feature and its committed values,
// its inputs found by locator, its profile sketch as model-space faces, and the
// modelling operations that extend the history.
//
// A step answers false when the kernel cannot build it; the part then gives the
// feature a non-zero status and the rebuild fails. A step that adds or removes
// material goes through Add or Remove, which record its tool solid (and which of
// the two it did) for patterns and mirrors.
//
//   HsFeatureTypes::Declare(L"Fillet").Step([](HsStepContext& c) {
//       return c.Fillet(c.Edges("Items"), c.Values().Double("Radius"));
//   });
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/HsFeatureData.h"
#include "hostsim/brep/HsBrepFixtures.h"

class HsFeature;
class HsSketch;

// The solid a feature added or removed.
struct HsBrepTool {
    TopoDS_Shape shape;
    bool adds = false;
};
using HsBrepTools = std::map<std::wstring, HsBrepTool>;

class HsStepContext {
public:
    HsStepContext(std::unique_ptr<HsBrepHistory>& history, HsFeature& feature, HsBrepTools& tools);

    HsFeature& Feature() const { return feature_; }
    const std::wstring& Name() const;
    const HsValues& Values() const;
    std::unique_ptr<HsBrepHistory>& History() { return history_; }
    bool HasShape() const { return history_ != nullptr; }
    // The shape so far; a null shape before the first feature made one.
    TopoDS_Shape Shape() const;

    // The sub-shape of the current shape nearest to the locator (null when none).
    TopoDS_Shape Locate(const HsLocator& locator) const;
    static TopoDS_Shape Nearest(const TopoDS_Shape& shape, const HsLocator& locator);
    // The edges of a locator value in list order; a locator that finds none is left out.
    std::vector<TopoDS_Edge> Edges(const std::string& key) const;

    // The feature's profile sketch (its first "ProfileFeature" or "3DProfileFeature"
    // sub-feature's sketch), its first sub-feature's sketch whatever its type, or null.
    HsSketch* ProfileSketch() const;
    HsSketch* FirstSubSketch() const;

    // Sketch space to model space: the sketch's transform is model-to-sketch.
    static gp_Pnt ToModel(const HsSketch& sketch, const std::array<double, 3>& point);
    static gp_Dir DirectionToModel(const HsSketch& sketch, const std::array<double, 3>& vector);
    // The sketch's closed profiles (lines and arcs joined end to end, full circles)
    // as planar faces in model space.
    static std::vector<TopoDS_Face> ProfileFaces(const HsSketch& sketch);

    // Replaces the shape with a new solid (a base feature).
    bool Start(const TopoDS_Shape& solid);
    // Fuses (Add) or cuts (Remove) a tool solid and records it; Add starts the shape
    // when there is none yet, Remove needs one.
    bool Add(const TopoDS_Shape& tool);
    bool Remove(const TopoDS_Shape& tool);
    // Rounds edges with one radius, or each edge from r1 at its first vertex to r2 at its last.
    bool Fillet(const std::vector<TopoDS_Edge>& edges, double radius);
    bool Fillet(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& radii);
    bool VariableFillet(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                        const std::vector<double>& r2);
    // The tool solid an earlier feature of this rebuild added or removed; null when
    // it recorded none (patterns and mirrors apply it again).
    const HsBrepTool* ToolOf(const std::wstring& feature) const;

private:
    std::unique_ptr<HsBrepHistory>& history_;
    HsFeature& feature_;
    HsBrepTools& tools_;
};
