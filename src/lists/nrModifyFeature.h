// Modify with rollback, the step every list's modify run takes per target: the
// target's values are snapshotted into a model of its own class, the replacement's
// set values copied in and written; when the write fails the user is told (2703),
// the snapshot goes back in and is written again. That restore is checked: when it
// fails too, the user is told so (3096) and the target's model is read again from
// the host, so it shows what the host holds. A target whose values the host did not
// all give is not written at all (the user is told, 3097): its write and its snapshot
// would put made-up values back.
#pragma once

#include <functional>

class modFeature;

// What one modify with rollback came to.
enum class nrModifyResult {
    Modified,      // written and rebuilt
    Refused,       // in error, suppressed or not wholly read: nothing written
    RolledBack,    // the write failed, the snapshot was written back
    RestoreFailed, // the write failed and so did the restore: the host may differ
};

// makeSnapshot gives a new empty model of the target's class (owned here).
nrModifyResult ModifyWithRollback(modFeature* replacement, modFeature* target,
                                  const std::function<modFeature*()>& makeSnapshot);
