// Watches the command sheet's status bar and progress bar by subclassing their
// windows (as any program may) and prints the status text and the percentage on
// standard error whenever either changes; on a terminal the line is rewritten in place.
#pragma once

#include <ostream>

#include "mfc/WindowTypes.h"

class KvsimProgress {
public:
    // Starts watching the bars of the sheet (status bar 8519, progress bar 8909 inside it);
    // windows already watched are left as they are.
    static void Watch(HWND sheet, std::ostream& err, bool terminal);
    // Ends an in-place line with a line break.
    static void Finish();
};
