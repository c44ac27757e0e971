// Message texts that name their id: ids 0 to 1199 read "M<id>", so a test sees which
// message was asked for. A test can give some ids a text of its own (a format, say).
// Published as the add-in's message map for the life of the object.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "addin/nrMessageMap.h"
#include "addin/nrqoxApp.h"

class IdMessageTexts {
public:
    explicit IdMessageTexts(std::initializer_list<std::pair<int, const wchar_t*>> texts = {}) {
        for (int id = 0; id < 1200; ++id)
            map_.SetText(id, CString(L"M") + CString(std::to_wstring(id).c_str()));
        for (const auto& text : texts)
            map_.SetText(text.first, text.second);
        nrqoxApp::PublishMessageMap(&map_);
    }
    ~IdMessageTexts() { nrqoxApp::PublishMessageMap(nullptr); }
    IdMessageTexts(const IdMessageTexts&) = delete;
    IdMessageTexts& operator=(const IdMessageTexts&) = delete;

private:
    nrMessageMap map_;
};
