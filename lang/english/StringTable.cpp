// The English texts of the add-in's frame: menus, commands, entity kinds, help file.
// An id without an entry loads as empty text.
#include "EnglishResources.h"

// An ampersand marks the letter that the menu underlines; the four feature commands use F, M, S
// and P, so they do not clash. Entry 2679 is a file name and not a text to show. The %s in 3066
// takes the component's name and must survive any rewording. Long texts are split into adjacent
// literals that the compiler joins, so the first piece has to end with its own space. The order of
// entries does not matter, since the gathered table is sorted by id.
static const KvEnglishStrings frameStrings({
        {321, L"Finds the features of a chosen type in the active part"},
        {322, L"&Find Features..."},
        {323, L"Changes the parameters of found features"},
        {324, L"Suppresses or unsuppresses found features"},
        {325, L"&Modify Features..."},
        {326, L"&Suppress Features..."},
        {2679, L"QuonixKvHelp.chm"},
        {2851, L"Find/Modify/Suppress/Simplify"},
        {2853, L"&Tools"},
        {2865, L"&Quonix"},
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
        {3027, L"Sim&plify..."},
        {3028, L"Suppresses the small features of the active part or assembly"},
        {3034, L"Simplify Assembly"},
        {3039, L"Creating the simplified configuration..."},
        {3043, L"Removing the candidates that mates depend on..."},
        {3046, L"The run was stopped."},
        {3048, L"Some components are not resolved. They will be resolved in the new configuration so that "
               L"their features can be suppressed. Continue?"},
        {3065, L"Enter a new configuration name without '@' or '/'. A configuration of that name may "
               L"already exist."},
        {3066, L"Searching component %s..."},
        {3067, L"The assembly has never been saved. It must be saved before it is simplified. Save it now?"},
});
