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
// The part may hand a step its starting shape on demand (HsStepSource): a step that
// only removes material and reads no more than Bounds then owes its cuts (Owed), and
// the part cuts the tools of consecutive such steps in one Boolean. Anything that
// reads the shape (Shape, History, Locate, Edges, Add, ...) fetches it first, with
// the step's own owed cuts made.
//
//   HsFeatureTypes::Declare(L"Fillet").Step([](HsStepContext& c) {
//       return c.Fillet(c.Edges("Items"), c.Values().Double("Radius"));
//   });
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <Bnd_Box.hxx>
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

// A step's starting shape, made when the step first reads it.
class HsStepSource {
public:
    virtual ~HsStepSource() = default;
    // The shape as a history of the step's own to extend; null when it cannot be made.
    virtual std::unique_ptr<HsBrepHistory> Fetch() = 0;
    // A box around the shape (without fetching it).
    virtual const Bnd_Box& Bounds() = 0;
};

class HsStepContext {
public:
    // source, when given, stands for the starting shape until the step reads it;
    // history is then null.
    HsStepContext(std::unique_ptr<HsBrepHistory>& history, HsFeature& feature, HsBrepTools& tools,
                  HsStepSource* source = nullptr);

    HsFeature& Feature() const { return feature_; }
    const std::wstring& Name() const;
    const HsValues& Values() const;
    std::unique_ptr<HsBrepHistory>& History();
    bool HasShape() const { return history_ != nullptr || source_ != nullptr; }
    // The shape so far; a null shape before the first feature made one.
    TopoDS_Shape Shape() const;
    // A box around the shape so far, or a void box; cuts still owed leave it larger
    // than the shape, never smaller.
    Bnd_Box Bounds() const;
    // The tools this step removed without reading the shape: the part cuts them.
    const std::vector<TopoDS_Shape>& Owed() const { return owed_; }
    // False when the shape was fetched and the step's owed cuts failed, or the shape
    // could not be made.
    bool Sound() const { return sound_; }
    bool Fetched() const { return source_ == nullptr; }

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
    // Makes the starting shape (and this step's owed cuts) when it is first read.
    void Fetch() const;
    bool Cut(const std::vector<TopoDS_Shape>& tools) const;

    std::unique_ptr<HsBrepHistory>& history_;
    HsFeature& feature_;
    HsBrepTools& tools_;
    mutable HsStepSource* source_;
    mutable std::vector<TopoDS_Shape> owed_;
    mutable bool sound_ = true;
};
