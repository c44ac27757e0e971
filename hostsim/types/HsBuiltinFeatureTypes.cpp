// The host's own feature types, one declaring function per file of this folder.
#include "hostsim/HsFeatureData.h"

// Gathers the declaring functions behind one call; a new one needs both a prototype here and a
// call below, or its types stay undeclared by it.
void HsDeclareFilletTypes();
void HsDeclareHoleTypes();
void HsDeclareChamferTypes();
void HsDeclareExtrudeTypes();
void HsDeclareDraftTypes();
void HsDeclarePatternTypes();
void HsDeclareShellScaleTypes();
void HsDeclareLoftSweepTypes();
void HsDeclareBreakCornerTypes();
void HsDeclarePlainFeatureTypes();

// One call may declare several types: HsDeclareChamferTypes adds "Chamfer" and "Dome",
// HsDeclareDraftTypes "Draft" and "Rib".
void HsDeclareBuiltinFeatureTypes() {
    HsDeclarePlainFeatureTypes();
    HsDeclareFilletTypes();
    HsDeclareHoleTypes();
    HsDeclareChamferTypes();
    HsDeclareExtrudeTypes();
    HsDeclareDraftTypes();
    HsDeclarePatternTypes();
    HsDeclareShellScaleTypes();
    HsDeclareLoftSweepTypes();
    HsDeclareBreakCornerTypes();
}
