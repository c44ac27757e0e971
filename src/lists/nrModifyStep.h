// nrModifyStep: what a list's modify run does with one target, as the list's
// per-target step decides it: skip the target, or write it with a model — the list's
// own replacement (not owned) or a temporary model made from the target (owned here,
// deleted when the target is done). It says what a successful write does to the
// target's row, and may carry an action that runs once the target is done: a step
// that adapted the list's replacement to this target puts it back there, whether the
// target was written or not — at the end of the row, or only after the cancel poll
// that follows it (a message dispatched there still sees the adapted replacement).
// A step may also leave the adapting of the replacement to the write itself, after
// the row's progress step (BeforeWrite).
//
//   return nrModifyStep::Write(replacement).Afterwards([=] { Restore(replacement); });
//
// nrModifyRunOptions: the two ways the lists' runs differ in their reports — a
// progress step for every row or only for a row that is written, and the cancel
// poll before or after each row.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "model/modFeature.h"

// What a successful write does to the target's row (a failed one never rewrites it).
enum class nrRowOnSuccess {
    RewriteAndCount, // rewritten as modified, and one result counted
    Rewrite,         // rewritten as modified, no result counted
    Keep,            // left as it stands: the write changed none of the values shown
};

// When a step's afterwards action runs.
enum class nrAfterwards { AtRowEnd, AfterCancelPoll };

enum class nrProgressSteps { EveryRow, RowsWritten };
enum class nrCancelPoll { AfterRow, BeforeRow };

struct nrModifyRunOptions {
    nrProgressSteps progress = nrProgressSteps::EveryRow;
    nrCancelPoll cancelPoll = nrCancelPoll::AfterRow;
};

class nrModifyStep {
public:
    static nrModifyStep Skip() { return nrModifyStep(); }
    static nrModifyStep Write(modFeature* model, nrRowOnSuccess row = nrRowOnSuccess::RewriteAndCount) {
        nrModifyStep step;
        step.m_writes = true;
        step.m_model = model;
        step.m_row = row;
        return step;
    }
    static nrModifyStep WriteTemporary(std::unique_ptr<modFeature> model,
                                       nrRowOnSuccess row = nrRowOnSuccess::RewriteAndCount) {
        nrModifyStep step = Write(model.get(), row);
        step.m_temporary = std::move(model);
        return step;
    }

    // The same step with `action` to run when the target is done.
    nrModifyStep Afterwards(std::function<void()> action, nrAfterwards when = nrAfterwards::AtRowEnd) && {
        m_afterwards = std::move(action);
        m_when = when;
        return std::move(*this);
    }
    // The same step with `action` to run just before the write, once the run has
    // reported the row's progress step.
    nrModifyStep BeforeWrite(std::function<void()> action) && {
        m_beforeWrite = std::move(action);
        return std::move(*this);
    }
    void PrepareWrite() {
        if (m_beforeWrite) std::exchange(m_beforeWrite, nullptr)();
    }

    // Runs the afterwards action now when `now` is its time; it runs once, and at the
    // latest when the step is destroyed.
    void Done(nrAfterwards now) {
        if (m_afterwards && m_when == now) std::exchange(m_afterwards, nullptr)();
    }

    nrModifyStep(nrModifyStep&& other) noexcept
        : m_writes(other.m_writes), m_model(other.m_model), m_temporary(std::move(other.m_temporary)),
          m_row(other.m_row), m_beforeWrite(std::exchange(other.m_beforeWrite, nullptr)),
          m_afterwards(std::exchange(other.m_afterwards, nullptr)), m_when(other.m_when) {}
    nrModifyStep& operator=(nrModifyStep&&) = delete;
    nrModifyStep(const nrModifyStep&) = delete;
    nrModifyStep& operator=(const nrModifyStep&) = delete;
    ~nrModifyStep() {
        if (m_afterwards) m_afterwards();
    }

    bool Writes() const { return m_writes; }
    modFeature* Model() const { return m_model; }
    nrRowOnSuccess RowOnSuccess() const { return m_row; }

private:
    nrModifyStep() = default;

    bool m_writes = false;
    modFeature* m_model = nullptr;
    std::unique_ptr<modFeature> m_temporary;
    nrRowOnSuccess m_row = nrRowOnSuccess::RewriteAndCount;
    std::function<void()> m_beforeWrite;
    std::function<void()> m_afterwards;
    nrAfterwards m_when = nrAfterwards::AtRowEnd;
};
