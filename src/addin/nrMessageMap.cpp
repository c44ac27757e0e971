#include "addin/nrMessageMap.h"

#include "addin/nrResourceGuard.h"

bool nrqoxkvMsgMap::AddResourceString(int stringId, int code) {
    CString text;
    if (!text.LoadString(static_cast<UINT>(stringId))) return false;
    SetText(code, text);
    return true;
}

void nrqoxkvMsgMap::Fill() {
    nrResourceGuard guard;
    // String id -> message id. Message 197 is registered twice; the later text (2983)
    // is the one that stays.
    static const int kPairs[][2] = {
        {2871, 197}, {2872, 198}, {2886, 199}, {2887, 200}, {2898, 201}, {2899, 202},
        {2989, 721}, {2990, 867}, {2982, 716}, {2983, 197}, {2984, 718}, {2985, 717},
    };
    for (const auto& pair : kPairs)
        AddResourceString(pair[0], pair[1]);
}
