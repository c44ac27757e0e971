// A run's registry folder goes when SIGINT or SIGTERM ends the run: the handler empties
// and removes the folder, then the program dies of the same signal, as a killed program
// does. The handler makes system calls only, on a path kept ready beforehand, which is
// all a signal handler may safely do.
//
//     KvsimRemoveOnSignals();          // once, by the program's main
//     { KvsimSignalsHeld held; make the folder; KvsimSignalFolder(folder); }
//     { KvsimSignalsHeld held; KvsimSignalFolder(""); remove the folder; }
//
// Both signals are held over making and registering the folder, and over unregistering
// and removing it, so that none comes between: one that came meanwhile is delivered
// as the holder goes.
#pragma once

#include <csignal>
#include <string>

class KvsimSignalsHeld {
public:
    KvsimSignalsHeld();
    ~KvsimSignalsHeld();
    KvsimSignalsHeld(const KvsimSignalsHeld&) = delete;
    KvsimSignalsHeld& operator=(const KvsimSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

void KvsimRemoveOnSignals();
// The folder the handler removes; "" for none.
void KvsimSignalFolder(const std::string& folder);
