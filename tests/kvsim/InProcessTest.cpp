// A whole kvsim run made in this process: the host, the add-in loaded and unloaded,
// every reference given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "KvsimProcess.h"
#include "Kvsim.h"
#include "hostsim/HsAudit.h"

namespace {

TEST(KvsimInProcess, AWholeRunLeavesACleanAuditAndTheRegistrySettingAsItWas) {
    setenv("KV_REGISTRY_FILE", "/nonexistent/outer.kvreg", 1);
    std::ostringstream out, err;
    EXPECT_EQ(KvsimMain({KvsimSample("assembly.json"), "tree", "tree"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(KvsimLines(out.str()).size(), 16u) << out.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
    EXPECT_STREQ(std::getenv("KV_REGISTRY_FILE"), "/nonexistent/outer.kvreg");
    unsetenv("KV_REGISTRY_FILE");
}

} // namespace
