// CMyPropertySheet: the modeless command sheet, one per process (g_commandSheet). It
// is made by the command operation, which adds its pages for the document kind and
// creates its window; when its window is finally destroyed it deletes itself and
// clears g_commandSheet. This first form is the sheet frame; the pages, the list
// control and the run buttons come with their own classes.
#pragma once

#include "mfc/kvmfc.h"

class CMyPropertySheet : public CPropertySheet {
public:
    CMyPropertySheet();
    ~CMyPropertySheet() override;

    // The pages of the mode: Find, Modify, Suppress and Simplify for a part (indexes
    // 0 to 3), Simplify only for an assembly.
    void AddPages(int assembly);
    int IsAssemblySheet() const { return m_assembly; }

protected:
    void PostNcDestroy() override;

private:
    int m_assembly = 0;
};
