// nrqoxPartDoc: the add-in's handler of one host part, and nrqoxKvPartDoc, the class
// that is made for every open part and every distinct part of an assembly. Besides
// the part wrapper it owns one search list per supported feature type (24 slots, in
// the command sheet's feature-type order; a slot whose list class is not part of this
// build stays empty), remembers the list the command sheet works with, the sheet's
// selected type position and the cursor of the per-type feature walks, and makes
// feature models from host features by their type name.
//
// The walk cursor holds one reference on its feature; it gives it back when it moves
// on, when the walk ends (EndWalk, or the end of the tree) and with the handler. A
// model made by a walk holds its own reference. One run at a time works on a handler
// (BeginRun/EndRun), as the cursor is shared.
//
// The model builders follow related features recursively; each host feature is
// visited once, so a cycle of related features ends. The models they make belong to
// the caller's list; a model whose host feature is in the list already is deleted.
#pragma once

#include "addin/CKvPartDoc.h"

class nrFeatureList;
class modFeature;

class nrqoxPartDoc : public CKvPartDoc {
public:
    static const int kListCount = 24;

    explicit nrqoxPartDoc(IKvModelDoc* document);
    // Deletes the lists in index order before the part wrapper's own clean-up.
    ~nrqoxPartDoc() override;

    nrFeatureList* GetList(int index) const;
    nrFeatureList* GetCurrentList() const { return m_currentList; }
    void SetCurrentList(nrFeatureList* list) { m_currentList = list; }
    // The position of the feature type the command sheet's pages chose.
    int GetSelectedTypePosition() const { return m_selectedTypePosition; }
    void SetSelectedTypePosition(int position) { m_selectedTypePosition = position; }
    IFeature* GetWalkCursor() const { return m_walkCursor; }

    // The per-type walks: the first (or next) feature of Model's host type whose
    // status is 0 and that gives a definition, as a new model of Model (the caller's);
    // *out is null at the end of the tree or on a cancel.
    template <class Model> void GetFirstFeatureOfType(Model** out) {
        StartWalk();
        WalkToFeatureOfType(out);
    }
    template <class Model> void GetNextFeatureOfType(Model** out) {
        StepWalk();
        WalkToFeatureOfType(out);
    }
    template <class Model> void WalkToFeatureOfType(Model** out) {
        *out = nullptr;
        if (WalkToTypeName(Model::GetTypeName())) *out = new Model(m_walkCursor, m_document);
    }
    // Gives the cursor's reference back; the next walk starts again at the first feature.
    void EndWalk();
    // False when a run holds the handler already.
    bool BeginRun();
    void EndRun();
    bool IsRunning() const { return m_running; }

    // byName selects the feature by its name as a body feature, appending to the
    // selection; otherwise the host feature selects itself. The host's answer; 0
    // without a document or model.
    int SelectFeature(bool byName, modFeature* model);
    bool RefreshDocument();
    // Clears the document's selection; true when the host did.
    bool ClearSelection();
    // False when the part holds an "Imported" or "BaseBody" feature (case counts).
    bool HasOnlyNativeFeatures();
    // Suppressed features of the supported types.
    int CountSuppressedFeatures();
    static bool IsSupportedFeatureType(IFeature* feature);
    // A new model of the class that the feature's type name selects; *model is left
    // as it was and the answer is false when no class takes the type.
    bool CreateFeatureModel(IFeature* feature, modFeature** model);
    int BuildFeatureModels(modFeature* model, NRFpArray<modFeature*>& list);
    int BuildSubObjectModels(modFeature* model, NRFpArray<modFeature*>& list);
    bool AreAllFeaturesSound();
    // 0 when both models stand for the same host feature, 1 otherwise.
    static int CompareModelFeatures(modFeature* a, modFeature* b);

private:
    // The cursor on the document's first feature / on the one after it.
    void StartWalk();
    void StepWalk();
    // Moves the cursor on to the first feature of the type (from the cursor itself);
    // true when it stopped on one.
    bool WalkToTypeName(const CString& typeName);

    int BuildSubFeatureModels(IFeature* feature, NRFpArray<modFeature*>& list, NRFpArray<IFeature*>& visited);
    int BuildSubObjectModelsStep(IFeature* feature, NRFpArray<modFeature*>& list, NRFpArray<IFeature*>& visited);
    // Makes models of the related features, adds them and recurses through step.
    template <class Step>
    int BuildFrom(NRFpArray<IFeature*>& related, NRFpArray<modFeature*>& list, NRFpArray<IFeature*>& visited,
                  Step step);

    nrFeatureList* m_lists[kListCount] = {};
    nrFeatureList* m_currentList = nullptr;
    int m_selectedTypePosition = -1;
    IFeature* m_walkCursor = nullptr;
    bool m_running = false;
};

class nrqoxKvPartDoc : public nrqoxPartDoc {
public:
    explicit nrqoxKvPartDoc(IKvModelDoc* document) : nrqoxPartDoc(document) {}
    ~nrqoxKvPartDoc() override = default;
};
