// Enumerator over a fixed list of B-rep entities (faces, loops, coedges, edges).
// Made for one caller (transient); holds no reference on the entities, which live
// as long as their body.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "hostsim/HsObject.h"

template <class EnumI, class Item> class HsBrepEnum : public HsComObject<EnumI> {
public:
    HsBrepEnum(const char* kind, std::vector<Item*> items)
        : HsComObject<EnumI>(kind), items_(std::move(items)) {}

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
        auto* made = HsMakeTransient<HsBrepEnum>(this->Kind(), items_);
        made->position_ = position_;
        *copy = made;
        return S_OK;
    }

    // Hands a new enumerator over items to a caller.
    template <class Impl>
    static HRESULT HandOut(const char* kind, const std::vector<Impl*>& items, EnumI** out) {
        std::vector<Item*> list(items.begin(), items.end());
        *out = HsMakeTransient<HsBrepEnum>(kind, std::move(list));
        return S_OK;
    }

private:
    std::string Op(const char* method) const { return std::string(this->Kind()) + "::" + method; }
    std::vector<Item*> items_;
    size_t position_ = 0;
};
