// The modelling layer's one error hook. Host-level operations report failures to it
// as text; while no callback is installed every report is formatted and dropped.
//
// Kinds: 0 a failure report (the argument is the report text, valid only during the
// call), 2 a yes/no question about a face (the argument is the asking MDLFace).
#pragma once

#include <cstdint>

enum : std::int32_t {
    MIL_HOOK_REPORT = 0,
    MIL_HOOK_FACE_QUESTION = 2,
};

typedef unsigned char (*MILErrorCallback)(std::int32_t kind, std::intptr_t argument);

struct MILErrorHookRecord {
    MILErrorCallback callback;
    std::uintptr_t context; // kept for the callback; the layer never reads it
};

// Empty from static initialisation on.
extern MILErrorHookRecord MILErrorHook;

// Installs callback and context together; a null callback uninstalls.
void SetMILErrorHook(MILErrorCallback callback, std::uintptr_t context);
std::uintptr_t GetMILErrorHookContext();
// The callback's answer, or 1 while none is installed.
unsigned char ReportToMILErrorHook(std::int32_t kind, std::intptr_t argument);

// Formats "MIL : <message>" with the reporting file and line and hands it to the hook.
void MILReportFailure(const char* message, const char* file, int line);

inline constexpr char MILNullEntityMessage[] = "Accessing Null Entity";
