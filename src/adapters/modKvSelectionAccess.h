// modKvSelectionAccess: access to the selected entities of a feature definition for
// one scope. An adapter asks a definition (or a feature-data interface that offers
// the same two calls, AccessSelections and ReleaseSelectionAccess) for access before
// it reads or writes the definition's selections; the guard gives a granted access
// back when the scope ends, on every path; a give-back the host fails is asked once
// more, so the grant does not stay open. A refused access is not given back.
//
//   modKvSelectionAccess access(data, GetModelDocument());
//   if (!access.Granted()) return 1.0;
#pragma once

#include "host/kvhost.h"

template <class Definition> class modKvSelectionAccess {
public:
    // document: any interface of the feature's document; no component is passed.
    modKvSelectionAccess(Definition* definition, IDispatch* document) : definition_(definition) {
        if (!definition_) return;
        VARIANT_BOOL granted = 0;
        granted_ = SUCCEEDED(definition_->AccessSelections(document, nullptr, &granted)) && granted != 0;
    }
    ~modKvSelectionAccess() {
        if (granted_ && FAILED(definition_->ReleaseSelectionAccess())) definition_->ReleaseSelectionAccess();
    }
    modKvSelectionAccess(const modKvSelectionAccess&) = delete;
    modKvSelectionAccess& operator=(const modKvSelectionAccess&) = delete;

    bool Granted() const { return granted_; }

private:
    Definition* definition_;
    bool granted_ = false;
};
