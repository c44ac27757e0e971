// Works the add-in's command sheet like a user: opens it through a command export,
// chooses the page, category and feature type, enters conditions and replacement
// values in the feature dialogs, presses the pages' buttons and reads the found-feature
// list. Every step goes through the windows (mfc/KvUiUser.h).
#pragma once

#include <string>
#include <vector>

#include "KvsimArgs.h"
#include "KvsimTables.h"
#include "mfc/WindowTypes.h"

class KvsimSession;

class KvsimSheet {
public:
    explicit KvsimSheet(KvsimSession& session) : session_(session) {}
    bool Find(const KvsimCommand& command);
    bool Modify(const KvsimCommand& command);
    bool Suppress(const KvsimCommand& command, bool suppress);
    bool Simplify(const KvsimCommand& command);

private:
    std::wstring Text(unsigned id) const;
    // False with the error line for a command the main document's sheet does not offer.
    bool PartOnly(const KvsimCommand& command) const;
    void NotePassedOver(const std::string& type) const;
    bool Fail(const std::string& what, const std::string& reason) const;
    // The sheet, opened through the export when there is none; a finished search is
    // refreshed away so that Run is enabled.
    HWND Open(const char* exportName);
    HWND ActivePage(HWND sheet) const;
    HWND Control(HWND page, int id, const std::string& what) const;
    bool ShowPage(HWND sheet, int index);
    bool ChooseType(HWND sheet, const std::string& type);
    int PageOf(HWND sheet, const std::string& command) const;
    bool EnterConditions(HWND page, const KvsimCommand& command);
    void Pick(HWND dialog, const KvsimParamEntry& param, int index) const;
    bool Press(HWND page, int id, const std::string& what);
    bool Enter(HWND sheet, HWND edit, const std::string& value, const std::string& refusal);
    bool SelectRows(HWND sheet, const std::vector<std::string>& names);
    std::vector<std::string> RowsOfType(HWND sheet, const std::string& type) const;
    bool TargetsOfType(HWND sheet, const KvsimCommand& command, std::vector<std::string>& targets, bool& none) const;
    bool Search(HWND sheet, const KvsimCommand& command);
    void PrintList(HWND sheet) const;
    int ListRows(HWND sheet) const;
    // After a command that changes its target rows (the rows named, or all): false,
    // with an error line for each, when a target's status is not the text done.
    bool RowsShowTheChange(HWND sheet, const std::vector<std::string>& only, unsigned done, const char* change) const;
    bool OpenSimplifyPage(HWND& sheet, HWND& page, const KvsimCommand& command);
    HTREEITEM FindConfigurationItem(HWND page, const std::string& name) const;
    bool ShowConfigurationInTree(HWND& sheet, HWND& page, const KvsimCommand& command);
    bool SetSimplifyOptions(HWND sheet, HWND page, const KvsimCommand& command);
    bool ChooseConfiguration(HWND sheet, HWND page, const std::string& config);
    bool Apply(HWND sheet, HWND page, const KvsimCommand& command);

    KvsimSession& session_;
};
