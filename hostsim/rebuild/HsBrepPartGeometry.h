// A part's geometry made by its features: each top-level feature that the part has
// built (not suppressed, not rolled back) runs, in tree order, the step given for it
// by name here or else its feature type's step (HsFeatureType::Step), on its
// committed values. Every solid of the result is one body. A feature whose committed
// values its type refuses, or whose step the kernel cannot build, gets a non-zero
// status and fails the rebuild. Faces belong to the feature whose step made them
// (HsBrepHistory), so a feature answers its own faces; a feature that added or
// removed material keeps its tool solid (ToolOf) for patterns and mirrors.
//
// Regeneration is incremental: the shape after every built feature is kept with what
// the feature's step read (its values, its sub-features' values and sketches, the
// shape it started from), so a rollback or a change further down the tree takes a
// stored shape and runs only the steps whose input changed. A step that read no more
// of its starting shape than its box, and no other feature's tool, is not run again
// for a new starting shape in the same box: it owes the same tools over it, so a
// change to one feature of a row makes again only the splits of the row that its tool
// lies in (HsLastRow). SetIncremental(false) makes every rebuild run every step from
// the start.
//
// Adding and removing material is deferred: a step that only adds or removes material
// (HsStepContext's owed tools) leaves the shape after it owed, and the tools of
// consecutive such steps are applied in one operation (HsRowAll) when a later step or
// the rebuild's result needs the shape, so a part of many holes, pockets and studs
// rebuilds in time about linear in them. A shape at a tree position inside such a row
// is made from the nearest shape made before it when it is read; a rollback there
// answers the part's mass properties from the row's pieces (HsRowMass) when the row
// was made of faces, and makes the shape only when something else is read (bodies,
// faces, a feature's faces; a body read directly makes it too). When the one
// operation fails, each step's tools are applied on their own and a step whose tools
// fail gets status 1 (the shape stays as it was before it).
//
// A step that changes the shape only near the entities it names (a round, a bevel:
// HsStepContext::FetchNear) works on the shape with only the owed tools near them
// applied; the others stay owed after it, so that a row of holes and studs with
// rounds among them is still one operation and each round works on a small shape.
// Where the step finds or makes something near a tool left owed, it runs again with
// that tool applied too, and at last on the whole shape; where what it did rests on more
// than the near shape tells (HsStepContext::Unsure), at once on the whole shape. The
// tools left owed stay a row apart from those owed after the step where their boxes
// meet, as when the step reads the whole shape. A later rebuild that hands such a step
// the same near shape (the same built shape, the same tools near it) and leaves the
// tools it carries apart from what it did keeps the step's shape without running it, so
// that a modify of a hole far from the rounds after it runs only the hole's step and the
// row after them finds the shape it starts from as it was. A shape made at a tree
// position because it was read (a rollback there) is not where such a step starts: it
// starts from the shape the nearest step made, as before the read, so that the part does
// not depend on what was read.
// Such a step whose change lies on the faces of the one tool owed just before it alone
// (the round of a stud's top edges) is made on that tool too (HsStepOnTool): where it
// makes the same faces there and the shape made before holds nothing inside the tool
// (its faces show none of it), the tool so changed takes the place of the one owed, so
// that studs each followed by its round stay one row and each round works on the shape
// made before the row with its own stud only; where nothing of the shape made before lies
// near what the round does on its stud (a stud standing on a plate of many holes), it is
// made on the stud alone without that shape. A later rebuild that hands such a step the
// same near shape (told by the tools owed otherwise than before) with the same tool before
// it owes the changed tool again without running it: a Modify All of studs and rounds runs
// what it changed.
//
// A round of a few edges whose band stays within a small region is made on the piece of
// the shape about them (HsLocalPiece): what it removed there is owed as its tool and the
// row removes it with the tools around it, so that a plate of holes each followed by a
// round of its rim (a face that holds every rim) stays one row, and each round costs its
// piece. A later rebuild that hands it the same near shape owes the same removal again.
//
// Counters since the geometry was made or ResetCounters: StepsRun, the modelling
// steps run (named or by type); CutsRun, the operations run for owed tools;
// VolumesMeasured, the part's mass properties answered; StepsRunNear, the steps
// whose shape was made with owed tools left owed (and kept), a step kept over a new
// input as it was made so counted again.
//
// Named steps take their sizes from the feature's committed values when it has
// them (the fixed size is the default) and act where the fixture put them.
//
// Body objects stay the same across rebuilds (their shapes are replaced), so a
// caller's body pointer stays valid; their faces are new after a rebuild that changed
// the body's shape (an old one a caller still holds keeps its attribute values and
// answers from the old shape; those nobody holds are freed), while a rebuild that
// leaves a body's shape as it was keeps its entities.
// Entities of the bodies select themselves in the part (IKvEntity::SelectEntity).
//
//   auto geometry = std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{
//       {L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},    // named steps of tests'
//       {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)}});   // parts (HsBrepPartSteps.h)
//   part->SetGeometry(std::move(geometry));
//   part->SetGeometry(std::make_unique<HsBrepPartGeometry>());  // every feature by its type
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/HsPartGeometry.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/measure/HsBrepKeptBox.h"
#include "hostsim/rebuild/HsBrepStep.h"

class HsBrepNearest;
struct HsOwedChange;

// One feature's modelling step: extends the context's history (null before the first
// solid) and answers false when the kernel cannot build it.
using HsBrepStepFn = HsFeatureType::StepFn;

struct HsBrepStep {
    std::wstring feature;
    HsBrepStepFn run;
};

class HsLastRow;

class HsBrepPartGeometry : public HsPartGeometry {
public:
    explicit HsBrepPartGeometry(std::vector<HsBrepStep> steps = {});
    ~HsBrepPartGeometry() override;

    bool Regenerate(HsDocument& part) override;
    LONG BodyCount(LONG kind) override;
    LONG GetBodies(LONG kind, LONG capacity, IBody2** bodies) override;
    HRESULT GetBodiesVariant(LONG kind, VARIANT* bodies) override;
    LONG FeatureFaceCount(const HsFeature& feature) override;
    LONG GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) override;
    bool MassProperties(double values[12]) override;
    IDispatch* Locate(const HsLocator& locator) override;
    long FaceCount() override;

    // The part's first solid body, or null before a rebuild made one.
    HsBrepBody* Body() const {
        Settled();
        return solids_ > 0 ? bodies_.front().get() : nullptr;
    }
    // Every solid body, in the order of the result's solids.
    std::vector<HsBrepBody*> Bodies() const;
    // The solid a built feature added or removed in the last rebuild, or null.
    const HsBrepTool* ToolOf(const std::wstring& feature) const;
    // The shape made so far, after the last rebuild.
    const TopoDS_Shape& Shape() const {
        Settled();
        return shape_;
    }

    // False: every rebuild runs every built feature's step from the start.
    void SetIncremental(bool incremental);
    bool IsIncremental() const { return incremental_; }
    // False: a step that changes the shape only near the entities it names (a round,
    // a bevel) runs on the whole shape made before it, not on one with the tools
    // owed far from them left owed (HsStepContext::FetchNear). Takes effect for the
    // steps a rebuild runs.
    void SetLocal(bool local) { local_ = local; }
    bool IsLocal() const { return local_; }
    // Modelling steps run, operations run for owed tools, mass properties answered,
    // rebuilds asked for, and steps run on a shape with owed tools left owed.
    long StepsRun() const { return stepsRun_; }
    long CutsRun() const { return cutsRun_; }
    long VolumesMeasured() const { return volumesMeasured_; }
    long Regenerations() const { return regenerations_; }
    // The groups of rows of tools split since the part was made (a group found as it
    // was in the row made before is not split again).
    long GroupsSplit() const;
    // The pieces of those rows classified since the part was made (a piece of a group
    // not split again keeps its answers while the same tools lie near it).
    long PiecesClassified() const;
    long StepsRunNear() const { return stepsRunNear_; }
    // The steps made on the tool owed before them (HsStepOnTool), whose tool the row applies.
    long StepsOnTool() const { return stepsOnTool_; }
    // The rounds made on a piece of the shape about their edges (HsLocalPiece), whose
    // removal the row applies, run or kept.
    long StepsOnPiece() const { return stepsOnPiece_; }
    // The pieces made for those rounds, taken or not (a round a piece cannot pay for is
    // made on the shape it was handed without one).
    long PiecesTried() const { return piecesTried_; }
    // The shapes the feature's step was refused on when it last ran, in order ("local":
    // near what it names, "wider": with more tools applied), with why; empty when the
    // first shape it was handed stood. A step kept from an earlier rebuild keeps its own.
    const HsFallBacks& StepFallBacks(const HsFeature& feature) const;
    // The ways the last row of owed tools applied was refused before the one that made
    // it, with why (HsRowAll); where none did, those followed by the row's features that
    // failed alone (Make).
    const HsFallBacks& RowFallBacks() const { return rowFallBacks_; }
    void ResetCounters() {
        stepsRun_ = cutsRun_ = volumesMeasured_ = regenerations_ = stepsRunNear_ = stepsOnTool_ = stepsOnPiece_ = piecesTried_ = 0;
    }

private:
    // The records below are defined in HsBrepPartState.h, the step's starting shape in
    // HsBrepPartSource.h.
    struct Owes;
    struct State;
    struct Record;
    struct Pending;
    class Source;
    using Snapshot = std::shared_ptr<const HsBrepHistory>;
    using StatePtr = std::shared_ptr<State>;

    // The rebuild and its steps (HsBrepPartGeometry.cpp).
    bool RunStep(HsFeature& feature, HsStepContext& context);
    // A context for the feature's step over source (null: no shape yet); toolBefore names
    // the feature whose one tool is owed just before it, if any.
    std::unique_ptr<HsStepContext> Context(std::unique_ptr<HsBrepHistory>& history, HsFeature& feature,
                                           Source* source, const std::wstring& toolBefore);
    // Runs the feature's step over source (null: no shape yet) into run and history. Where
    // source handed it the tool owed before it alone, the state OnToolAlone made of that
    // (onToolAlone), else the step run again on the near shape.
    bool RunFrom(HsFeature& feature, const StatePtr& input, Source* source, const std::wstring& toolBefore,
                 long toolReads, std::unique_ptr<HsStepContext>& run, std::unique_ptr<HsBrepHistory>& history,
                 StatePtr& onToolAlone);
    // The feature's built state over `input`, from the store or by running its step.
    Record& Build(HsFeature& feature, const StatePtr& input);
    void Fail(HsFeature& feature, Record& record);

    // Whether a step reads alike (HsBrepStepInput.cpp).
    // Whether the record's step, which did not read its starting shape, owes the same
    // tools over input.
    bool Movable(const Record& record, const StatePtr& input);

    // The chain of built and owed states and their boxes (HsBrepPartState.cpp).
    static StatePtr Owing(const StatePtr& input, const std::shared_ptr<const Owes>& owes);
    // The owed states after the nearest built one, in tree order (into owed), and that
    // built state; null when there is none. throughRows: a state whose shape was built of
    // its owed tools when read (State::builtByRow) counts as owed, so that the nearest built
    // state is one a step made, whichever states were read since.
    static State* OwedAfterBuilt(State* state, std::vector<State*>& owed, bool throughRows = false);
    // The carried tools again as owed states after made (each also added to states, and
    // told to the owed state of carriedStates it carries), the last with made's change over input;
    // the last of them, or made.
    static StatePtr CarryOver(const StatePtr& made, const std::vector<HsOwedTools>& carried,
                              const std::vector<State*>& carriedStates, std::vector<StatePtr>& states,
                              const StatePtr& input);
    // A box around the owed state's tools.
    static const Bnd_Box& ToolBounds(State& state);
    // The owed tools that differ between the chains of now and was, compared position by
    // position down to a state both hold, through the states OwedAfterBuilt walks through
    // rows; null where they differ in more (a shape a step made, the number of states).
    // Each state of now's chain keeps its answer, so a rebuild compares each state once.
    static std::shared_ptr<const std::vector<HsOwedChange>> OwedChanges(const StatePtr& now,
                                                                        const StatePtr& was);
    // The state's box: its built shape's tight box, with the boxes of the tools it adds.
    const Bnd_Box& BoundsOf(State& state);

    // The step's starting shape near what it names (HsBrepPartSource.cpp).
    // Whether the record's step, run on the shape near what it names, finds the same near
    // shape over input, with the tools it leaves owed apart from what it did: its made
    // shape is then kept, with those tools owed after it again; a step made on its tool
    // owes the tool it changed again, where input owes the same tool just before it.
    bool KeepNear(Record& record, const StatePtr& input);
    // Whether input gives the record's step the same near shape (HsNearInput::Keeps): by
    // the tools it owes other than the record's input where only owed tools differ, else
    // by all it owes.
    bool NearAsBefore(Record& record, const StatePtr& input);

    // Applying rows of owed tools (HsBrepPartRows.cpp).
    // The shape of a state, built (and kept) when first asked for; null for none.
    Snapshot Make(const StatePtr& state);
    // The rows of state's owed tools made from the shape the nearest step made (through the
    // states built of owed tools because they were read), where those made from the nearest
    // built shape (at, owed) failed: a shape built at a tree position splits the rows there,
    // and the kernel's Booleans may fail a row so split that the whole one makes (a box filling
    // a hole whose seam lies on the block's end: in one row with the hole its seam is turned).
    // On success owed, at, all and mass are those of the rows made so; else they stay.
    bool FromStepMade(State& state, std::vector<State*>& owed, State*& at, std::unique_ptr<HsBrepHistory>& all,
                      std::shared_ptr<HsRowMass>& mass);
    // A near step whose change lies on the faces of its input's one tool only, made again
    // on that tool alone: the state before the input (below) owing the tool so changed,
    // in the input's place in its row; null when the step is not such a step.
    StatePtr OnTool(HsFeature& feature, const StatePtr& input, const StatePtr& below,
                    const std::shared_ptr<const Owes>& owes, const Source& source, const HsBrepHistory& result);
    // Whether the built state holds nothing inside the tool (an addition) or is whole
    // there (a removal), fetched being built with the tool applied: a row that applies the
    // tool changed by a step then changes built as the step changed built with the tool.
    bool ToolClearOfBuilt(State& built, const HsBrepTool& tool, State& fetched);
    // Whether the owed state's one tool is an addition that holds nothing of the built
    // state: a near step after it may then be made on the tool alone (Source::ToolAlone).
    bool ToolOutsideBuilt(State& built, const State& owing);
    // The step made on the tool handed alone, where the near shape would show the step
    // the tool's faces all about what it did: the state before input owing the tool so
    // changed, in input's place in its row; null when the step must run on the near shape.
    StatePtr OnToolAlone(HsFeature& feature, const StatePtr& input, const Source& source,
                         const HsStepContext& context, const HsBrepHistory& result);
    // The tight boxes of the built state's faces, kept with it.
    const std::vector<Bnd_Box>& FaceBoxesOf(State& built);
    // Whether no face of the built state reaches inside the box.
    bool FacesOutOf(State& built, const Bnd_Box& box);
    // The state below input owing changed, in input's place in its row.
    static StatePtr OwingInPlace(const StatePtr& below, const State& input, const std::shared_ptr<const Owes>& changed);
    bool ApplyOwed(HsBrepHistory& history, const std::vector<State*>& owed, std::shared_ptr<HsRowMass>* mass);
    // Gives the faces that tools' later steps made (HsBrepTool::owners) back to those steps.
    static void OwnToolFaces(HsBrepHistory& history, const std::vector<State*>& owed, size_t from, size_t end);
    // Where owed (in tree order) breaks into rows applied one after another: the end of each.
    static std::vector<size_t> RowEnds(const std::vector<State*>& owed);
    // At a rollback into a row of owed states not built yet: builds the row as the
    // rebuild before left it, through the last state owed over this one, so that the
    // positions along it measure from its pieces.
    void MakeRowThrough(HsDocument& part, const StatePtr& state);
    // The states whose tools the shape of state (or of the nearest built state before it)
    // holds through the rows Make built it of, down to the shape a step made.
    static std::set<const State*> HeldTools(const State* state);

    // The deferred rebuild (HsBrepPartPending.cpp).
    // Makes a deferred rebuild's shape and shows it in the bodies.
    void Settle();
    void Settled() const;
    void Unpend();

    // Mass answers (HsBrepPartMass.cpp).
    // The mass properties of a state, told by what made it where that is known, else
    // measured on its built shape; false when neither can tell them.
    bool MassOf(State& state, double values[12]);
    // The copy of an owed state carried past later steps that a row made, or null; the
    // mass of the state from what that row's tools of it changed.
    static State* MadeCopy(const State& state);
    // Whether the mass of a state may be told without making its shape. A row's pieces are
    // taken to tell it unmeasured: where they turn out not to, MassOf tells none from them
    // and the shape is made when read (Settle).
    static bool Tells(const State& state);
    bool ByCopy(State& state, double values[12]);

    // The host's side: bodies and faces by feature (HsBrepPartBodies.cpp).
    void Show(HsDocument& part, const Snapshot& result);
    void IndexFaces();
    // The faces of a feature, indexed when first asked for after a rebuild.
    const std::vector<HsBrepFace*>& FacesOf(const HsFeature& feature) const;

    std::vector<HsBrepStep> steps_;
    std::map<std::wstring, size_t> stepByName_;
    std::unordered_map<const HsFeature*, std::unique_ptr<Record>> records_;
    std::vector<std::pair<HsFeature*, Record*>> built_; // the last rebuild's, for its storage
    std::unique_ptr<Pending> pending_;
    std::optional<std::map<std::wstring, std::vector<HsBrepFace*>>> facesByFeature_;
    bool incremental_ = true;
    bool local_ = true;
    long stepsRun_ = 0;
    long cutsRun_ = 0;
    long volumesMeasured_ = 0;
    long regenerations_ = 0;
    long stepsRunNear_ = 0;
    long stepsOnTool_ = 0;
    long stepsOnPiece_ = 0;
    long piecesTried_ = 0;
    std::vector<HsOwned<HsBrepBody>> bodies_; // bodies_[0] always exists
    size_t solids_ = 0;
    TopoDS_Shape shape_;
    HsBrepTools tools_;
    std::unique_ptr<HsLastRow> lastRow_;
    HsFallBacks rowFallBacks_;
    // The tight boxes of the faces of the shapes a rebuild made and boxed, kept for the
    // rebuild: most faces of a shape a step made are those of the shape it started from.
    HsBrepFaceBoxes faceBoxes_;
    // Per kind of sub-shape, the index Locate finds them by in shape_.
    std::map<TopAbs_ShapeEnum, std::unique_ptr<HsBrepNearest>> nearest_;
};
