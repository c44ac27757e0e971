// Every interface of the host's automation in one include.
#pragma once

#include "host/HostCommon.h"
#include "host/HostApp.h"
#include "host/HostDocs.h"
#include "host/HostDocCommands.h"
#include "host/HostFeatures.h"
#include "host/HostAssembly.h"
#include "host/HostSketch.h"
#include "host/HostEvents.h"
#include "host/HostFrame.h"
#include "host/EntityIdentity.h"
