// Everything of the component object model substitute in one include.
#pragma once

#include "com/ComTypes.h"
#include "com/OleAuto.h"
#include "com/ConnectionPoints.h"
#include "com/ComPtr.h"
#include "com/ComObject.h"
#include "com/ConnectionPointImpl.h"
#include "com/DispatchHelpers.h"
#include "com/ActiveObjects.h"
