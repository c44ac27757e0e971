// The host's own feature types, one declaring function per file of this folder.
#include "hostsim/HsFeatureData.h"

void HsDeclareFilletTypes();
void HsDeclareHoleTypes();
void HsDeclareShellScaleTypes();
void HsDeclareLoftSweepTypes();
void HsDeclareBreakCornerTypes();

void HsDeclareBuiltinFeatureTypes() {
    HsDeclareFilletTypes();
    HsDeclareHoleTypes();
    HsDeclareShellScaleTypes();
    HsDeclareLoftSweepTypes();
    HsDeclareBreakCornerTypes();
}
