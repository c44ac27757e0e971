// Basics every class of the class-library substitute shares: list positions and the
// assertion macros. ASSERT stops a debug build at a broken contract; release builds
// carry on, so every caller of ASSERT also handles the bad case safely.
#pragma once

#include "com/ComTypes.h"
#include <cassert>

// A position in a list or map: opaque to the caller, null past the end.
struct KvPosition__;
typedef KvPosition__* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#ifdef NDEBUG
#define VERIFY(f) ((void)(f))
#else
#define VERIFY(f) assert(f)
#endif
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif
