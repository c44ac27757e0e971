// The English string table: {id, text}, in id order. An id without an entry loads
// as empty text.
#include "EnglishResources.h"

const std::vector<KvResourceString>& EnglishStrings() {
    static const std::vector<KvResourceString> strings = {
        {2679, L"QuonixKvHelp.chm"},
        {2871, L"Face"},
        {2872, L"Plane"},
        {2886, L"Edge"},
        {2887, L"Axis"},
        {2898, L"Vertex"},
        {2899, L"Centroid"},
        {2982, L"Features only"},
        {2983, L"Faces only"},
        {2984, L"Features and faces"},
        {2985, L"Bodies"},
        {2989, L"Temporary axis"},
        {2990, L"Sketch segment"},
    };
    return strings;
}
