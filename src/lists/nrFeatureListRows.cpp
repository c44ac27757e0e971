// The result rows of nrFeatureList and their status column.
#include "lists/nrFeatureList.h"

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrListContext.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {
// String resource ids. A status cell holds only the loaded text, and ClearStatusColumn and
// CountStatusCells recognise a state by comparing that text, so writer and reader must load the
// same ids.
const int kStatusTitle = 2712;
const int kStatusSuppressed = 2738;
const int kStatusModified = 2739;
const int kStatusUnsuppressed = 3035;
} // namespace

// Replaces whatever columns the list has. The client width is shared by integer division: 500
// pixels over 6 columns gives 83 each and leaves 2 unused.
void nrFeatureList::InsertColumns(CListCtrl* list, const CString* titles, int count) {
    if (!list || !list->GetHeaderCtrl() || count <= 0 || !titles) return;
    const int columns = list->GetHeaderCtrl()->GetItemCount();
    // Column 0 is deleted each time because the remaining ones move down; the number of columns is
    // read before the loop since it shrinks inside it.
    for (int i = 0; i < columns; ++i)
        list->DeleteColumn(0);
    CRect client;
    list->GetClientRect(&client);
    const int width = client.Width() / count;
    for (int i = 0; i < count; ++i)
        list->InsertColumn(i, titles[i], LVCFMT_LEFT, width);
}

// True means the texts were written or there was nothing to write to; false means a new row was
// refused or the control failed to insert it. Callers that must know whether a row was really
// added read m_lastRowInserted, which stays false when an existing row is rewritten.
bool nrFeatureList::InsertRow(CListCtrl* list, const CString* texts, int count, int row, int mode) {
    m_lastRowInserted = false;
    if (!list || !texts || count <= 0) {
        // No control: nothing to show, nothing to refuse.
        m_lastRowInserted = mode == kRowNew;
        return true;
    }
    // Outside an assembly the first text identifies a row, so a second row with the same one is
    // refused. In an assembly the first text is the component, which many rows may share, so the
    // test would drop valid rows.
    if (mode == kRowNew && !ListsInAssemblyMode()) {
        LVFINDINFO find = {};
        find.flags = LVFI_STRING;
        find.psz = texts[0].GetString();
        if (list->FindItem(&find, -1) >= 0) return false;
    }
    if (mode == kRowNew) {
        // The control may place the item elsewhere than asked, for instance past the end of the
        // list, so the index it returns is used for the other cells.
        const int item = list->InsertItem(row, texts[0]);
        if (item < 0) return false;
        for (int i = 1; i < count; ++i)
            list->SetItemText(item, i, texts[i]);
        // The key is the row asked for, not the item's position. KeepFoundModel passes
        // found.GetSize(), so the key is the index the model is about to get in found.
        list->SetItemData(item, static_cast<DWORD_PTR>(row));
        m_lastRowInserted = true;
    } else {
        for (int i = 0; i < count; ++i)
            list->SetItemText(row, i, texts[i]);
    }
    list->UpdateWindow();
    return true;
}

// Takes over match: it ends up in found or is deleted here, so after false the caller must not
// touch it. The row comes first, keyed by the current size of found: with 3 models kept the key is
// 3, and Add then puts the model at index 3.
bool nrFeatureList::KeepFoundModel(CListCtrl* list, modFeature* match) {
    if (!match) return false;
    // Cleared first so that a row that never reaches InsertRow counts as refused instead of
    // inheriting the previous row's result.
    m_lastRowInserted = false;
    ShowFeatureRow(list, match, found.GetSize(), kRowNew);
    if (!m_lastRowInserted) {
        delete match;
        return false;
    }
    found.Add(match);
    ReportProgress(kProgressAddResult, -1);
    return true;
}

// Only the outermost scope creates the shared row format; a nested one finds it held and does
// nothing, so its end does not take the format from the run around it.
nrRowFormatScope::nrRowFormatScope(nrFeatureList* list) : m_list(list), m_outer(!list->m_rowFormatHeld) {
    if (!m_outer) return;
    m_list->m_rowFormat = std::make_unique<nrRowFormat>();
    m_list->m_rowFormatHeld = true;
}

nrRowFormatScope::~nrRowFormatScope() {
    if (!m_outer) return;
    m_list->m_rowFormatHeld = false;
    m_list->m_rowFormat.reset();
}

// Inside a scope every call returns the same object. Outside one each call replaces it, so a
// reference from an earlier call must not be kept.
nrRowFormat& nrFeatureList::RowFormat() {
    if (!m_rowFormatHeld || !m_rowFormat) m_rowFormat = std::make_unique<nrRowFormat>();
    return *m_rowFormat;
}

// The suppression state is read only for new and refreshed rows; other modes apart from modified
// give an empty text. Without a model the state reads as unsuppressed.
CString nrFeatureList::StatusText(modFeature* model, int mode) {
    if (mode == kRowModified) return LoadResString(kStatusModified);
    if (mode != kRowNew && mode != kRowRefreshed) return CString();
    bool suppressed = false;
    if (model) model->IsSuppressed(&suppressed);
    return LoadResString(suppressed ? kStatusSuppressed : kStatusUnsuppressed);
}

// Same choice as StatusText, but the texts come through RowFormat(), which a run holds for all its
// rows. The two must be changed together.
CString nrFeatureList::RowStatusText(modFeature* model, int mode) {
    if (mode == kRowModified) return RowFormat().Text(kStatusModified);
    if (mode != kRowNew && mode != kRowRefreshed) return CString();
    bool suppressed = false;
    if (model) model->IsSuppressed(&suppressed);
    return RowFormat().Text(suppressed ? kStatusSuppressed : kStatusUnsuppressed);
}

int nrFeatureList::FindStatusColumn(CListCtrl* list) {
    return FindColumnByTitle(list, LoadResString(kStatusTitle));
}

// Returns the first column whose title equals the text exactly, case included, or -1 without a
// header or a match. At most 256 characters are asked for.
int nrFeatureList::FindColumnByTitle(CListCtrl* list, const CString& title) {
    CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
    if (!header) return -1;
    const int columns = header->GetItemCount();
    for (int i = 0; i < columns; ++i) {
        wchar_t text[257] = {};
        HDITEM item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        if (header->GetItem(i, &item) && title == text) return i;
    }
    return -1;
}

// Reads each row's state again from the document. A null list ends at the column test, because
// FindStatusColumn gives -1 for it, so the code below may use list freely.
void nrFeatureList::UpdateStatusColumn(CListCtrl* list) {
    nrResourceGuard guard;
    const int column = FindStatusColumn(list);
    if (column < 0) return;
    const bool assembly = ListsInAssemblyMode();
    nrqoxKvAssemblyDoc* assemblyDoc = assembly ? ListsActiveAssemblyDoc() : nullptr;
    nrqoxPartDoc* part = assembly ? nullptr : ListsWorkPartDoc();
    const int rows = std::min(found.GetSize(), list->GetItemCount());
    for (int i = 0; i < rows; ++i) {
        // A row's position need not be its index in found, so the model is reached through the
        // row's key.
        const int k = FoundIndexOfRow(list, i);
        if (k < 0 || k >= found.GetSize() || !found.GetAt(k)) continue;
        modFeature* model = found.GetAt(k);
        IFeature* feature = nullptr;
        bool lookupFailed = false;
        // The original resources are in force while the document and model are asked; the add-in's
        // must be back before LoadResString reads the status texts below.
        nrResourceGuard::UseOriginalResources();
        if (assembly) {
            feature = model->GetFeatureInComponent(list->GetItemText(i, 0));
            const CString configuration = assemblyDoc ? assemblyDoc->GetCandidateConfiguration(k) : CString();
            // Set before IsSuppressed is asked below, so the model already carries the component's
            // candidate configuration when its state is read.
            model->SetConfigurationName(configuration);
            model->SetReferencedConfiguration(configuration);
        } else if (part) {
            feature = part->LookUpFeature(model->GetName(), &lookupFailed);
        }
        // A row whose feature the document no longer has is left as it is. In a part, a
        // feature the host failed to look up is read through the one the row holds. A
        // state the host could not give is shown blank: the cell's earlier text may no
        // longer be true once a run has acted.
        bool suppressed = false, known = false;
        // The lookup's reference is given back once, after the model has been handed the feature.
        if (feature) {
            model->SetHostFeature(feature);
            feature->Release();
        }
        if (feature || lookupFailed) known = SUCCEEDED(model->IsSuppressed(&suppressed));
        nrResourceGuard::UseAddinResources();
        if (known)
            list->SetItemText(i, column, LoadResString(suppressed ? kStatusSuppressed : kStatusUnsuppressed));
        else if (feature || lookupFailed)
            list->SetItemText(i, column, CString());
    }
}

// Empties only the cells that say modified; suppressed and unsuppressed texts stay.
void nrFeatureList::ClearStatusColumn(CListCtrl* list) {
    nrResourceGuard guard;
    const int column = FindStatusColumn(list);
    if (column < 0) return;
    const CString modified = LoadResString(kStatusModified);
    const int rows = std::min(found.GetSize(), list->GetItemCount());
    for (int i = 0; i < rows; ++i)
        if (list->GetItemText(i, column) == modified) list->SetItemText(i, column, L"");
    list->Invalidate(TRUE);
    list->UpdateWindow();
}

// Counts by the texts shown, not by asking the models. Mode 2 takes the rows from the top, as many
// as found holds; other modes take the selected ones. Blank and modified cells count in neither
// total, so the two may add up to less than the rows visited. Without a status column the outputs
// are left as they were.
void nrFeatureList::CountStatusCells(CListCtrl* list, int mode, int* suppressed, int* unsuppressed) {
    nrResourceGuard guard;
    const int column = FindStatusColumn(list);
    if (column < 0 || !suppressed || !unsuppressed) return;
    *suppressed = 0;
    *unsuppressed = 0;
    const CString suppressedText = LoadResString(kStatusSuppressed);
    const CString unsuppressedText = LoadResString(kStatusUnsuppressed);
    const int count = mode == 2 ? found.GetSize() : std::min(actOn.GetSize(), selectedRows.GetSize());
    for (int i = 0; i < count; ++i) {
        const int row = mode == 2 ? i : selectedRows.GetAt(i);
        if (row < 0 || row >= list->GetItemCount()) continue;
        const CString text = list->GetItemText(row, column);
        if (text.CompareNoCase(suppressedText) == 0)
            ++*suppressed;
        else if (text.CompareNoCase(unsuppressedText) == 0)
            ++*unsuppressed;
    }
}
