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
constexpr int kSuppressSelected = 1030, kSuppressAll = 1031, kUnsuppressSelected = 1032, kUnsuppressAll = 1033;
constexpr int kFactor = 654, kOptionArea = 684, kOptionVolume = 686, kKeepMated = 658;
constexpr int kNewConfiguration = 182, kNewConfigurationName = 159, kConfigurations = 721;
constexpr unsigned kPartSheetTitle = 2851, kAssemblySheetTitle = 3034;
// Kind texts of the Simplify page's combo (position 0 is the all item).
constexpr unsigned kKindTexts[] = {2812, 2995, 2996, 2997, 2998, 3060};

std::wstring Wide(const std::string& text) {
    return KvUtf8ToWide(text.data(), text.size());
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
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
    if (!KvUiUser::TypeText(edit, Wide(value).c_str())) return Fail(value, "the edit does not take text");
    KvUiUser::Focus(KvUiUser::FindControl(sheet, kRun));
    KvDispatchPendingMessages();
    if (session_.Driver().MessageCount() != messages) return Fail(value, refusal);
    return true;
}

bool KvsimSheet::ChooseType(HWND page, const std::string& type) {
    const KvsimTypeEntry* entry = FindKvsimType(type);
    const HWND category = Control(page, kCategory, type);
    if (!entry || !category) return false;
    if (!KvUiUser::SelectComboItem(category, entry->category)) return Fail(type, "the category cannot be chosen");
    const HWND types = Control(page, kFeatureType, type);
    if (!types) return false;
    if (!KvUiUser::SelectComboText(types, Text(entry->text).c_str()))
        return Fail(type, "the sheet does not offer this type here");
    return true;
}

bool KvsimSheet::EnterConditions(HWND page, const KvsimCommand& command) {
    // Without conditions the dialog is still confirmed, set to find every feature of the
    // type (any kind, values above zero), so earlier criteria of the list do not stay.
    std::vector<KvsimCondition> conditions = command.conditions;
    const bool any = conditions.empty();
    if (any)
        for (const KvsimParamEntry* p : KvsimParams(command.type)) conditions.push_back({p->param, ">", "0"});
    bool worked = true;
    std::string fault;
    session_.Driver().Expect([&](HWND dialog) {
        const int messages = session_.Driver().MessageCount();
        for (const KvsimCondition& c : conditions) {
            const KvsimParamEntry* p = FindKvsimParam(command.type, c.param);
            Pick(dialog, *p, p->pickIndex);
            const HWND edit = KvUiUser::FindControl(dialog, p->edit);
            if (!KvUiUser::TypeText(edit, Wide(c.value).c_str())) {
                worked = false;
                fault = c.param;
                break;
            }
            const HWND button = KvUiUser::FindControl(dialog, p->compare);
            const std::wstring wanted = Text(KvsimCompareText(c.op));
            for (int clicks = 0; clicks < 3 && WindowText(button) != wanted; ++clicks) KvUiUser::Click(button);
            if (WindowText(button) != wanted) {
                worked = false;
                fault = c.op;
                break;
            }
        }
        if (any)
            for (const KvsimParamEntry* p : KvsimParams(command.type)) Pick(dialog, *p, 0);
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
    if (!worked) return Fail(fault, "the find dialog does not take this condition");
    return true;
}

void KvsimSheet::Pick(HWND dialog, const KvsimParamEntry& p, int index) const {
    if (p.pick == KvsimPick::Combo) {
        KvUiUser::SelectComboItem(KvUiUser::FindControl(dialog, p.pickControl), index);
    } else if (p.pick == KvsimPick::Tree) {
        auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(dialog, p.pickControl)));
        HTREEITEM item = tree ? tree->GetRootItem() : nullptr;
        for (int i = 0; item && i < index; ++i) item = tree->GetNextSiblingItem(item);
        if (item) KvUiUser::SelectTreeItem(tree->GetSafeHwnd(), item);
    }
}

bool KvsimSheet::Search(HWND sheet, HWND page, const KvsimCommand& command) {
    if (!ChooseType(page, command.type)) return false;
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
        if (feature->Status() != 0 && feature->TypeName() == Wide(type)) ++failed;
    if (failed == 0) return;
    session_.Err() << "kvsim: note: " << type << ": " << failed
                   << (failed == 1 ? " feature the host reports in error was" : " features the host reports in error were")
                   << " passed over (tree shows the status)\n";
}

bool KvsimSheet::ShowPage(HWND sheet, int index) {
    if (!KvUiUser::SelectTab(sheet, index)) return Fail("sheet", "the page cannot be chosen");
    KvDispatchPendingMessages();
    return true;
}

int KvsimSheet::ListRows(HWND sheet) const {
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(sheet, kList)));
    return list ? list->GetItemCount() : 0;
}

void KvsimSheet::PrintList(HWND sheet) const {
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(sheet, kList)));
    if (!list) return;
    std::ostream& out = session_.Out();
    const int columns = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 0;
    for (int c = 0; c < columns; ++c) {
        wchar_t buffer[256] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = buffer;
        column.cchTextMax = 256;
        list->GetColumn(c, &column);
        out << (c ? "\t" : "") << KvsimCell(buffer);
    }
    out << "\n";
    for (int row = 0; row < list->GetItemCount(); ++row) {
        for (int c = 0; c < columns; ++c) {
            const CString text = list->GetItemText(row, c);
            out << (c ? "\t" : "") << KvsimCell(std::wstring(static_cast<LPCWSTR>(text)));
        }
        out << "\n";
    }
    out << std::flush;
}

bool KvsimSheet::SelectRows(HWND sheet, const std::vector<std::string>& names) {
    const HWND hwnd = KvUiUser::FindControl(sheet, kList);
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(hwnd));
    if (!list) return Fail("--only", "there is no found-feature list");
    std::vector<std::string> wanted = names;
    if (wanted.empty())
        for (int row = 0; row < list->GetItemCount(); ++row)
            wanted.push_back(KvWideToUtf8(static_cast<LPCWSTR>(list->GetItemText(row, 0))));
    bool first = true;
    for (const std::string& name : wanted) {
        int found = -1;
        for (int row = 0; row < list->GetItemCount() && found < 0; ++row) {
            const CString text = list->GetItemText(row, 0);
            if (SameName(std::wstring(static_cast<LPCWSTR>(text)), Wide(name))) found = row;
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
    return Fail(command.name, "an assembly's command sheet offers only the Simplify page (the simplify command)");
}

bool KvsimSheet::Find(const KvsimCommand& command) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("FindFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    if (!ShowPage(sheet, 0)) return false;
    if (!Search(sheet, ActivePage(sheet), command)) return false;
    PrintList(sheet);
    NotePassedOver(command.type);
    return true;
}

bool KvsimSheet::Modify(const KvsimCommand& command) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("ReplaceFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    if (!ShowPage(sheet, 1)) return false;
    HWND page = ActivePage(sheet);
    if (!Search(sheet, page, command)) return false;
    // The replacement values are offered for selected rows: the named ones, or every row
    // for a modify of all.
    if (!SelectRows(sheet, command.only)) return false;
    page = ActivePage(sheet);
    bool worked = true;
    std::string fault;
    session_.Driver().Expect([&](HWND dialog) {
        const int messages = session_.Driver().MessageCount();
        for (const auto& [param, value] : command.sets) {
            const KvsimParamEntry* p = FindKvsimParam(command.type, param);
            if (!KvUiUser::TypeText(KvUiUser::FindControl(dialog, p->edit), Wide(value).c_str())) {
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
    return true;
}

bool KvsimSheet::Suppress(const KvsimCommand& command, bool suppress) {
    if (!PartOnly(command)) return false;
    const HWND sheet = Open("SuppressFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    // The Modify page is left out for types that cannot be modified; the Suppress page
    // is the one before the last either way.
    auto* propertySheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    const int pages = propertySheet ? propertySheet->GetPageCount() : 4;
    if (!ShowPage(sheet, pages - 2)) return false;
    HWND page = ActivePage(sheet);
    if (!Search(sheet, page, command)) return false;
    if (!command.only.empty() && !SelectRows(sheet, command.only)) return false;
    page = ActivePage(sheet);
    const bool all = command.only.empty();
    const int button = suppress ? (all ? kSuppressAll : kSuppressSelected) : (all ? kUnsuppressAll : kUnsuppressSelected);
    const HWND control = KvUiUser::FindControl(page, button);
    // Nothing to change (every row already as wanted) leaves the button disabled.
    if (KvUiUser::IsUsable(control)) {
        KvUiUser::Click(control);
        KvDispatchPendingMessages();
    }
    KvsimProgress::Finish();
    PrintList(sheet);
    NotePassedOver(command.type);
    return true;
}

bool KvsimSheet::Simplify(const KvsimCommand& command) {
    const HWND sheet = Open("SimplifyFeatures");
    if (!sheet) return Fail(command.name, "the command sheet did not open");
    auto* propertySheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    const int pages = propertySheet ? propertySheet->GetPageCount() : 1;
    if (!ShowPage(sheet, pages - 1)) return false;
    const HWND page = ActivePage(sheet);
    if (!page) return Fail(command.name, "the Simplify page is not there");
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
            if (index < 0) return Fail(kind, "the Simplify page does not offer this kind (revolutions need --by-volume)");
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
    const HWND run = KvUiUser::FindControl(sheet, kRun);
    if (!KvUiUser::IsUsable(run)) return Fail(command.name, "the sheet's Run button is not enabled");
    KvUiUser::Click(run);
    KvDispatchPendingMessages();
    KvsimProgress::Finish();
    PrintList(sheet);
    if (!command.apply) return true;
    // An empty list may come of a search the page gave up (it says why in a message):
    // either way the suppression asked for is not made.
    if (ListRows(sheet) == 0) return Fail("--apply", "the search found nothing to apply");

    if (command.config.empty()) {
        // The page's proposed new configuration: an assembly's page offers the choice
        // unchecked, and would suppress in the configurations the components show.
        const HWND check = KvUiUser::FindControl(page, kNewConfiguration);
        if (KvUiUser::IsUsable(check)) KvUiUser::SetCheck(check, true);
        KvDispatchPendingMessages();
    } else {
        // An existing configuration is chosen in the tree; another name is made a new one.
        auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(KvUiUser::FindControl(page, kConfigurations)));
        HTREEITEM found = nullptr;
        std::vector<HTREEITEM> pending;
        if (tree && tree->GetRootItem()) pending.push_back(tree->GetRootItem());
        while (!pending.empty() && !found) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            if (SameName(std::wstring(static_cast<LPCWSTR>(tree->GetItemText(item))), Wide(command.config))) found = item;
            for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
                pending.push_back(child);
            if (HTREEITEM next = tree->GetNextSiblingItem(item)) pending.push_back(next);
        }
        const HWND check = KvUiUser::FindControl(page, kNewConfiguration);
        if (found) {
            if (KvUiUser::IsUsable(check)) KvUiUser::SetCheck(check, false);
            KvUiUser::SelectTreeItem(tree->GetSafeHwnd(), found);
        } else {
            if (!KvUiUser::IsUsable(check) || !KvUiUser::SetCheck(check, true))
                return Fail("--config", "a new configuration cannot be made here");
            const HWND name = Control(page, kNewConfigurationName, "--config");
            if (!name || !Enter(sheet, name, command.config, "the Simplify page does not take this configuration name"))
                return false;
        }
        KvDispatchPendingMessages();
    }
    if (!Press(page, kSuppressAll, "--apply")) return false;
    KvsimProgress::Finish();
    PrintList(sheet);
    return true;
}
