// CCustomFMS: collects a part's unsuppressed features of one model class T as new
// models (definitions read), in the feature tree's order. The walk keeps its cursor in
// the part handler (not held: the host keeps its features). Only features whose type
// name is T's, whose status is 0 and whose definition can be obtained are made models;
// a model whose suppression state is not admitted is deleted at once.
//
//   NRFpArray<modFeature*> holes;
//   int result = CCustomFMS<modHole>().CollectAll(&holes, part);   // 25 without a part
//
// The models belong to the caller of CollectAll.
#pragma once

#include "addin/nrqoxPartDoc.h"
#include "model/NRFpArray.h"
#include "model/modChamfer.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"

// The host type name of a model class's features.
template <class T> struct SimplifyHostType;
template <> struct SimplifyHostType<modHole> { static constexpr const wchar_t* name = L"SketchHole"; };
template <> struct SimplifyHostType<modWzdHole> { static constexpr const wchar_t* name = L"HoleWzd"; };
template <> struct SimplifyHostType<modFillet> { static constexpr const wchar_t* name = L"Fillet"; };
template <> struct SimplifyHostType<modVariableFillet> { static constexpr const wchar_t* name = L"VarFillet"; };
template <> struct SimplifyHostType<modChamfer> { static constexpr const wchar_t* name = L"Chamfer"; };
template <> struct SimplifyHostType<modBossExtrude> { static constexpr const wchar_t* name = L"Boss"; };
template <> struct SimplifyHostType<modBossThin> { static constexpr const wchar_t* name = L"BossThin"; };
template <> struct SimplifyHostType<modCutExtrude> { static constexpr const wchar_t* name = L"Cut"; };
template <> struct SimplifyHostType<modCutThin> { static constexpr const wchar_t* name = L"CutThin"; };

// The part's next feature of the type after the cursor (the first when first is set),
// status 0 and with a definition, with a reference; null at the end of the tree. The
// cursor moves to it.
IFeature* SimplifyWalkStep(nrqoxPartDoc* part, const wchar_t* typeName, bool first);
// Status 0 and a definition to be had: the features the collections take.
bool IsWalkableFeature(IFeature* feature);
// The part a collection works on: the one given, else the work part.
nrqoxPartDoc* SimplifyPartOrWorkPart(nrqoxPartDoc* part);

template <class T> class CCustomFMS {
public:
    virtual ~CCustomFMS() = default;

    int CollectAll(NRFpArray<modFeature*>* models, nrqoxPartDoc* part) {
        part = SimplifyPartOrWorkPart(part);
        if (!part) return 25;
        T* model = nullptr;
        bool more = false;
        FindNext(true, &model, &more, false, true, part);
        while (more) {
            if (model && models)
                models->Add(model);
            else
                delete model;
            FindNext(false, &model, &more, false, true, part);
        }
        return 0;
    }

    // One step of the walk: *model is the admitted model (or null), *more whether the
    // walk met a feature of the type (a model that is not admitted is deleted here, so
    // the walk's cursor, in the part handler, is what goes on).
    int FindNext(bool first, T** model, bool* more, bool acceptSuppressed, bool acceptUnsuppressed,
                 nrqoxPartDoc* part) {
        *model = nullptr;
        *more = false;
        part = SimplifyPartOrWorkPart(part);
        if (!part) return 0;
        IFeature* feature = SimplifyWalkStep(part, SimplifyHostType<T>::name, first);
        if (!feature) return 0;
        *more = true;
        T* x = new T(feature, part->GetModelDoc());
        feature->Release();
        bool suppressed = false;
        x->IsSuppressed(&suppressed);
        if ((suppressed && acceptSuppressed) || (!suppressed && acceptUnsuppressed)) {
            x->ReadDefinition();
            *model = x;
            return 1;
        }
        delete x;
        return 0;
    }
};
