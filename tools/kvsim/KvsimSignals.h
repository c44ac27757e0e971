// A run's registry folder goes when SIGINT or SIGTERM ends the run: the handler empties
// and removes the folder, then the program dies of the same signal, as a killed program
// does. The handler makes system calls only, on a path kept ready beforehand, which is
// all a signal handler may safely do.
//
//     KvsimRemoveOnSignals();          // once, by the program's main
//     KvsimSignalFolder(folder);       // when the folder is made
//     KvsimSignalFolder("");           // before it is removed as the run ends
#pragma once

#include <string>

void KvsimRemoveOnSignals();
// The folder the handler removes; "" for none.
void KvsimSignalFolder(const std::string& folder);
