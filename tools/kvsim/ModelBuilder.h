// The model description put into the simulated host through its fixture builders,
// and the host's documents read back into a description for --save.
#pragma once

#include "ModelFile.h"
#include "hostsim/HsFixture.h"

// Registers every document of the model as a file of the host (parts regenerate
// from their features when the host opens or loads them).
void RegisterModel(HsFixture& fx, const ModelDescription& model);
// The model as the host now has it: configurations and the active one, feature values
// and suppression of every loaded document, and each component's states in every
// configuration of its assembly (those sub-assemblies brought in too); documents the
// host has not loaded stay as described.
ModelDescription CaptureModel(HsApplication& app, const ModelDescription& model);
