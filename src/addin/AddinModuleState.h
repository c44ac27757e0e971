// The add-in module's hooks into the class library: its module state (none: the add-in
// runs in the host's), and its extension-library record, which lives from load to unload.
#pragma once

#include "mfc/kvmfc.h"

AFX_MODULE_STATE* GetAddinModuleState();
AFX_EXTENSION_MODULE& GetAddinExtensionModule();
