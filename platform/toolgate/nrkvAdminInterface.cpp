// The Toolgate library's administration object: one per process, holding the
// running and blocked state of each tool number. It keeps no host reference and
// does no journal play-back of its own, so resuming play-back changes nothing.
#include "toolgate/nrkvAdminInterface.h"
#include "win/kvwin.h"

#include <map>
#include <mutex>

namespace {

class nrkvAdmin final : public nrkvAdminInterface {
public:
    bool SetToolRunning(int tool) override {
        return Update(tool, [](State& s) { s.running = true; });
    }
    bool GetToolRunning(int tool) override {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = tools_.find(tool);
        return it != tools_.end() && it->second.running;
    }
    bool ReSetToolRunning(int tool) override {
        return Update(tool, [](State& s) { s.running = false; });
    }
    bool ModifyBlock(int tool, IDispatch*) override {
        return Update(tool, [](State& s) { s.blocked = true; });
    }
    bool ModifyUnBlock(int tool, IDispatch*) override {
        return Update(tool, [](State& s) { s.blocked = false; });
    }
    bool UnSkipPlayBack(int, IDispatch*) override { return true; }

    bool IsModifyBlocked(int tool) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = tools_.find(tool);
        return it != tools_.end() && it->second.blocked;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        tools_.clear();
    }

private:
    struct State {
        bool running = false;
        bool blocked = false;
    };
    template <class Change> bool Update(int tool, Change change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change(tools_[tool]);
        return true;
    }

    std::mutex mutex_;
    std::map<int, State> tools_;
};

nrkvAdmin& TheAdmin() {
    static nrkvAdmin admin;
    return admin;
}

} // namespace

// Export ordinal 3 (NRKV_ADMIN_FACTORY_ORDINAL; the macro pastes its argument as written).
extern "C" KV_EXPORT nrkvAdminInterface* KV_ORDINAL_EXPORT(3)() {
    return &TheAdmin();
}

// For tests: whether a tool blocks model changes, and a fresh state.
extern "C" KV_EXPORT bool KvToolgateIsModifyBlocked(int tool) {
    return TheAdmin().IsModifyBlocked(tool);
}
extern "C" KV_EXPORT void KvToolgateReset() {
    TheAdmin().Reset();
}
