// Enumerator over a fixed list of B-rep entities (faces, loops, coedges, edges).
// Made for one caller (transient); holds no reference on the entities, which live as
// long as their body or, for those of a shape the body replaced, while the enumerator
// is held (keep: HsBrepBody::KeepEntities).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsObject.h"

template <class EnumI, class Item> class HsBrepEnum : public HsComObject<EnumI> {
public:
    HsBrepEnum(const char* kind, std::vector<Item*> items, std::shared_ptr<const void> keep = {})
        : HsComObject<EnumI>(kind), items_(std::move(items)), keep_(std::move(keep)) {}

    ULONG Release() override {
        const ULONG left = HsComObject<EnumI>::Release();
        if (left == 0) keep_.reset(); // let go: the entities may go with their shape
        return left;
    }

    HRESULT Next(ULONG count, Item** out, ULONG* fetched) override {
        if (!out && count) return E_POINTER;
        HS_FAULT(Op("Next").c_str());
        ULONG n = 0;
        for (; n < count && position_ < items_.size(); ++n, ++position_) {
            out[n] = items_[position_];
            out[n]->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        HS_FAULT(Op("Skip").c_str());
        const size_t skipped = std::min<size_t>(count, items_.size() - position_);
        position_ += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        HS_FAULT(Op("Reset").c_str());
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(EnumI** copy) override {
        HS_CHECK_OUT(copy);
        HS_FAULT_OBJ(Op("Clone").c_str(), copy);
        auto* made = HsMakeTransient<HsBrepEnum>(this->Kind(), items_, keep_);
        made->position_ = position_;
        *copy = made;
        return S_OK;
    }

    // Hands a new enumerator over items to a caller.
    template <class Impl>
    static HRESULT HandOut(const char* kind, const std::vector<Impl*>& items, EnumI** out,
                           std::shared_ptr<const void> keep = {}) {
        std::vector<Item*> list(items.begin(), items.end());
        *out = HsMakeTransient<HsBrepEnum>(kind, std::move(list), std::move(keep));
        return S_OK;
    }

private:
    std::string Op(const char* method) const { return std::string(this->Kind()) + "::" + method; }
    std::vector<Item*> items_;
    std::shared_ptr<const void> keep_;
    size_t position_ = 0;
};
