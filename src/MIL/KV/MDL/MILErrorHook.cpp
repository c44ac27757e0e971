/*
 * Holds the process-wide callback record and passes failure reports and questions through it.
 * MILReportFailure formats its text and hands it on through ReportToMILErrorHook, ignoring the
 * answer.
 */
#include "MIL/KV/MDL/MILErrorHook.h"

#include <cstdio>
#include <memory>

MILErrorHookRecord MILErrorHook = {nullptr, 0};

void SetMILErrorHook(MILErrorCallback callback, std::uintptr_t context) {
    MILErrorHook.callback = callback;
    MILErrorHook.context = context;
}

std::uintptr_t GetMILErrorHookContext() {
    return MILErrorHook.context;
}

unsigned char ReportToMILErrorHook(std::int32_t kind, std::intptr_t argument) {
    if (!MILErrorHook.callback) return 1;
    return MILErrorHook.callback(kind, argument);
}

void MILReportFailure(const char* message, const char* file, int line) {
    constexpr size_t kReportSize = 2000;
    std::unique_ptr<char[]> text(new char[kReportSize]);
    // A longer text is cut to 1999 characters plus the terminator; the buffer is freed on return.
    std::snprintf(text.get(), kReportSize, "MIL : %s\n\t[ File <%s>  Line <%d> ]\n", message, file, line);
    ReportToMILErrorHook(MIL_HOOK_REPORT, reinterpret_cast<std::intptr_t>(text.get()));
}
