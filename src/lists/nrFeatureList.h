// nrFeatureList: the base of the search lists, one list class per host feature type.
// It keeps the models a Find run kept (found, owned: each is deleted once, by
// DeleteFoundFeatures or by the destructor), the items of the rows the user chose
// (actOn, pointing into found, with their row numbers in selectedRows), the
// simplification candidates (owned) and the flags of the current run; and it runs
// what does not depend on the type: the modify run around the finder's rollback
// step, suppress and unsuppress in parts and assemblies, the result rows and their
// status column.
//
// A leaf list adds its criteria and replacement models and its two dialogs, and
// fills in the pure operations; its Find is RunFind<Model>, with a keep decision or
// walks of its own where the list has them, and its modify run RunModify<Model>, with
// a step of its own per target where the list decides per target what to write; its
// run options (findRunOptions, modifyRunOptions) are set in its constructor.
//
// Rows: a row's item data is the index of its model in found, so a row survives a
// re-sort. A model enters found only with its row (KeepFoundModel). Every operation
// takes the run's list control; a null control has no rows and row i stands for
// found index i.
//
// Runs on one part handler do not nest: a run started while another runs there
// (from a message the cancel point dispatched) returns at once.
#pragma once

#include <memory>

#include "lists/nrFindStep.h"
#include "lists/nrListContext.h"
#include "lists/nrRowFormat.h"
#include "lists/nrModifyFeature.h"
#include "lists/nrModifyStep.h"
#include "mfc/kvmfc.h"
#include "model/NRFpArray.h"
#include "model/modParam.h"

class CListCtrl;
class ComponentRecord;
class modFeature;
class nrAPSFeature;
class nrqoxKvAssemblyDoc;
class nrqoxPartDoc;

// Modes of ShowFeatureRow: a new row from Find, a row rewritten after a successful
// modify (status 2739), a row refreshed with its suppression state.
enum { kRowNew = 0, kRowModified = 1, kRowRefreshed = 2 };

class nrFeatureList {
public:
    nrFeatureList();
    // Frees the arrays' storage; deletes the found models and the simplification items
    // still held (each once).
    virtual ~nrFeatureList();
    nrFeatureList(const nrFeatureList&) = delete;
    nrFeatureList& operator=(const nrFeatureList&) = delete;

    // --- Operations of the leaf lists, in slot order ---
    // 1 when the user confirmed the modify dialog of `list` and its replacement was read.
    virtual int ReadModifyPage(int flag, nrFeatureList* list) = 0;
    // 1 when the user confirmed the find dialog and the criteria were read.
    virtual int ReadFindPage(int flag) = 0;
    virtual void ModifySelected(CListCtrl* list) = 0;
    virtual void ModifyAll(CListCtrl* list) = 0;
    virtual void SetUpColumns(CListCtrl* list) = 0;
    virtual void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) = 0;
    virtual void AddSimplifyRow(CListCtrl* list, nrAPSFeature* record, int row, int rowMode, int mode);
    virtual void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) = 0;
    virtual int CollectSimplifyCandidates(nrqoxPartDoc* part, ComponentRecord* record, int mode);
    virtual int CollectSimplifyCandidatesBySize(CListCtrl* list, int ignored1, int ignored2, int mode);
    virtual void GetClassName(CString& name) = 0;
    virtual void UpdateStatusColumn(CListCtrl* list);
    virtual void AddAssemblySimplifyRow(const CString& component, CListCtrl* list, nrAPSFeature* record, int row,
                                        int rowMode, int mode);
    // Clears the host selection of the active assembly or of the work part.
    virtual int ClearSelection(int flag, int ignored);
    // 1: the target is modified; a list whose replacement may leave a target as it is
    // answers 0 for such a target.
    virtual int IsModifyNeeded(modFeature* target, modFeature* replacement);
    // The host's refresh of the active assembly or the work part; 1 on success.
    virtual int RefreshDocument(int flag);
    // 1 for every feature: a list with criteria beyond its models narrows it.
    virtual int PassesListCriteria(modFeature* model);

    // --- Arrays ---
    void ResetActionArrays();
    // Deletes each found model once and empties found (actOn and selectedRows too, as
    // they point into it).
    void DeleteFoundFeatures();
    void DeleteSimplifyItems();
    // Hands found and simplifyItems to `receiver`, which owns them from then on; this
    // list's arrays are emptied without deleting anything.
    void HandOverTo(nrFeatureList* receiver);

    // --- Conditions from dialog choices ---
    // Three-way choices in the order any/keep, no, yes.
    static void SetFindBoolCondition(modParam<bool>* parameter, int choice);
    static void SetModifyBoolCondition(modParam<bool>* parameter, int choice);
    // The localised type text of the command pages to the caller's code at the same
    // position of `codes` (24 entries); *code unchanged when no text is equal.
    static void FeatureCodeFromTypeText(const CString& text, const int* codes, int* code);

    // --- Counts ---
    // Targets (mode 1 actOn, mode 2 found) whose feature is suppressed (or not). In
    // an assembly each target is first re-bound to its component's feature; one that
    // cannot be is counted nowhere.
    int CountBySuppressState(CListCtrl* list, int mode, bool suppressed);

    // --- Suppress and unsuppress ---
    void PrepareSuppress(CListCtrl* list, bool suppress, bool all);
    void SelectTargetFeatures(CListCtrl* list, bool all, bool suppress);
    bool SelectIfStateDiffers(modFeature* model, bool suppress);
    void RunSuppress(bool suppress, CListCtrl* list, bool all);
    // False when a target's component could not be switched to a configuration made for
    // it: nothing may then be suppressed, or the user's own configuration would change.
    bool SuppressInAssemblyContext(bool suppress, CListCtrl* list, bool all);

    // --- Rows ---
    static void InsertColumns(CListCtrl* list, const CString* titles, int count);
    // Mode 0 adds row `row` (refused, false, when a part's list already shows the
    // first text, ignoring case); other modes rewrite row `row`.
    bool InsertRow(CListCtrl* list, const CString* texts, int count, int row, int mode);
    void ClearStatusColumn(CListCtrl* list);
    void CountStatusCells(CListCtrl* list, int mode, int* suppressed, int* unsuppressed);
    // The status text of a model by row mode: 2738/3035 for modes 0 and 2, 2739 for 1.
    static CString StatusText(modFeature* model, int mode);
    // The same with the texts of the run's row format.
    CString RowStatusText(modFeature* model, int mode);
    // The units and texts the rows are written with: the run's, or a fresh one.
    nrRowFormat& RowFormat();
    // The column whose header reads `title` (read with a 256-character buffer); -1 when none.
    static int FindColumnByTitle(CListCtrl* list, const CString& title);
    // The found index row `row` shows: its item data, or `row` without a control.
    int FoundIndexOfRow(CListCtrl* list, int row) const;

    // --- Accessors ---
    NRFpArray<modFeature*>& GetFound() { return found; }
    NRFpArray<modFeature*>& GetActOn() { return actOn; }
    NRFpArray<nrAPSFeature*>& GetSimplifyItems() { return simplifyItems; }
    NRFpArray<int>& GetSelectedRows() { return selectedRows; }
    modFeature* GetActiveCriteria() const { return activeCriteria; }
    modFeature* GetActiveReplacement() const { return activeReplacement; }
    bool GetActOnAll() const { return actOnAll; }
    // Adds one row to act on: the model of `row` (by its item data) with its row number.
    void AddActOn(CListCtrl* list, int row);

    static int CompareIntsAscending(const void* a, const void* b);

    NRFpArray<modFeature*> found;
    NRFpArray<modFeature*> actOn;
    NRFpArray<nrAPSFeature*> simplifyItems;
    NRFpArray<int> selectedRows;
    modFeature* activeCriteria = nullptr;
    modFeature* activeReplacement = nullptr;
    bool actOnAll = false;

protected:
    // Shows a match as the next row and keeps it in found when its row was inserted;
    // a refused row's model is deleted. True when kept.
    bool KeepFoundModel(CListCtrl* list, modFeature* match);

    // The Find run over the host features of Model's type with the list's criteria
    // model (the common form): the start of the phase, one walk, its end, as
    // findRunOptions say; `Bracket` is a scope object held from before the start to
    // after the walk (the fillet lists' search pair).
    template <class Model, class Bracket = nrNoFindBracket>
    void RunFind(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed);
    // The same over `criteria`, keeping a match only where keep (modFeature*) -> bool
    // says so.
    template <class Model, class Keep>
    void RunFind(CListCtrl* list, modFeature* criteria, bool includeSuppressed, bool includeUnsuppressed, Keep keep);
    // The Find run with the list's own walks: `walks` () -> int runs them (WalkFound)
    // after the start and answers the rows kept, or -1 when it ends the run before
    // walking (no end report).
    template <class Bracket = nrNoFindBracket, class Walks> void RunFindWalks(Walks walks);
    // One Find phase, the run's own or a pass inside it: start, walks, end. The rows of
    // its walks share one row format.
    template <class Bracket = nrNoFindBracket, class Walks> void FindPhase(Walks walks);
    // One walk over the candidates `step` hands over (nrFindStep.h): each match is kept
    // with its row, every other candidate deleted; the cancel is polled as
    // findRunOptions say. The walk ends on `walked`, the part the step walks when it
    // holds one for the run, else on the work part of the moment. Answers the rows kept.
    template <class Step> int WalkFound(CListCtrl* list, Step step, nrqoxPartDoc* walked = nullptr);

    // The modify run of the separate form on the selected rows or all found features:
    // each target the list's replacement applies to (IsModifyNeeded) is written with it.
    template <class Model> void RunModify(CListCtrl* list, bool all);
    // The modify run with the list's own step: `step` (modFeature* target ->
    // nrModifyStep) decides per target what is written and what the row shows after;
    // progress steps and cancel polls follow modifyRunOptions. The run's rows share one
    // row format.
    template <class Model, class Step> void RunModify(CListCtrl* list, bool all, Step step);
    // A model of Model's class, not tied to a host feature, holding the target's values:
    // a step's temporary replacement, which then takes what the list changes.
    template <class Model> static std::unique_ptr<Model> TemporaryCopyOf(modFeature* target);

    // The start of a Find phase: its report, the cancel poll and, where the list needs
    // one, the work part. False when the phase ends there.
    bool StartFind();

    // Start and end of a modify run: phase report and the warning with the number of
    // suppressed targets; the count of targets (after the total was reported).
    int BeginModifyRun(CListCtrl* list, bool all);
    // Target i of a modify run and its row.
    modFeature* ModifyTargetAt(CListCtrl* list, bool all, int i, int* row);
    // Puts the outcome of a target's modify into its row: on success as `onSuccess`
    // says, refreshed from the host when the restore failed, else left as it stands.
    void ShowModifyOutcome(CListCtrl* list, modFeature* target, int row, nrModifyResult result,
                           nrRowOnSuccess onSuccess = nrRowOnSuccess::RewriteAndCount);

    // How this list's Find and modify runs report their rows (set by the leaf's constructor).
    nrFindRunOptions findRunOptions;
    nrModifyRunOptions modifyRunOptions;

    // The status column's index (found by its title 2712), -1 when none.
    static int FindStatusColumn(CListCtrl* list);

    // Set by InsertRow: the last call added a row.
    bool m_lastRowInserted = false;
    // The run's row format (nrRowFormatScope), or the last one made outside a run.
    std::unique_ptr<nrRowFormat> m_rowFormat;
    bool m_rowFormatHeld = false;
    friend class nrRowFormatScope;

private:
    // One row of a modify run: its target, the list's step for it, the write, the row.
    // Answers the step, whose afterwards action the run runs in its time.
    template <class Model, class Step> nrModifyStep ModifyRow(CListCtrl* list, bool all, int i, Step& step);
    void SuppressAssemblyTargets(CListCtrl* list, bool suppress, bool all);
};

// One row format for a run's rows.
class nrRowFormatScope {
public:
    explicit nrRowFormatScope(nrFeatureList* list);
    ~nrRowFormatScope();
    nrRowFormatScope(const nrRowFormatScope&) = delete;
    nrRowFormatScope& operator=(const nrRowFormatScope&) = delete;

private:
    nrFeatureList* m_list;
    bool m_outer;
};

#include "lists/nrFeatureListRuns.h"
