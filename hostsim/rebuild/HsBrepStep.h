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
// only adds or removes material and reads no more than Bounds then owes its tools
// (Owed), and the part applies the tools of consecutive such steps in one operation
// (HsRowAll). Anything that reads the shape (Shape, History, Locate, Edges, ...)
// fetches it first, with the step's own owed tools applied.
//
// A step that changes the shape only near the entities its locators find (a round,
// a bevel) may first fetch it with FetchNear: the tools owed far from them stay
// owed (Carried), so that the step works on a small shape and the part still applies
// them in one operation after it. The part then checks that nothing the step found or
// made lies near a carried tool (CarriedApart); where something does, it runs the step
// again with those tools applied too, and at last on the whole shape. Such a step must
// not depend on the order of the shape's sub-shapes beyond what Locate tells.
//
//   HsFeatureTypes::Declare(L"Fillet").Step([](HsStepContext& c) {
//       return c.Round(c.Edges("Items"), c.Values().Double("Radius"));
//   });
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/HsFeatureData.h"
#include "hostsim/rebuild/HsBlendOrder.h"
#include "hostsim/rebuild/HsBrepHistory.h"

class BRepFilletAPI_LocalOperation;
class HsBrepNearest;
class HsFeature;
class HsSketch;
struct HsToolFaceOwners;

// The solid a feature added or removed; owners names the faces of it that a later step
// made on the tool alone (HsStepOnTool), null when it has none.
struct HsBrepTool {
    TopoDS_Shape shape;
    bool adds = false;
    std::shared_ptr<const HsToolFaceOwners> owners;
};

// The tools of the features built in one rebuild, by feature name. The table lasts from
// rebuild to rebuild (Begin starts the next), so that a rebuild that finds most
// features as they were does not make it again: a feature kept as it was keeps its
// entry (Keep). What an earlier rebuild recorded is not found.
class HsBrepTools {
public:
    struct Entry {
        HsBrepTool tool;
        long rebuild = -1; // the rebuild that recorded it
    };
    void Begin() { ++rebuild_; }
    // Records the feature's tool in this rebuild; the entry stays while the table lasts.
    Entry* Set(const std::wstring& feature, const HsBrepTool& tool);
    // Records the tool again in this rebuild at the entry a Set answered.
    void Keep(Entry* entry, const HsBrepTool& tool) {
        entry->tool = tool;
        entry->rebuild = rebuild_;
    }
    void Erase(const std::wstring& feature);
    // The feature's tool in this rebuild, or null.
    const HsBrepTool* Find(const std::wstring& feature) const;
    Entry* EntryOf(const std::wstring& feature);
    // How many times a tool was looked up (Find): a step that looks none up does not
    // depend on the other features' tools.
    long Reads() const { return reads_; }

private:
    std::unordered_map<std::wstring, Entry> entries_;
    long rebuild_ = 0;
    mutable long reads_ = 0;
};

// The tools one feature added or removed, not applied yet, and a box around them;
// row tells the part which of its rows of owed tools they came from.
struct HsOwedTools {
    std::wstring feature;
    std::vector<HsBrepTool> tools;
    Bnd_Box bounds;
    long row = 0;
};

// How many solids and shells the shape holds, as one number to compare.
std::pair<int, int> HsSolidsAndShells(const TopoDS_Shape& shape);

// A step's starting shape, made when the step first reads it.
class HsStepSource {
public:
    virtual ~HsStepSource() = default;
    // The shape as a history of the step's own to extend; null when it cannot be made.
    virtual std::unique_ptr<HsBrepHistory> Fetch() = 0;
    // A box around the shape (without fetching it).
    virtual const Bnd_Box& Bounds() = 0;
    // The shape with only the owed tools that reach into region (or into the tools
    // applied) applied; the others are left owed and told in carried, in tree order.
    // Null (carried untouched) when no tool would be left owed or the shape cannot be
    // made so.
    virtual std::unique_ptr<HsBrepHistory> FetchNear(const std::vector<Bnd_Box>& region,
                                                       std::vector<HsOwedTools>& carried) {
        (void)region;
        (void)carried;
        return nullptr;
    }
    // Whether the shape FetchNear last handed is the one tool owed before the step alone,
    // not the shape near what it names.
    virtual bool HandedToolAlone() const { return false; }
};

class HsStepContext {
public:
    // source, when given, stands for the starting shape until the step reads it;
    // history is then null.
    HsStepContext(std::unique_ptr<HsBrepHistory>& history, HsFeature& feature, HsBrepTools& tools,
                  HsStepSource* source = nullptr);
    ~HsStepContext();

    HsFeature& Feature() const { return feature_; }
    const std::wstring& Name() const;
    const HsValues& Values() const;
    std::unique_ptr<HsBrepHistory>& History();
    bool HasShape() const { return history_ != nullptr || source_ != nullptr; }
    // The shape so far; a null shape before the first feature made one.
    TopoDS_Shape Shape() const;
    // A box around the shape so far, or a void box; tools still owed leave it larger
    // than the shape, never smaller.
    Bnd_Box Bounds() const;
    // The tools this step added or removed without reading the shape, in order: the
    // part applies them.
    const std::vector<HsBrepTool>& Owed() const { return owed_; }
    // False when the shape was fetched and the step's owed tools failed, or the shape
    // could not be made.
    bool Sound() const { return sound_; }
    bool Fetched() const { return source_ == nullptr; }
    // Whether the step asked for Bounds.
    bool BoundsRead() const { return boundsRead_; }

    // Takes out of the shape so far the lines of touch that reach the edges (edges a face
    // holds inside it, along which another face touches it), as a step of this feature:
    // the same solid, which a blend the kernel throws on at such a line makes. False,
    // the shape unchanged, where none reaches them.
    bool WithoutLinesOfTouch(const std::vector<TopoDS_Edge>& edges);
    // Fetches the shape with the owed tools far from the locators' points left owed;
    // false (nothing fetched) when the source leaves none so or the shape was read.
    bool FetchNear(const HsLocators& locators);
    // The carried tools, those FetchNear left owed: the part applies them after the step.
    const std::vector<HsOwedTools>& Carried() const { return carried_; }
    // A round of one radius is made on the piece of the shape about its edges where that
    // piece stands for the shape (HsLocalPiece), and what it removed there is owed
    // (Change) instead of applied: the part applies it with the tools around it. Not one
    // that changes the faces of the feature toolBefore alone: the part makes that one on
    // the feature's tool (HsStepOnTool).
    void OweLocalBlends(const std::wstring& toolBefore) {
        oweLocal_ = true;
        toolBefore_ = toolBefore;
    }
    // The solid a round made on a piece of the shape removed or added, or null. Reading
    // the shape after it applies it first.
    const HsBrepTool* Change() const { return change_ ? &*change_ : nullptr; }
    // The pieces the step's rounds were tried on.
    int PiecesTried() const { return piecesTried_; }
    // Boxes around what the step located with the balls about the locators' points out
    // to it, and around the faces the step made: all the step found or changed lies in them.
    std::vector<Bnd_Box> Reach() const;
    // True when no carried tool comes near the reach and the step is not Unsure.
    bool CarriedApart() const;
    // True when what the step did rests on more than the near shape tells: a locator was
    // ambiguous (HsBrepNearest), the step lost or gained a solid or shell of it, or the
    // faces it made or the wires they meet are unsound.
    bool Unsure() const;

    // The sub-shape of the current shape nearest to the locator (null when none), as
    // HsBrepNearest finds it.
    TopoDS_Shape Locate(const HsLocator& locator) const;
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
    // Fuses (Add) or cuts (Remove) a tool solid, or owes it while the shape is unread,
    // and records it; Add starts the shape when there is none yet, Remove needs one.
    bool Add(const TopoDS_Shape& tool);
    bool Remove(const TopoDS_Shape& tool);
    // False for edges the kernel's round or bevel cannot take: not of the shape, degenerate,
    // a seam, between faces tangent along it, or with an end where sharp edges branch on
    // tangent to it or two leave as one. On those the kernel reads faces that are not
    // there or makes an unsound shape instead of failing. Nor where a face beside an edge
    // has a straight edge along the border of the band: `widths` are the round's radii
    // (round) or the bevel's distances, or where a face beside it is narrower than the band
    // up to an end of the contour (HsEndBesideNarrowPiece), or where the contour ends on a
    // round as wide as the band that closes to a groove (HsEndOnRoundIntoGroove), or where a
    // convex contour ends going on as a concave edge (HsEndWhereRimTurnsConcave). Nor where
    // the band, as wide as the largest of them about any edge the blend follows, reaches an
    // edge bounding more than two faces.
    bool Blendable(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& widths = {},
                   bool round = false) const;
    // Whether the round's or bevel's result (the shape now) is one the part can take from
    // the shape before it: the same solids and shells, sound faces where the step made
    // them, the faces it changed closing the shell with those it kept, their new wires
    // closed and apart from their other wires, their new edges sound (HsChangedFacesSound),
    // bounding one region (HsMassChange::ClosedVolume), a volume within `most` of before's, and every face it
    // changed within `size` (the blend's largest) of a face it made (HsChangedNearMade). The kernel marks
    // some unsound results done: a face inside out, a rim closed over a bore, a band over a
    // hole's rim that leaves the shell open or touches the rim, a band wider than the wall
    // it ends across whose faces meet only within an edge's tolerance.
    bool BlendKept(const TopoDS_Shape& before, double most, double size) const;
    // The most volume a round or bevel of the given size (its larger distance) may add or
    // take along the maker's contours, which hold the edges the kernel follows on tangent
    // to those named.
    static double BlendMost(const BRepFilletAPI_LocalOperation& maker, double size);
    // Applies a round's or bevel's maker, built on order.Shape() (the shape now in the
    // order of its geometry, HsBlendOrder), to the history: the faces it kept are the
    // shape's own.
    void ApplyBlend(const HsBlendOrder& order, BRepBuilderAPI_MakeShape& maker);
    // Rounds edges with one radius, or each edge from r1 at its first vertex to r2 at its last;
    // false for edges that are not Blendable, or a result that BlendKept refuses.
    bool Round(const std::vector<TopoDS_Edge>& edges, double radius);
    bool Round(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& radii);
    bool VariableRound(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                       const std::vector<double>& r2);
    // The tool solid an earlier feature of this rebuild added or removed; null when
    // it recorded none (patterns and mirrors apply it again).
    const HsBrepTool* ToolOf(const std::wstring& feature) const;

private:
    // Makes the starting shape (and applies this step's owed tools) when it is first read.
    void Fetch() const;
    // Fuses or cuts the tool, or owes it while the shape is unread.
    bool Apply(const TopoDS_Shape& tool, bool adds);
    // The round made on the shape (Blendable, the kernel's round, BlendKept), again
    // without lines of touch where the kernel's round failed, and else on the void the
    // edges lie on (RoundOnVoid).
    bool RoundHere(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                   const std::vector<double>& r2);
    // The round of edges of one radius each that lie on one void, made on the void's own
    // solid and cut back (HsRoundOnVoid), held to Blendable and BlendKept as any round.
    bool RoundOnVoid(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                     const std::vector<double>& r2);
    // One such round; kernelFailed tells whether the kernel's round itself failed or threw.
    bool RoundOnce(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                   const std::vector<double>& r2, bool* kernelFailed);
    // The round made on the piece of the shape about the edges, its change kept (change_):
    // true. Where the piece is the whole shape and does not stand for it as a change, the
    // round made there is the shape's: whether it was made. Else none, the shape as it was.
    std::optional<bool> RoundLocally(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& radii);
    // Applies the change a round made on a piece owed.
    void ApplyChange() const;
    // The tool applied to the shape by the kernel, in the history; false where it fails.
    bool Boolean(const TopoDS_Shape& shape, const TopoDS_Shape& tool, bool adds) const;

    std::unique_ptr<HsBrepHistory>& history_;
    HsFeature& feature_;
    HsBrepTools& tools_;
    mutable HsStepSource* source_;
    mutable std::vector<HsBrepTool> owed_;
    mutable bool sound_ = true;
    mutable bool boundsRead_ = false;
    // Per kind of sub-shape, the index of the shape last located on.
    mutable std::map<TopAbs_ShapeEnum, std::unique_ptr<HsBrepNearest>> nearest_;
    std::vector<HsOwedTools> carried_;
    // What each locator found, with the ball about its point out to it.
    mutable std::vector<Bnd_Box> reach_;
    mutable bool ambiguous_ = false;
    std::pair<int, int> nearParts_; // the solids and shells of what FetchNear fetched
    mutable std::optional<bool> unsure_;
    bool oweLocal_ = false;
    std::wstring toolBefore_;
    mutable std::optional<HsBrepTool> change_;
    int piecesTried_ = 0;
    // Whether the step's result keeps the fetched shape's solids and shells, and its
    // faces and the wires beside them are sound.
    bool KeptSound() const;
    // Whether the faces the step made and the wires of the faces beside them are sound;
    // made, when given, takes the faces the step made.
    bool MadeSound(TopTools_MapOfShape* made = nullptr) const;
};
