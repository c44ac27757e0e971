/*
 * Holds two constant string tables: the ordered dimension labels of each hole type, and the groups
 * of labels that name one dimension in different wordings. Nothing runs here; a reader takes a row
 * by hole type code, splits it at the commas, and can pair labels of differently worded types
 * through the groups. The header supplies the array sizes and also the linkage: a const object at
 * namespace scope stays private to its source file unless an earlier extern declaration says
 * otherwise, so without those declarations other source files could not link to the tables.
 */
#include "adapters/HoleTypeTable.h"

// The index of a row equals the two-digit code at its start, so rows must stay in code order. More
// rows than kHoleTypeCount do not compile, while fewer leave null pointers at the end. Row 2
// splits into "02", "Diameter", "Depth", "C-Bore Diameter" and "C-Bore Depth", so the code is
// piece 0 and the first label piece 1. Label order varies by type: row 3 names the C-Sink angle
// before the diameter, row 8 the diameter first. Different codes can carry the same labels, as 24
// and 43 do, so labels alone do not identify a type.
const wchar_t* const HoleTypeTable[kHoleTypeCount] = {
    L"00,Diameter,Depth,",
    L"01,Minor Diameter,Depth,Major Diameter,",
    L"02,Diameter,Depth,C-Bore Diameter,C-Bore Depth,",
    L"03,Diameter,Depth,C-Sink Angle,C-Sink Diameter,",
    L"04,Diameter,Depth,C-Drill Diameter,C-Drill Depth,C-Drill Angle,",
    L"05,Diameter,Depth,Drill Angle,",
    L"06,Minor Diameter,Depth,Major Diameter,Drill Angle,",
    L"07,Diameter,Depth,C-Bore Diameter,C-Bore Depth,Drill Angle,",
    L"08,Diameter,Depth,C-Sink Diameter,C-Sink Angle,Drill Angle,",
    L"09,Diameter,Depth,C-Drill Diameter,C-Drill Depth,Drill Angle,C-Drill Angle,",
    L"10,Hole Dia.,Hole Depth,C'Bore Dia.,C'Bore Depth,Drill Angle,Head Clearance,",
    L"11,Hole Dia.,Hole Depth,C'Bore Dia.,C'Bore Depth,Mid C'Sink Dia.,Mid C'Sink Angle,Drill Angle,Head "
    L"Clearance,",
    L"12,Hole Dia.,Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Drill Angle,Head "
    L"Clearance,",
    L"13,Hole Dia.,Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Mid C'Sink Dia.,Mid "
    L"C'Sink Angle,Drill Angle,Head Clearance,",
    L"14,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Head Clearance,",
    L"15,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Far C'Sink Dia.,Far C'Sink Angle,Head "
    L"Clearance,",
    L"16,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Mid C'Sink Dia.,Mid C'Sink Angle,Head "
    L"Clearance,",
    L"17,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Mid C'Sink Dia.,Mid C'Sink Angle,Far C'Sink "
    L"Dia.,Far C'Sink Angle,Head Clearance,",
    L"18,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Head "
    L"Clearance,",
    L"19,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Far C'Sink "
    L"Dia.,Far C'Sink Angle,Head Clearance,",
    L"20,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Mid C'Sink "
    L"Dia.,Mid C'Sink Angle,Head Clearance,",
    L"21,Thru Hole Dia.,Thru Hole Depth,C'Bore Dia.,C'Bore Depth,Near C'Sink Dia.,Near C'Sink Angle,Mid C'Sink "
    L"Dia.,Mid C'Sink Angle,Far C'Sink Dia.,Far C'Sink Angle,Head Clearance,",
    L"22,Hole Dia.,Hole Depth,Drill Angle,",
    L"23,Hole Dia.,Hole Depth,Near C'Sink Dia.,Near C'Sink Angle,Drill Angle,",
    L"24,Hole Dia.,Hole Depth,C'Sink Dia.,C'Sink Angle,Drill Angle,Head Clearance,",
    L"25,Thru Hole Dia.,Thru Hole Depth,",
    L"26,Thru Hole Dia.,Thru Hole Depth,Far C'Sink Dia.,Far C'Sink Angle,",
    L"27,Thru Hole Dia.,Thru Hole Depth,Near C'Sink Dia.,Near C'Sink Angle,",
    L"28,Thru Hole Dia.,Thru Hole Depth,Near C'Sink Dia.,Near C'Sink Angle,Far C'Sink Dia.,Far C'Sink Angle,",
    L"29,Thru Hole Dia.,Thru Hole Depth,C'Sink Dia.,C'Sink Angle,Head Clearance,",
    L"30,Thru Hole Dia.,Thru Hole Depth,C'Sink Dia.,C'Sink Angle,Far C'Sink Dia.,Far C'Sink Angle,Head "
    L"Clearance,",
    L"31,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Depth,Drill Angle,",
    L"32,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink Angle,Drill "
    L"Angle,",
    L"33,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,",
    L"34,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Far C'Sink Dia.,Far C'Sink Angle,",
    L"35,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink Angle,",
    L"36,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink "
    L"Angle,Far C'Sink Dia.,Far C'Sink Angle,",
    L"37,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,Drill Angle,",
    L"38,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,C'Sink Dia.,C'Sink Angle,Drill "
    L"Angle,",
    L"39,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,",
    L"40,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,Far C'Sink Dia.,Far "
    L"C'Sink Angle,",
    L"41,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,Near C'Sink Dia.,Near "
    L"C'Sink Angle,",
    L"42,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Angle,Thread Depth,Near C'Sink Dia.,Near "
    L"C'Sink Angle,Far C'Sink Dia.,Far C'Sink Angle,",
    L"43,Hole Dia.,Hole Depth,C'Sink Dia.,C'Sink Angle,Drill Angle,Head Clearance,",
    L"44,Thru Hole Dia.,Thru Hole Depth,C'Sink Dia.,C'Sink Angle,Head Clearance,",
    L"45,Thru Hole Dia.,Thru Hole Depth,C'Sink Dia.,C'Sink Angle,Far C'Sink Dia.,Far C'Sink Angle,Head "
    L"Clearance,",
    L"46,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Depth,Drill Angle,",
    L"47,Tap Drill Dia.,Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink Angle,Drill "
    L"Angle,",
    L"48,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth",
    L"49,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink Angle,",
    L"50,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Far C'Sink Dia.,Far C'Sink Angle,",
    L"51,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink "
    L"Angle,Far C'Sink Dia.,Far C'Sink Angle,",
    L"52,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth",
    L"53,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink Angle,",
    L"54,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Far C'Sink Dia.,Far C'Sink Angle,",
    L"55,Thru Tap Drill Dia.,Thru Tap Drill Depth,Thread Dia.,Thread Depth,Near C'Sink Dia.,Near C'Sink "
    L"Angle,Far C'Sink Dia.,Far C'Sink Angle,",
};

// Group 0 holds the diameters and group 1 the depths, with the wordings in the same order in both,
// so entry k of one belongs with entry k of the other. These rows have no code in front, so piece
// 0 is already a label. "Hole Dia." of type 10 and "Thru Hole Dia." of type 25 both fall in group
// 0 and therefore name the same dimension. Labels such as "Minor Diameter", "Thread Dia." and
// "C'Bore Dia." are in neither group and have no other wording here. The spellings are those of
// the type rows; a label reworded there needs the same change here.
const wchar_t* const HoleLabelSynonyms[kHoleLabelSynonymGroups] = {
    L"Diameter,Hole Dia.,Thru Hole Dia.,Tap Drill Dia.,Thru Tap Drill Dia.",
    L"Depth,Hole Depth,Thru Hole Depth,Tap Drill Depth,Thru Tap Drill Depth",
};
