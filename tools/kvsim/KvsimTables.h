// What kvsim needs to know of the sheet and the feature dialogs to work them like a
// user: the category and type text of each host feature type, and for each parameter
// the dialog's edit, compare button and the choice that makes the edit usable.
#pragma once

#include <string>
#include <vector>

struct KvsimTypeEntry {
    const char* hostType;
    int category;   // index in the sheet's category combo
    unsigned text;  // string id of the type's text in the feature-type combo
    // The find dialog's thin check box (0: the dialog has none) and its state for the type.
    int thinCheck = 0;
    bool thin = false;
    // The other host type whose features the entry's list holds too (null: none).
    const char* sharedWith = nullptr;
    // The page of the type's find sheet that a search works (-1: a plain dialog).
    int findPage = -1;
};

// Null for a type the sheet does not list; the name in any case.
const KvsimTypeEntry* FindKvsimType(const std::string& hostType);

enum class KvsimPick { None, Combo, Tree };

struct KvsimParamEntry {
    const char* hostType;
    const char* param;
    int edit;    // the value's edit in the find and the modify dialog
    int compare; // its compare button in the find dialog
    // Find dialog only: a choice made first, so that the edit takes part (a kind or an
    // end condition); the list entry is counted from the first.
    KvsimPick pick;
    int pickControl;
    int pickIndex;
};

// Null for a parameter kvsim does not know for the type.
const KvsimParamEntry* FindKvsimParam(const std::string& hostType, const std::string& param);
// A criterion entered in a find dialog: the feature's value OP VALUE.
struct KvsimCriterion {
    const KvsimParamEntry* param;
    std::string op;
    std::string value;
};
// What a search without conditions enters so that its dialog finds every feature of
// the type: each parameter above zero (a value a sound feature may have at zero below
// the most its edit takes), with any kind or end condition chosen after.
std::vector<KvsimCriterion> KvsimAnyCriteria(const std::string& hostType);
// The known parameters of a type, for messages ("radius, ..."); "" when none.
std::string KvsimParamNames(const std::string& hostType);

// The caption of the find dialogs' compare mode for the feature's value OP VALUE: the dialog
// reads the entered value against the feature's ("less than" finds the larger features).
unsigned KvsimCompareText(const std::string& op);
