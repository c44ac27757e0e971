// CCustomFMS: collects a part's unsuppressed features of one model class T as new
// models (definitions read), in the feature tree's order, through the part handler's
// per-type walk (features of T's host type whose status is 0 and that give a
// definition); the walk's cursor is given back when the collection ends. A model
// whose suppression state is not admitted, or whose definition the host then fails to
// give, is deleted at once.
//
//   NRFpArray<modFeature*> holes;
//   int result = CCustomFMS<modHole>().CollectAll(&holes, part);   // 25 without a part
//
// The models belong to the caller of CollectAll.
#pragma once

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxPartDoc.h"
#include "model/NRFpArray.h"
#include "model/modChamfer.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"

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
        part->EndWalk();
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
        T* x = nullptr;
        {
            // Host calls run with the host's resources current.
            nrResourceGuard guard;
            nrResourceGuard::UseOriginalResources();
            if (first)
                part->GetFirstFeatureOfType<T>(&x);
            else
                part->GetNextFeatureOfType<T>(&x);
            nrResourceGuard::UseAddinResources();
        }
        if (!x) return 0;
        *more = true;
        bool suppressed = false;
        x->IsSuppressed(&suppressed);
        // A feature whose definition the host failed to give is passed over: its
        // values were never read.
        const bool admitted = (suppressed && acceptSuppressed) || (!suppressed && acceptUnsuppressed);
        if (admitted && x->ReadDefinition()) {
            *model = x;
            return 1;
        }
        delete x;
        return 0;
    }
};
