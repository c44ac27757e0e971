// The add-in's message map: texts under numeric message ids, which report labels and
// enumeration texts are shown with. nrqoxkvMsgMap fills itself from the language
// resource library at start-up; the application object then publishes it for
// GetMessageText.
#pragma once

#include "mfc/kvmfc.h"

#include <unordered_map>

class nrMessageMap {
public:
    nrMessageMap() : texts(10) {}
    virtual ~nrMessageMap() = default;

    // A later text for the same code replaces the earlier one.
    void SetText(int code, const CString& text) { texts[code] = text; }
    // Empty text when the code has none.
    CString GetText(int code) const {
        auto found = texts.find(code);
        return found == texts.end() ? CString() : found->second;
    }

private:
    std::unordered_map<int, CString> texts;
};

class nrqoxkvMsgMap : public nrMessageMap {
public:
    // Registers the add-in's message texts from the language resource library; a
    // string that cannot be loaded leaves its code without text.
    virtual void Fill();
    // Loads string `stringId` and stores it under `code`; false, map unchanged, when the
    // string does not exist.
    bool AddResourceString(int stringId, int code);
};
