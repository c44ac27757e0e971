// The hole-wizard dimension table: per hole type code 0 to 55 one row naming the
// type's dimension labels in order ("10,Hole Dia.,Hole Depth,..."), and two groups
// of labels that stand for the same dimension across the kinds (diameters, depths).
// Constant data; rows are split at "," with empty pieces dropped.
#pragma once

enum { kHoleTypeCount = 56, kHoleLabelSynonymGroups = 2 };

extern const wchar_t* const HoleTypeTable[kHoleTypeCount];
extern const wchar_t* const HoleLabelSynonyms[kHoleLabelSynonymGroups];
