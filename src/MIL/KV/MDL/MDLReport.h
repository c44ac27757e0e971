// Failure reporting shared by the handle sources. Each source defines kMdlSourceFile,
// the path its reports name, before including this header.
#pragma once

#include "MIL/KV/MDL/MILErrorHook.h"
#include "MIL/KV/MDL/MILResult.h"

template <class T>
MILResult<T>& MDLFail(MILResult<T>& result, std::uint32_t code, const char* message, const char* file,
                      int line) {
    MILReportFailure(message, file, line);
    result.SetCode(code);
    return result;
}

// Reports and sets the code; evaluates to the record.
#define MDL_FAIL(result, message) MDLFail(result, MIL_RESULT_HOST_FAILED, message, kMdlSourceFile, __LINE__)
#define MDL_NULL(result)                                                                                     \
    MDLFail(result, MIL_RESULT_NULL_ENTITY, MILNullEntityMessage, kMdlSourceFile, __LINE__)

// Asks the host for one interface pointer through call(&raw) and hands it back in a
// handle record: code 2 on a null handle, code 1 with message when the call fails,
// and an empty handle with code 0 when the call succeeds without a pointer. The host's
// own reference is released once the handle holds its own.
template <class Handle, class Raw, class Call>
MILResult<Handle> MDLFetch(bool nullHandle, Call call, const char* message, const char* file, int line) {
    MILResult<Handle> result;
    if (nullHandle) return MDLFail(result, MIL_RESULT_NULL_ENTITY, MILNullEntityMessage, file, line);
    Raw* raw = nullptr;
    if (call(&raw) != S_OK) return MDLFail(result, MIL_RESULT_HOST_FAILED, message, file, line);
    result.SetValue(Handle(raw));
    if (raw) raw->Release();
    return result;
}
#define MDL_FETCH(Handle, Raw, call, message)                                                                \
    MDLFetch<Handle, Raw>(                                                                                   \
        !Get(), [&](Raw** out) { return call; }, message, kMdlSourceFile, __LINE__)

// Asks the host for one value through call(&value): code 2 on a null handle, code 1
// with message when the call fails, else the value as convert makes it.
template <class T, class Raw, class Call, class Convert>
MILResult<T> MDLScalar(bool nullHandle, Call call, Convert convert, const char* message, const char* file,
                       int line) {
    MILResult<T> result;
    if (nullHandle) return MDLFail(result, MIL_RESULT_NULL_ENTITY, MILNullEntityMessage, file, line);
    Raw value{};
    if (call(&value) != S_OK) return MDLFail(result, MIL_RESULT_HOST_FAILED, message, file, line);
    result.SetValue(convert(value));
    return result;
}
#define MDL_SCALAR(T, Raw, call, message)                                                                    \
    MDLScalar<T, Raw>(                                                                                       \
        !Get(), [&](Raw* out) { return call; }, [](Raw v) { return static_cast<T>(v); }, message,            \
        kMdlSourceFile, __LINE__)
// A 16-bit yes/no answer; yes is what the predicate makes of it.
#define MDL_ANSWER(call, yes, message)                                                                       \
    MDLScalar<bool, VARIANT_BOOL>(                                                                           \
        !Get(), [&](VARIANT_BOOL* out) { return call; }, yes, message, kMdlSourceFile, __LINE__)
