// The commands of a run, each carried out through the add-in's exports and windows.
#pragma once

#include "KvsimArgs.h"

class KvsimSession;

// False (with the error line written) when the command could not be carried out.
bool RunKvsimCommand(KvsimSession& session, const KvsimCommand& command);
