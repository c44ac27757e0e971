/*
 * Keeps one search list per feature type for a part document, walks the part's host features, and
 * turns them into the program's own models by their type names. StartWalk, WalkToTypeName and
 * StepWalk share one cursor that owns a reference, so a search starts with StartWalk and steps on
 * after each hit. Model building goes through CreateFeatureModel and its type table; the two
 * recursive builders share a visited set, which keeps loops among features from running on. The
 * remaining methods select features, redraw, and answer yes-or-no questions or counts with a walk
 * of their own.
 */
#include "addin/nrqoxPartDoc.h"

#include <vector>

#include "addin/CKvFeatureWalk.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "ui/sheet/ReportProgress.h"
#include "adapters/modKvFeature.h"
#include "lists/nrChamferList.h"
#include "lists/nrSimFilletList.h"
#include "lists/nrVarFilletList.h"
#include "lists/nrBossRevolveList.h"
#include "lists/nrCutRevolveList.h"
#include "lists/nrShellList.h"
#include "lists/nrScaleList.h"
#include "lists/nrRibList.h"
#include "lists/nrBossSweepList.h"
#include "lists/nrCutSweepList.h"
#include "lists/nrBossExtrudeList.h"
#include "lists/nrCutExtrudeList.h"
#include "lists/nrHoleList.h"
#include "lists/nrHoleWzdList.h"
#include "lists/nrDraftList.h"
#include "lists/nrDomeList.h"
#include "lists/nrCircularPatternList.h"
#include "lists/nrCurveDrivenPatternList.h"
#include "lists/nrLinearPatternList.h"
#include "lists/nrLoftList.h"
#include "lists/nrMirrorList.h"
#include "lists/nrPointPatternLists.h"
#include "model/modBreakCorner.h"
#include "model/modChamfer.h"
#include "model/modDraft.h"
#include "model/modExtrude.h"
#include "model/modFeature.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modLoft.h"
#include "model/modRevolve.h"
#include "model/modSweep.h"
#include "model/modUnsupportedFeat.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"

namespace {

// Gives each list class a function of one common type, so that its address fits the table below.
template <class List> nrFeatureList* MakeList() {
    return new List;
}

// The list table in the command sheet's feature-type order: how each slot's list is
// made; a slot whose list class is not part of this build makes nothing. (One entry
// per line under its comment, so that lists added side by side do not collide.)
nrFeatureList* (*const kListMakers[nrqoxPartDoc::kListCount])() = {
    // 0: simple holes (nrHoleList)
    &MakeList<nrHoleList>,
    // 1: wizard holes (nrHoleWzdList)
    &MakeList<nrHoleWzdList>,
    // 2: constant-radius fillets (nrSimFilletList)
    &MakeList<nrSimFilletList>,
    // 3: variable-radius fillets (nrVarFilletList)
    &MakeList<nrVarFilletList>,
    // 4: chamfers (nrChamferList)
    &MakeList<nrChamferList>,
    // 5: drafts (nrDraftList)
    &MakeList<nrDraftList>,
    // 6: ribs (nrRibList)
    &MakeList<nrRibList>,
    // 7: extruded bosses (nrBossExtrudeList)
    &MakeList<nrBossExtrudeList>,
    // 8: extruded cuts (nrCutExtrudeList)
    &MakeList<nrCutExtrudeList>,
    // 9: revolved bosses (nrBossRevolveList)
    &MakeList<nrBossRevolveList>,
    // 10: revolved cuts (nrCutRevolveList)
    &MakeList<nrCutRevolveList>,
    // 11: swept bosses (nrBossSweepList)
    &MakeList<nrBossSweepList>,
    // 12: swept cuts (nrCutSweepList)
    &MakeList<nrCutSweepList>,
    // 13: lofted bosses (nrBossLoftList)
    &MakeList<nrBossLoftList>,
    // 14: lofted cuts (nrCutLoftList)
    &MakeList<nrCutLoftList>,
    // 15: domes (nrDomeList)
    &MakeList<nrDomeList>,
    // 16: shells (nrShellList)
    &MakeList<nrShellList>,
    // 17: scales (nrScaleList)
    &MakeList<nrScaleList>,
    // 18: linear patterns (nrLinearPatternList)
    &MakeList<nrLinearPatternList>,
    // 19: circular patterns (nrCircularPatternList)
    &MakeList<nrCircularPatternList>,
    // 20: curve-driven patterns (nrCurveDrivenPatternList)
    &MakeList<nrCurveDrivenPatternList>,
    // 21: mirrors (nrMirrorList)
    &MakeList<nrMirrorList>,
    // 22: table-driven patterns (nrTablePatternList)
    &MakeList<nrTablePatternList>,
    // 23: sketch-driven patterns (nrSketchPatternList)
    &MakeList<nrSketchPatternList>,
};

// Wraps a constructor as a plain function for kModelRows. The caller owns the new model.
template <class Model> modFeature* MakeModel(IFeature* feature, IKvModelDoc* document) {
    return new Model(feature, document);
}

// One model class and the type names that lead to it. Unused name slots are null and are skipped
// by CreateFeatureModel; the fullest row uses all five, so a sixth name needs a larger array or a
// second row.
struct ModelRow {
    const wchar_t* types[5];
    modFeature* (*make)(IFeature*, IKvModelDoc*);
};

// Tested in this order; the first row naming the type makes the model.
// Curve-driven patterns ("CurvePattern") get their row when their model class is
// part of the build.
const ModelRow kModelRows[] = {
    {{L"Chamfer"}, &MakeModel<modChamfer>},
    {{L"Fillet"}, &MakeModel<modFillet>},
    {{L"Cavity"}, &MakeModel<modUnsupportedFeat>},
    {{L"Draft"}, &MakeModel<modDraft>},
    {{L"MirrorSolid", L"CirPattern", L"LPattern", L"MirrorPattern", L"Shell"}, &MakeModel<modUnsupportedFeat>},
    {{L"Blend", L"BlendCut"}, &MakeModel<modLoft>},
    {{L"Extrusion"}, &MakeModel<modUnsupportedFeat>},
    {{L"Boss", L"Cut", L"BossThin", L"CutThin"}, &MakeModel<modExtrude>},
    {{L"RefCurve"}, &MakeModel<modUnsupportedFeat>},
    {{L"Revolution", L"RevCut", L"RevolutionThin", L"RevCutThin"}, &MakeModel<modRevolve>},
    {{L"Sweep", L"SweepCut"}, &MakeModel<modSweep>},
    {{L"Stock", L"SurfCut", L"Thicken", L"ThickenCut"}, &MakeModel<modUnsupportedFeat>},
    {{L"VarFillet"}, &MakeModel<modVariableFillet>},
    {{L"SketchHole"}, &MakeModel<modHole>},
    {{L"HoleWzd"}, &MakeModel<modWzdHole>},
    {{L"Imported", L"BaseBody", L"DerivedLPattern", L"CosmeticThread"}, &MakeModel<modUnsupportedFeat>},
    {{L"BreakCornerFeat"}, &MakeModel<modBreakCorner>},
};

// The types CountSuppressedFeatures takes into account. The table is wider than kModelRows: "Dome"
// and "Rib" are listed here, yet CreateFeatureModel has no row for them and answers false.
const wchar_t* const kSupportedTypes[] = {
    L"Chamfer",   L"Fillet",      L"Cavity",        L"Draft",          L"MirrorSolid",  L"CirPattern",
    L"LPattern",  L"MirrorPattern", L"Shell",       L"Blend",          L"BlendCut",     L"Extrusion",
    L"Boss",      L"Cut",         L"BossThin",      L"CutThin",        L"RefCurve",     L"Revolution",
    L"RevCut",    L"RevolutionThin", L"RevCutThin", L"Dome",           L"Rib",          L"Sweep",
    L"SweepCut",  L"Stock",       L"SurfCut",       L"Thicken",        L"ThickenCut",   L"VarFillet",
    L"SketchHole", L"HoleWzd",    L"Imported",      L"BaseBody",       L"DerivedLPattern", L"CosmeticThread",
    L"TablePattern", L"SketchPattern", L"Scale",    L"PLine",          L"BreakCornerFeat", L"CurvePattern",
};

// A count-and-list query's items, each with the reference the host gave.
template <class Item, class CountFn, class ListFn>
void FetchList(CountFn count, ListFn list, NRFpArray<Item*>& items) {
    // A failed count or one below 1 leaves items as it was, so the caller sees an empty list and
    // no error.
    LONG n = 0;
    if (FAILED(count(&n)) || n < 1) return;
    std::vector<Item*> buffer(static_cast<size_t>(n), nullptr);
    LONG filled = 0;
    if (FAILED(list(n, buffer.data(), &filled))) return;
    // The smaller of the two counts bounds the loop, so a filled count above the buffer is not
    // followed: n = 3 with filled = 5 reads three slots. Null slots are dropped, which lets the
    // callers use the items untested.
    for (LONG i = 0; i < std::min(filled, n); ++i)
        if (buffer[static_cast<size_t>(i)]) items.Add(buffer[static_cast<size_t>(i)]);
}

// Tests for the same object by address; names play no part.
bool Contains(const NRFpArray<IFeature*>& features, IFeature* feature) {
    for (int i = 0; i < features.GetSize(); ++i)
        if (features.GetAt(i) == feature) return true;
    return false;
}

} // namespace

// Slot i gets the list of feature type i, or null where the table has no maker. Slot 0, the simple
// holes, is current until another is chosen.
nrqoxPartDoc::nrqoxPartDoc(IKvModelDoc* document) : CKvPartDoc(document) {
    for (int i = 0; i < kListCount; ++i) m_lists[i] = kListMakers[i] ? kListMakers[i]() : nullptr;
    m_currentList = m_lists[0];
}

// The walk is ended first so that the cursor's reference is given back. m_currentList is just
// cleared and not deleted, because the constructor pointed it at one of the slots already deleted
// here.
nrqoxPartDoc::~nrqoxPartDoc() {
    EndWalk();
    for (int i = 0; i < kListCount; ++i) {
        delete m_lists[i];
        m_lists[i] = nullptr;
    }
    m_currentList = nullptr;
}

// Releases the feature under the cursor and clears it, so a second call does nothing.
void nrqoxPartDoc::EndWalk() {
    if (m_walkCursor) m_walkCursor->Release();
    m_walkCursor = nullptr;
}

// Answers false and changes nothing while a run is under way, so runs do not nest. A caller that
// gets true has to call EndRun, or later runs are refused.
bool nrqoxPartDoc::BeginRun() {
    if (m_running) return false;
    m_running = true;
    return true;
}

void nrqoxPartDoc::EndRun() {
    m_running = false;
}

// Any earlier walk is ended first, since GetFirstFeature writes over the cursor and its reference
// would be lost. Without a document the cursor stays null and the walk is empty.
void nrqoxPartDoc::StartWalk() {
    EndWalk();
    if (m_document) m_document->GetFirstFeature(&m_walkCursor);
}

// The next feature is asked for while the current one is still held, and EndWalk then releases the
// current one. A failed read leaves the cursor null, which ends the walk as if the last feature
// had been passed.
void nrqoxPartDoc::StepWalk() {
    if (!m_walkCursor) return;
    IFeature* next = nullptr;
    if (FAILED(m_walkCursor->GetNextFeature(&next))) next = nullptr;
    EndWalk();
    m_walkCursor = next;
}

// Moves the cursor to the next feature of the type, testing the current one first. After true the
// cursor stays on the hit, so the caller has to call StepWalk before searching on or it finds the
// same feature again. False means either that the end was reached, with a null cursor, or that the
// user cancelled, with the cursor left where it was.
bool nrqoxPartDoc::WalkToTypeName(const CString& typeName) {
    LONG total = 0;
    if (m_document) m_document->GetFeatureCount(&total);
    ReportProgress(kProgressSetTotal, total);
    if (PumpMessagesAndCheckCancel()) return false;
    while (m_walkCursor) {
        ReportProgress(kProgressStep, -1);
        if (PumpMessagesAndCheckCancel()) return false;
        if (FeatureTypeName(m_walkCursor) == typeName) {
            // Starting from -1 makes a status read that writes nothing count as a feature with a
            // problem, so it is passed over.
            LONG status = -1;
            m_walkCursor->GetStatus(&status);
            IDispatch* definition = nullptr;
            // The definition is fetched as a test that the feature has one, and released at once;
            // the caller gets nothing but the cursor.
            if (status == 0 && SUCCEEDED(m_walkCursor->GetDefinition(&definition)) && definition) {
                definition->Release();
                return true;
            }
        }
        StepWalk();
    }
    return false;
}

// Null for an index out of range as well as for a slot that has no list.
nrFeatureList* nrqoxPartDoc::GetList(int index) const {
    return index >= 0 && index < kListCount ? m_lists[index] : nullptr;
}

// Selects a model's feature either by its name through the document's extension or directly
// through the host feature. The answer is 1 when the host reports a selection, and 0 for a missing
// document, model, extension or host feature.
int nrqoxPartDoc::SelectFeature(bool byName, modFeature* model) {
    if (!m_document || !model) return 0;
    nrOriginalResources resources;
    // The calls' own results are not looked at. The answer rests on this flag, which stays 0 if a
    // call fails without writing it; the host's true is -1 and is turned into 1 on return.
    VARIANT_BOOL done = 0;
    if (byName) {
        IKvModelDocExtension* extension = nullptr;
        if (FAILED(m_document->GetExtension(&extension)) || !extension) return 0;
        // The host borrows these two strings as input, so they are freed here after the call.
        BSTR name = SysAllocString(model->GetName());
        BSTR type = SysAllocString(L"BODYFEATURE");
        extension->SelectByName(name, type, 0.0, 0.0, 0.0, 1, 0, 0, &done);
        SysFreeString(name);
        SysFreeString(type);
        extension->Release();
    } else if (IFeature* feature = model->GetHostFeature()) {
        feature->Select(0, 0, &done);
    }
    return done ? 1 : 0;
}

bool nrqoxPartDoc::ClearSelection() {
    return m_document && SUCCEEDED(m_document->ClearSelection());
}

// Asks for exactly S_OK, so another success code such as S_FALSE gives false here, whereas
// ClearSelection accepts it.
bool nrqoxPartDoc::RefreshDocument() {
    return m_document && m_document->Redraw() == S_OK;
}

// False as soon as an "Imported" or "BaseBody" feature turns up, true for a part with no features
// at all.
bool nrqoxPartDoc::HasOnlyNativeFeatures() {
    bool native = true;
    WalkFeatures(m_document, [&](IFeature* feature) {
        const CString type = FeatureTypeName(feature);
        // This holds the verdict on the latest feature alone. It is right for the whole part
        // because the callback returns false at the first foreign feature to stop the walk; going
        // on would let a later native one overwrite it.
        native = type != L"Imported" && type != L"BaseBody";
        return native;
    });
    return native;
}

// Counts the suppressed features among the types in kSupportedTypes; others are left out even when
// suppressed. The callback returns true each time because the count needs the whole walk.
int nrqoxPartDoc::CountSuppressedFeatures() {
    nrOriginalResources resources;
    int count = 0;
    WalkFeatures(m_document, [&](IFeature* feature) {
        if (IsSupportedFeatureType(feature)) {
            // Reset for each feature, so a failed read counts as not suppressed and does not carry
            // over the previous answer.
            VARIANT_BOOL suppressed = 0;
            feature->IsSuppressed(&suppressed);
            if (suppressed) ++count;
        }
        return true;
    });
    return count;
}

bool nrqoxPartDoc::IsSupportedFeatureType(IFeature* feature) {
    if (!feature) return false;
    const CString type = FeatureTypeName(feature);
    for (const wchar_t* name : kSupportedTypes)
        if (type == name) return true;
    return false;
}

// Makes the model for a feature from the first row that names its type. "RevCut" gives a
// modRevolve, while "CirPattern" gives a modUnsupportedFeat and still answers true. On false the
// output is not written, so callers set it to null beforehand.
bool nrqoxPartDoc::CreateFeatureModel(IFeature* feature, modFeature** model) {
    if (!feature || !model) return false;
    const CString type = FeatureTypeName(feature);
    for (const ModelRow& row : kModelRows) {
        for (const wchar_t* name : row.types) {
            if (!name || type != name) continue;
            *model = row.make(feature, m_document);
            return true;
        }
    }
    return false;
}

// Answers 0 for the same host feature and 1 otherwise, with no order implied. Two models that both
// lack an adapter or host feature compare as the same, null against null.
int nrqoxPartDoc::CompareModelFeatures(modFeature* a, modFeature* b) {
    IFeature* first = a && a->GetAdapter() ? a->GetAdapter()->GetHostFeature() : nullptr;
    IFeature* second = b && b->GetAdapter() ? b->GetAdapter()->GetHostFeature() : nullptr;
    return first == second ? 0 : 1;
}

// Shared body of both builders. It uses up the references in related, makes a model for each
// feature not yet visited, and calls step to go one level deeper. If A leads to B and C, and C
// leads to B again, B and C are made once and the result is 2.
template <class Step>
int nrqoxPartDoc::BuildFrom(NRFpArray<IFeature*>& related, NRFpArray<modFeature*>& list,
                            NRFpArray<IFeature*>& visited, Step step) {
    int made = 0;
    for (int i = 0; i < related.GetSize(); ++i) {
        IFeature* feature = related.GetAt(i);
        if (!Contains(visited, feature)) {
            // Marked before the recursion below, so that a feature whose relatives lead back to it
            // is not entered a second time.
            visited.Add(feature);
            feature->AddRef(); // the visited set's own
            modFeature* model = nullptr;
            if (CreateFeatureModel(feature, &model) && model) {
                ++made;
                bool known = false;
                // The visited set lasts for one run, but the caller's list may hold models from an
                // earlier one. A model whose host feature is already there is deleted, though it
                // still counts in the result.
                for (int j = 0; j < list.GetSize() && !known; ++j)
                    known = CompareModelFeatures(list.GetAt(j), model) == 0;
                if (known) delete model;
                else list.Add(model);
                // Reached just for features that have a model; where the type table has no row,
                // nothing below that feature is followed.
                made += step(feature);
            }
        }
        // Gives back the reference FetchList or QueryInterface obtained, for visited and new
        // features alike; the visited set has its own.
        feature->Release();
    }
    return made;
}

// Follows the host's related features, level by level. The recursion passes through BuildFrom,
// with the same list and visited set at each depth.
int nrqoxPartDoc::BuildSubFeatureModels(IFeature* feature, NRFpArray<modFeature*>& list,
                                        NRFpArray<IFeature*>& visited) {
    NRFpArray<IFeature*> related;
    FetchList<IFeature>([&](LONG* n) { return feature->GetRelatedCount(n); },
                        [&](LONG c, IFeature** f, LONG* n) { return feature->GetRelated(c, f, n); }, related);
    return BuildFrom(related, list, visited,
                     [&](IFeature* next) { return BuildSubFeatureModels(next, list, visited); });
}

// Works like BuildSubFeatureModels but follows sub-objects, which come as general objects and need
// not be features.
int nrqoxPartDoc::BuildSubObjectModelsStep(IFeature* feature, NRFpArray<modFeature*>& list,
                                           NRFpArray<IFeature*>& visited) {
    NRFpArray<IDispatch*> objects;
    FetchList<IDispatch>([&](LONG* n) { return feature->GetSubObjectCount(n); },
                         [&](LONG c, IDispatch** o, LONG* n) { return feature->GetSubObjects(c, o, n); }, objects);
    NRFpArray<IFeature*> related;
    for (int i = 0; i < objects.GetSize(); ++i) {
        IFeature* sub = nullptr;
        // An object that is no feature leaves sub null and is dropped. One that is gives a new
        // reference, which BuildFrom later releases; the object's own is released here either way.
        objects.GetAt(i)->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&sub));
        if (sub) related.Add(sub);
        objects.GetAt(i)->Release();
    }
    return BuildFrom(related, list, visited,
                     [&](IFeature* next) { return BuildSubObjectModelsStep(next, list, visited); });
}

namespace {
// Sets up and clears away the visited set around one builder run. A model without an adapter or
// host feature gives 0.
template <class Run> int RunBuilder(modFeature* model, Run run) {
    IFeature* feature = model && model->GetAdapter() ? model->GetAdapter()->GetHostFeature() : nullptr;
    if (!feature) return 0;
    NRFpArray<IFeature*> visited;
    // The starting feature counts as visited from the outset, so it gets no second model when a
    // relative points back to it.
    visited.Add(feature);
    feature->AddRef();
    const int made = run(feature, visited);
    // The set holds one reference per feature, the starting one included, and gives them back
    // after the recursion has ended.
    for (int i = 0; i < visited.GetSize(); ++i) visited.GetAt(i)->Release();
    return made;
}
} // namespace

// Appends the models of the features related to this model's feature, directly or through others,
// and returns how many were made. The models added are not deleted here; they stay with whoever
// owns the list.
int nrqoxPartDoc::BuildFeatureModels(modFeature* model, NRFpArray<modFeature*>& list) {
    return RunBuilder(model, [&](IFeature* feature, NRFpArray<IFeature*>& visited) {
        return BuildSubFeatureModels(feature, list, visited);
    });
}

// The same run over sub-objects in place of related features, with the same ownership of the
// models it adds.
int nrqoxPartDoc::BuildSubObjectModels(modFeature* model, NRFpArray<modFeature*>& list) {
    return RunBuilder(model, [&](IFeature* feature, NRFpArray<IFeature*>& visited) {
        return BuildSubObjectModelsStep(feature, list, visited);
    });
}

// True when every feature visited has status 0, and so also for a part without features. As in
// HasOnlyNativeFeatures, the callback stops at the first failure so that a later feature cannot
// overwrite the verdict.
bool nrqoxPartDoc::AreAllFeaturesSound() {
    nrResourceGuard guard;
    nrOriginalResources resources;
    bool sound = true;
    WalkFeatures(m_document, [&](IFeature* feature) {
        // A status that could not be read stays at -1 and makes the answer false.
        LONG status = -1;
        feature->GetStatus(&status);
        sound = status == 0;
        return sound;
    });
    return sound;
}
