// The file behind the current user's registry (the Reg* calls of kvwin.h).
//
// One file per user: $KV_REGISTRY_FILE, else $XDG_CONFIG_HOME/kvaddin/registry.kvreg
// (~/.config when XDG_CONFIG_HOME is not set). Every call reads the file; every change
// rewrites it through a temporary file in the same folder that is flushed to disk and
// renamed over the old one, so the file is always either the old or the new store.
// A file that cannot be parsed is renamed aside (".corrupt-<time>"), never deleted; a
// warning goes to standard error and the store starts empty. A file that exists but
// cannot be read fails every call and is never overwritten.
//
// Format (text, one record a line, names percent-encoded UTF-8, data in hex):
//     KVREGISTRY 1
//     K =Software\Korvane
//     V =Name 4 x2a000000
//     END <keys> <values>
#pragma once

#include <string>

// The store file the next call uses.
std::string KvRegistryFilePath();

// For tests of the atomic write: the next save writes only `bytes` bytes of the new
// store and then fails as a full disk would. A negative count turns it off.
void KvRegistrySimulateWriteFailure(long bytes);
