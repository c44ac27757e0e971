#include "KvsimSheet.h"

#include <iostream>
#include <unistd.h>

#include "KvsimProgress.h"
#include "KvsimSession.h"
#include "KvsimTables.h"
#include "ModelFile.h"
#include "mfc/CListCtrl.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/Controls.h"
#include "mfc/KvTextConvert.h"
#include "mfc/KvUiUser.h"
#include "mfc/KvWndState.h"
#include "mfc/WindowApi.h"

namespace {

// Control ids of the sheet (Run, Refresh, the found-feature list) and its pages.
constexpr int kRun = 1234, kRefresh = 1235, kList = 5678;
constexpr int kCategory = 596, kFeatureType = 1087, kParameters = 1019;
constexpr int kIncludeSuppressed = 180, kIncludeUnsuppressed = 181;
constexpr int kReplacement = 1035, kModifyAll = 1020, kModifySelected = 1008;
constexpr int kSuppressSelected = 1030, kSuppressAll = 1031, kUnsuppressSelected = 1032,
              kUnsuppressAll = 1033;
constexpr int kFactor = 654, kOptionArea = 684, kOptionVolume = 686, kKeepMated = 658;
constexpr int kNewConfiguration = 182, kNewConfigurationName = 159, kConfigurations = 721;
constexpr unsigned kPartSheetTitle = 2851, kAssemblySheetTitle = 3034;
// The found-feature list's status column and the texts its rows show once changed.
constexpr unsigned kStatusTitle = 2712, kStatusSuppressed = 2738, kStatusModified = 2739,
                   kStatusUnsuppressed = 3035;
// Kind texts of the Simplify page's combo (position 0 is the all item).
constexpr unsigned kKindTexts[] = {2812, 2995, 2996, 2997, 2998, 3060};

std::wstring FromUtf8(const std::string& text) {
    return KvUtf8ToWide(text.data(), text.size());
}

// The sheet's found-feature list; null when it has none.
CListCtrl* FoundList(HWND sheet) {
    return dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(sheet, kList)));
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

std::wstring ColumnTitle(CListCtrl& list, int c) {
    wchar_t buffer[256] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = 256;
    list.GetColumn(c, &column);
    return buffer;
}

std::wstring CellText(CListCtrl& list, int row, int c) {
    return std::wstring(static_cast<LPCWSTR>(list.GetItemText(row, c)));
}

// Presses OK, or Cancel when the script went wrong. A dialog that refuses a value
// typed into it says why in a message box, and stays open or keeps the value it held
// before: either way false is answered (an open dialog is cancelled), so nothing goes
// on with values the user did not enter.
bool CloseDialog(HWND dialog, bool ok, const KvsimDriver& driver, int messagesBefore) {
    KvUiUser::EndDialog(dialog, ok ? IDOK : IDCANCEL);
    const KvWndState* state = KvWndFind(dialog);
    const bool open = state && !state->dialogEnded;
    if (open) KvUiUser::EndDialog(dialog, IDCANCEL);
    return ok && !open && driver.MessageCount() == messagesBefore;
}

} // namespace

std::wstring KvsimSheet::Text(unsigned id) const {
    return session_.LanguageText(id);
}

bool KvsimSheet::Fail(const std::string& what, const std::string& reason) const {
    KvsimProgress::Finish();
    session_.Err() << "kvsim: error: " << what << ": " << reason << "\n";
    return false;
}

HWND KvsimSheet::Open(const char* exportName) {
    const bool assembly = session_.Main() && session_.Main()->Type() == kvDocAssembly;
    const std::wstring title = Text(assembly ? kAssemblySheetTitle : kPartSheetTitle);
    HWND sheet = KvUiUser::FindWindowByCaption(title.c_str());
    if (!sheet) {
        auto command = reinterpret_cast<void (*)()>(session_.Export(exportName));
        if (!command) return nullptr;
        command();
        KvDispatchPendingMessages();
        sheet = KvUiUser::FindWindowByCaption(title.c_str());
    }
    if (!sheet) return nullptr;
    KvsimProgress::Watch(sheet, session_.Err(), isatty(2) != 0 && &session_.Err() == &std::cerr);
    const HWND refresh = KvUiUser::FindControl(sheet, kRefresh);
    if (KvUiUser::IsUsable(refresh) && !KvUiUser::IsUsable(KvUiUser::FindControl(sheet, kRun)))
        KvUiUser::Click(refresh);
    return sheet;
}

HWND KvsimSheet::ActivePage(HWND sheet) const {
    auto* propertySheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    CPropertyPage* page = propertySheet ? propertySheet->GetActivePage() : nullptr;
    return page ? page->GetSafeHwnd() : nullptr;
}

HWND KvsimSheet::Control(HWND page, int id, const std::string& what) const {
    const HWND control = page ? KvUiUser::FindControl(page, id) : nullptr;
    if (!KvUiUser::IsUsable(control)) {
        Fail(what, "control " + std::to_string(id) + " is not there or not enabled");
        return nullptr;
    }
    return control;
}

bool KvsimSheet::Press(HWND page, int id, const std::string& what) {
    const HWND button = Control(page, id, what);
    if (!button) return false;
    KvUiUser::Click(button);
    KvDispatchPendingMessages();
    return true;
}

// A page that refuses a typed value says why in a message box, when the value is typed
// or when the user leaves the edit for the sheet's Run button; either way the command
// ends there, before anything runs.
bool KvsimSheet::Enter(HWND sheet, HWND edit, const std::string& value, const std::string& refusal) {
    const int messages = session_.Driver().MessageCount();
    if (!KvUiUser::TypeText(edit, FromUtf8(value).c_str())) return Fail(value, "the edit does not take text");
    KvUiUser::Focus(KvUiUser::FindControl(sheet, kRun));
    KvDispatchPendingMessages();
    if (session_.Driver().MessageCount() != messages) return Fail(value, refusal);
    return true;
}

// Choosing a category or a type adds or removes the Modify page as the chosen type has
// one or not, and the sheet makes the pages after it anew: each step finds its page again.
bool KvsimSheet::ChooseType(HWND sheet, const std::string& type) {
    const KvsimTypeEntry* entry = FindKvsimType(type);
    const HWND category = Control(ActivePage(sheet), kCategory, type);
    if (!entry || !category) return false;
    if (!KvUiUser::SelectComboItem(category, entry->category))
        return Fail(type, "the category cannot be chosen");
    const HWND types = Control(ActivePage(sheet), kFeatureType, type);
    if (!types) return false;
    if (!KvUiUser::SelectComboText(types, Text(entry->text).c_str()))
        return Fail(type, "the sheet does not offer this type here");
    return true;
}

bool KvsimSheet::EnterConditions(HWND page, const KvsimCommand& command) {
    // Without conditions the dialog is still confirmed, set to find every feature of the
    // type, so earlier criteria of the list do not stay.
    const bool any = command.conditions.empty();
    std::vector<KvsimCriterion> criteria = KvsimAnyCriteria(command.type);
    if (!any) {
        criteria.clear();
        for (const KvsimCondition& c : command.conditions)
            criteria.push_back({FindKvsimParam(command.type, c.param), c.op, c.value});
    }
    bool worked = true;
    std::string fault, reason = "the find dialog does not take this condition";
    const KvsimTypeEntry* entry = FindKvsimType(command.type);
    session_.Driver().Expect([&](HWND dialog) {
        const int messages = session_.Driver().MessageCount();
        // One list serves the solid and the thin type of an entry: its thin check box
        // keeps the last run's state, so it is set for the type every time.
        if (entry->thinCheck &&
            !KvUiUser::SetCheck(KvUiUser::FindControl(dialog, entry->thinCheck), entry->thin)) {
            worked = false;
            fault = command.type;
            reason = "the find dialog's thin check box cannot be set for this type";
        }
        if (worked && entry->findPage >= 0 && !KvUiUser::SelectTab(dialog, entry->findPage)) {
            worked = false;
            fault = command.type;
            reason = "the find sheet's page for this type cannot be shown";
        }
        for (size_t i = 0; worked && i < criteria.size(); ++i) {
            const KvsimCriterion& c = criteria[i];
            Pick(dialog, *c.param, c.param->pickIndex);
            const HWND edit = KvUiUser::FindControl(dialog, c.param->edit);
            if (!KvUiUser::TypeText(edit, FromUtf8(c.value).c_str())) {
                worked = false;
                fault = c.param->param;
                break;
            }
            const HWND button = KvUiUser::FindControl(dialog, c.param->compare);
            const std::wstring wanted = Text(KvsimCompareText(c.op));
            for (int clicks = 0; clicks < 3 && WindowText(button) != wanted; ++clicks)
                KvUiUser::Click(button);
            if (WindowText(button) != wanted) {
                worked = false;
                fault = c.op;
            }
        }
        if (any)
            for (const KvsimCriterion& c : criteria)
                Pick(dialog, *c.param, 0);
        if (!CloseDialog(dialog, worked, session_.Driver(), messages) && worked) {
            worked = false;
            fault = command.name;
        }
    });
    // A type without a find dialog (mirrors) has its Parameters button disabled.
    const HWND parameters = KvUiUser::FindControl(page, kParameters);
    if (any && !KvUiUser::IsUsable(parameters)) {
        session_.Driver().ForgetExpected();
        return true;
    }
    const bool pressed = Press(page, kParameters, command.name);
    session_.Driver().ForgetExpected();
    if (!pressed) return false;
    if (!worked) return Fail(fault, reason);
    return true;
}

void KvsimSheet::Pick(HWND dialog, const KvsimParamEntry& p, int index) const {
    if (p.pick == KvsimPick::Combo) {
        KvUiUser::SelectComboItem(KvUiUser::FindControl(dialog, p.pickControl), index);
    } else if (p.pick == KvsimPick::Tree) {
        auto* tree =
            dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(dialog, p.pickControl)));
        HTREEITEM item = tree ? tree->GetRootItem() : nullptr;
        for (int i = 0; item && i < index; ++i)
            item = tree->GetNextSiblingItem(item);
        if (item) KvUiUser::SelectTreeItem(tree->GetSafeHwnd(), item);
    }
}

// The page a command works: Find first, Modify second, Suppress the one before the last
// (the sheet leaves the Modify page out while a type it cannot modify is chosen).
int KvsimSheet::PageOf(HWND sheet, const std::string& command) const {
    if (command == "find") return 0;
    if (command == "modify") return 1;
    auto* propertySheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    return (propertySheet ? propertySheet->GetPageCount() : 4) - 2;
}

bool KvsimSheet::Search(HWND sheet, const KvsimCommand& command) {
    if (!ShowPage(sheet, PageOf(sheet, command.name)) || !ChooseType(sheet, command.type)) return false;
    // The command's page again, in the pages the chosen type has.
    if (!ShowPage(sheet, PageOf(sheet, command.name))) return false;
    const HWND page = ActivePage(sheet);
    // Unsuppress looks at the suppressed features; the other commands at the unsuppressed.
    const bool suppressed = command.name == "unsuppress";
    const HWND includeSuppressed = Control(page, kIncludeSuppressed, command.name);
    const HWND includeUnsuppressed = Control(page, kIncludeUnsuppressed, command.name);
    if (!includeSuppressed || !includeUnsuppressed) return false;
    KvUiUser::SetCheck(suppressed ? includeSuppressed : includeUnsuppressed, true);
    KvUiUser::SetCheck(suppressed ? includeUnsuppressed : includeSuppressed, false);
    if (!EnterConditions(page, command)) return false;
    const HWND run = KvUiUser::FindControl(sheet, kRun);
    if (!KvUiUser::IsUsable(run)) return Fail(command.name, "the sheet's Run button is not enabled");
    KvUiUser::Click(run);
    KvDispatchPendingMessages();
    KvsimProgress::Finish();
    return true;
}

// The search walks the host's tree past features the host reports in error, as a
// list does: they are not in it, so the user is told how many there were.
void KvsimSheet::NotePassedOver(const std::string& type) const {
    int failed = 0;
    for (const auto& feature : session_.Main()->Features())
        if (feature->Status() != 0 && feature->TypeName() == FromUtf8(type)) ++failed;
    if (failed == 0) return;
    session_.Err() << "kvsim: note: " << type << ": " << failed
                   << (failed == 1 ? " feature the host reports in error was"
                                   : " features the host reports in error were")
                   << " passed over (tree shows the status)\n";
}

bool KvsimSheet::ShowPage(HWND sheet, int index) {
    if (!KvUiUser::SelectTab(sheet, index)) return Fail("sheet", "the page cannot be chosen");
    KvDispatchPendingMessages();
    return true;
}

int KvsimSheet::ListRows(HWND sheet) const {
    CListCtrl* list = FoundList(sheet);
    return list ? list->GetItemCount() : 0;
}

// A list that holds the features of two host types (the mirrors) shows no type column:
// the host's tree tells which rows are of the type.
std::vector<std::string> KvsimSheet::RowsOfType(HWND sheet, const std::string& type) const {
    std::vector<std::string> names;
    CListCtrl* list = FoundList(sheet);
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        const std::wstring name = CellText(*list, row, 0);
        const HsFeature* feature = session_.Main()->FindFeatureByName(name);
        if (feature && feature->TypeName() == FromUtf8(type)) names.push_back(KvWideToUtf8(name.c_str()));
    }
    return names;
}

// The rows a suppress or unsuppress acts on: those named, or every row (none named).
// Where the list holds another type's features too, only the rows of the type asked
// for: named rows must be of it, and without names those of it are named (none, when
// the list holds no row of it).
bool KvsimSheet::TargetsOfType(HWND sheet, const KvsimCommand& command, std::vector<std::string>& targets,
                               bool& none) const {
    targets = command.only;
    none = false;
    const KvsimTypeEntry* entry = FindKvsimType(command.type);
    if (!entry->sharedWith) return true;
    for (const std::string& name : targets) {
        const HsFeature* feature = session_.Main()->FindFeatureByName(FromUtf8(name));
        if (feature && feature->TypeName() == FromUtf8(entry->sharedWith))
            return Fail(name, std::string("a ") + entry->sharedWith + " feature, not a " + command.type);
    }
    const std::vector<std::string> ofType = RowsOfType(sheet, command.type);
    none = targets.empty() && ofType.empty();
    if (targets.empty() && int(ofType.size()) != ListRows(sheet)) targets = ofType;
    return true;
}

void KvsimSheet::PrintList(HWND sheet) const {
    CListCtrl* list = FoundList(sheet);
    if (!list) return;
    std::ostream& out = session_.Out();
    const int columns = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 0;
    for (int c = 0; c < columns; ++c)
        out << (c ? "\t" : "") << KvsimCell(ColumnTitle(*list, c));
    out << "\n";
    for (int row = 0; row < list->GetItemCount(); ++row) {
        for (int c = 0; c < columns; ++c)
            out << (c ? "\t" : "") << KvsimCell(CellText(*list, row, c));
        out << "\n";
    }
    out << std::flush;
}

// A row keeps its earlier status when the add-in left its feature as it was: it
// refused it (values it could not all read, a feature in error) or gave it its old
// values back (a failed rebuild, a value the host refused), saying why in a message.
// Each such target is named; the command has failed then, though it ran.
bool KvsimSheet::RowsShowTheChange(HWND sheet, const std::vector<std::string>& only, unsigned done,
                                   const char* change) const {
    CListCtrl* list = FoundList(sheet);
    CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
    if (!header) return true;
    const std::wstring statusTitle = Text(kStatusTitle), doneText = Text(done);
    int status = -1;
    for (int c = 0; c < header->GetItemCount() && status < 0; ++c)
        if (ColumnTitle(*list, c) == statusTitle) status = c;
    if (status < 0) return true;
    // An assembly's rows name the component first, then the feature.
    const bool assembly = session_.Main() && session_.Main()->Type() == kvDocAssembly;
    bool all = true;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const std::wstring first = CellText(*list, row, 0);
        bool target = only.empty();
        for (const std::string& name : only)
            target = target || SameName(first, FromUtf8(name));
        const std::wstring shown = CellText(*list, row, status);
        if (!target || shown == doneText) continue;
        std::string name =
            assembly ? KvsimLine(CellText(*list, row, 1)) + " in " + KvsimLine(first) : KvsimLine(first);
        if (name.empty()) name = "row " + std::to_string(row + 1);
        Fail(name, std::string("the add-in did not ") + change + " it (its row shows " +
                       (shown.empty() ? "no status" : KvsimLine(shown)) + ")");
        all = false;
    }
    return all;
}

bool KvsimSheet::SelectRows(HWND sheet, const std::vector<std::string>& names) {
    CListCtrl* list = FoundList(sheet);
    if (!list) return Fail("--only", "there is no found-feature list");
    const HWND hwnd = list->m_hWnd;
    std::vector<std::string> wanted = names;
    if (wanted.empty())
        for (int row = 0; row < list->GetItemCount(); ++row)
            wanted.push_back(KvWideToUtf8(CellText(*list, row, 0).c_str()));
    bool first = true;
    for (const std::string& name : wanted) {
        int found = -1;
        for (int row = 0; row < list->GetItemCount() && found < 0; ++row) {
            if (SameName(CellText(*list, row, 0), FromUtf8(name))) found = row;
        }
        if (found < 0) return Fail(name, "no row of the found-feature list has this name");
        if (first ? !KvUiUser::ClickListItem(hwnd, found) : !KvUiUser::ToggleListItem(hwnd, found))
            return Fail(name, "the row cannot be selected");
        first = false;
        KvDispatchPendingMessages();
    }
    return true;
}

bool KvsimSheet::PartOnly(const KvsimCommand& command) const {
    if (!session_.Main() || session_.Main()->Type() != kvDocAssembly) return true;
    return Fail(command.name,
                "an assembly's command sheet offers only the Simplify page (the simplify command)");
}

bool KvsimSheet::Find(const KvsimCommand& command) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("FindFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    if (!Search(sheet, command)) return false;
    PrintList(sheet);
    NotePassedOver(command.type);
    const KvsimTypeEntry* entry = FindKvsimType(command.type);
    if (entry->sharedWith && int(RowsOfType(sheet, command.type).size()) != ListRows(sheet))
        session_.Err() << "kvsim: note: " << command.type << ": the sheet has one entry for " << command.type
                       << " and " << entry->sharedWith << ", and its list holds the features of both\n";
    return true;
}

bool KvsimSheet::Modify(const KvsimCommand& command) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("ReplaceFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    if (!Search(sheet, command)) return false;
    // The replacement values are offered for selected rows: the named ones, or every row
    // for a modify of all.
    if (!SelectRows(sheet, command.only)) return false;
    const HWND page = ActivePage(sheet);
    bool worked = true;
    std::string fault;
    session_.Driver().Expect([&](HWND dialog) {
        const int messages = session_.Driver().MessageCount();
        for (const auto& [param, value] : command.sets) {
            const KvsimParamEntry* p = FindKvsimParam(command.type, param);
            if (!KvUiUser::TypeText(KvUiUser::FindControl(dialog, p->edit), FromUtf8(value).c_str())) {
                worked = false;
                fault = param;
                break;
            }
        }
        if (!CloseDialog(dialog, worked, session_.Driver(), messages) && worked) {
            worked = false;
            fault = "set";
        }
    });
    const bool pressed = Press(page, kReplacement, "modify");
    session_.Driver().ForgetExpected();
    if (!pressed) return false;
    if (!worked) return Fail(fault, "the modify dialog does not take this value");
    if (!Press(page, command.only.empty() ? kModifyAll : kModifySelected, "modify")) return false;
    KvsimProgress::Finish();
    PrintList(sheet);
    NotePassedOver(command.type);
    return RowsShowTheChange(sheet, command.only, kStatusModified, "modify");
}

bool KvsimSheet::Suppress(const KvsimCommand& command, bool suppress) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("SuppressFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    if (!Search(sheet, command)) return false;
    std::vector<std::string> targets;
    bool none = false;
    if (!TargetsOfType(sheet, command, targets, none)) return false;
    if (!targets.empty() && !SelectRows(sheet, targets)) return false;
    const HWND page = ActivePage(sheet);
    const bool all = targets.empty();
    const int button =
        suppress ? (all ? kSuppressAll : kSuppressSelected) : (all ? kUnsuppressAll : kUnsuppressSelected);
    const HWND control = KvUiUser::FindControl(page, button);
    // Nothing to change (every row already as wanted) leaves the button disabled; a list
    // of the other type's features only is left as it is.
    if (!none && KvUiUser::IsUsable(control)) {
        KvUiUser::Click(control);
        KvDispatchPendingMessages();
    }
    KvsimProgress::Finish();
    PrintList(sheet);
    NotePassedOver(command.type);
    if (none) return true;
    return suppress ? RowsShowTheChange(sheet, targets, kStatusSuppressed, "suppress")
                    : RowsShowTheChange(sheet, targets, kStatusUnsuppressed, "unsuppress");
}

bool KvsimSheet::OpenSimplifyPage(HWND& sheet, HWND& page, const KvsimCommand& command) {
    sheet = Open("SimplifyFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    auto* propertySheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    const int pages = propertySheet ? propertySheet->GetPageCount() : 1;
    if (!ShowPage(sheet, pages - 1)) return false;
    page = ActivePage(sheet);
    if (!page) return Fail(command.name, "the Simplify page is not there");
    return true;
}

HTREEITEM KvsimSheet::FindConfigurationItem(HWND page, const std::string& name) const {
    auto* tree =
        dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(page, kConfigurations)));
    std::vector<HTREEITEM> pending;
    if (tree && tree->GetRootItem()) pending.push_back(tree->GetRootItem());
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (SameAddinName(std::wstring(static_cast<LPCWSTR>(tree->GetItemText(item))), FromUtf8(name)))
            return item;
        if (HTREEITEM child = tree->GetChildItem(item)) pending.push_back(child);
        if (HTREEITEM next = tree->GetNextSiblingItem(item)) pending.push_back(next);
    }
    return nullptr;
}

// The page's tree shows the configuration that was active when the page opened and
// those derived from it. Another configuration of the document is made active in the
// host first, as the user does in the host's own list of configurations, and the
// sheet is opened again, so that its tree starts at that configuration.
bool KvsimSheet::ShowConfigurationInTree(HWND& sheet, HWND& page, const KvsimCommand& command) {
    if (FindConfigurationItem(page, command.config)) return true;
    // Named as the add-in names it: the page would take it for the existing one.
    std::wstring name;
    for (const std::wstring& known : session_.Main()->ConfigNames())
        if (SameAddinName(known, FromUtf8(command.config))) name = known;
    if (name.empty()) return true;
    KvUiUser::Close(sheet);
    KvDispatchPendingMessages();
    if (!session_.Main()->Activate(name))
        return Fail(command.config, "the host does not make this configuration active");
    if (!OpenSimplifyPage(sheet, page, command)) return false;
    if (!FindConfigurationItem(page, command.config))
        return Fail(command.config, "the Simplify page's tree does not show this configuration");
    return true;
}

bool KvsimSheet::SetSimplifyOptions(HWND sheet, HWND page, const KvsimCommand& command) {
    if (command.byVolume) {
        if (!Press(page, kOptionVolume, "--by-volume")) return false;
    } else if (const HWND area = KvUiUser::FindControl(page, kOptionArea); KvUiUser::IsUsable(area)) {
        KvUiUser::Click(area);
    }
    if (!command.kinds.empty() || command.allKinds) {
        const HWND combo = Control(page, kFeatureType, "--kinds");
        if (!combo) return false;
        auto* box = static_cast<CComboBox*>(CWnd::FromHandle(combo));
        // Uncheck everything through the all item, then check the chosen kinds; the all
        // item checks whatever kinds the page offers.
        if (box->GetItemData(0) == 0) KvUiUser::ClickDroppedItem(combo, 0);
        if (!command.allKinds) KvUiUser::ClickDroppedItem(combo, 0);
        for (const std::string& kind : command.kinds) {
            static const char* const names[] = {"", "fillet", "chamfer", "hole", "extrusion", "revolution"};
            int position = -1;
            for (int i = 1; i < 6; ++i)
                if (kind == names[i]) position = i;
            const std::wstring text = Text(kKindTexts[position]);
            int index = -1;
            for (int i = 0; i < box->GetCount(); ++i) {
                CString item;
                box->GetLBText(i, item);
                if (std::wstring(static_cast<LPCWSTR>(item)) == text) index = i;
            }
            if (index < 0)
                return Fail(kind,
                            "the Simplify page does not offer this kind (revolutions need --by-volume)");
            if (box->GetItemData(index) == 0) KvUiUser::ClickDroppedItem(combo, index);
        }
        KvUiUser::CloseDropDown(combo);
    }
    if (!command.factor.empty()) {
        const HWND factor = Control(page, kFactor, "--factor");
        if (!factor || !Enter(sheet, factor, command.factor, "the Simplify page does not take this factor"))
            return false;
    }
    if (const HWND mated = KvUiUser::FindControl(page, kKeepMated); KvUiUser::IsUsable(mated))
        KvUiUser::SetCheck(mated, command.keepMated);
    else if (command.keepMated)
        return Fail("--keep-mated", "only an assembly's Simplify page offers it");
    return true;
}

// An existing configuration is chosen in the tree; another name is made a new one.
bool KvsimSheet::ChooseConfiguration(HWND sheet, HWND page, const std::string& config) {
    const HWND check = KvUiUser::FindControl(page, kNewConfiguration);
    if (const HTREEITEM found = FindConfigurationItem(page, config)) {
        if (KvUiUser::IsUsable(check)) KvUiUser::SetCheck(check, false);
        KvUiUser::SelectTreeItem(KvUiUser::FindControl(page, kConfigurations), found);
    } else {
        if (!KvUiUser::IsUsable(check) || !KvUiUser::SetCheck(check, true))
            return Fail("--config", "a new configuration cannot be made here");
        const HWND name = Control(page, kNewConfigurationName, "--config");
        if (!name || !Enter(sheet, name, config, "the Simplify page does not take this configuration name"))
            return false;
    }
    KvDispatchPendingMessages();
    return true;
}

bool KvsimSheet::Apply(HWND sheet, HWND page, const KvsimCommand& command) {
    // An empty list may come of a search the page gave up (it says why in a message):
    // either way the suppression asked for is not made.
    if (ListRows(sheet) == 0) return Fail("--apply", "the search found nothing to apply");
    if (command.config.empty()) {
        // The page's proposed new configuration: an assembly's page offers the choice
        // unchecked, and would suppress in the configurations the components show.
        const HWND check = KvUiUser::FindControl(page, kNewConfiguration);
        if (KvUiUser::IsUsable(check)) KvUiUser::SetCheck(check, true);
        KvDispatchPendingMessages();
    } else if (!ChooseConfiguration(sheet, page, command.config)) {
        return false;
    }
    // A page that refuses the run (a configuration name it does not take, components it
    // cannot switch) says so in a message box and suppresses nothing.
    const int notices = session_.Driver().NoticeCount();
    if (!Press(page, kSuppressAll, "--apply")) return false;
    KvsimProgress::Finish();
    PrintList(sheet);
    if (session_.Driver().NoticeCount() != notices)
        return Fail("--apply", "the Simplify page did not carry out the suppression (its message says why)");
    return RowsShowTheChange(sheet, {}, kStatusSuppressed, "suppress");
}

bool KvsimSheet::Simplify(const KvsimCommand& command) {
    HWND sheet = nullptr, page = nullptr;
    if (!OpenSimplifyPage(sheet, page, command)) return false;
    if (command.apply && !command.config.empty() && !ShowConfigurationInTree(sheet, page, command))
        return false;
    if (!SetSimplifyOptions(sheet, page, command)) return false;
    const HWND run = KvUiUser::FindControl(sheet, kRun);
    if (!KvUiUser::IsUsable(run)) return Fail(command.name, "the sheet's Run button is not enabled");
    KvUiUser::Click(run);
    KvDispatchPendingMessages();
    KvsimProgress::Finish();
    PrintList(sheet);
    return !command.apply || Apply(sheet, page, command);
}
