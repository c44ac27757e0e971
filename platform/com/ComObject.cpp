/*
 * Keeps one atomic count of living COM objects, raised and lowered by KvComObject's constructor
 * and destructor.
 */
#include "com/ComObject.h"

namespace {
std::atomic<long> g_liveObjects{0};
}

namespace kvcom_detail {
void ComObjectCreated() {
    ++g_liveObjects;
}
void ComObjectDestroyed() {
    --g_liveObjects;
}
} // namespace kvcom_detail

long KvLiveComObjectCount() {
    return g_liveObjects.load();
}
