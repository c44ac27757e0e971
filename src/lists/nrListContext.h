// Where the lists run: the command's mode, the part handler they walk and the
// assembly handler of an assembly run; and the guard that keeps two runs off one part
// handler.
#pragma once

class nrqoxKvAssemblyDoc;
class nrqoxPartDoc;

bool ListsInAssemblyMode();
// The work part handler (in an assembly, the current component's part); may be null.
nrqoxPartDoc* ListsWorkPartDoc();
// The active document's assembly handler; null when it is not an assembly.
nrqoxKvAssemblyDoc* ListsActiveAssemblyDoc();

// Marks a run on the work part handler for its scope. Active() is false when another
// run holds the handler already: the new run must return at once, changing nothing.
// Without a handler there is nothing to share and the run goes ahead.
class nrListRunScope {
public:
    nrListRunScope();
    ~nrListRunScope();
    nrListRunScope(const nrListRunScope&) = delete;
    nrListRunScope& operator=(const nrListRunScope&) = delete;
    bool Active() const { return m_active; }

private:
    nrqoxPartDoc* m_part = nullptr;
    bool m_active = false;
};
