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
    // The sheet's commands open windows, dialogs and message boxes of the add-in.
    std::ostringstream sheetOut, sheetErr;
    EXPECT_EQ(KvsimMain({KvsimSample("plate.json"), "find", "Fillet", "radius", ">", "3", "suppress", "Chamfer",
                         "unsuppress", "Chamfer", "modify", "Fillet", "--only", "Fillet2", "set",
                         "radius=70", "modify", "Fillet", "set", "radius=2", "simplify", "--apply", "tree"},
                        sheetOut, sheetErr),
              0)
        << sheetErr.str();
    EXPECT_NE(sheetOut.str().find("Fillet3\tConstant radius"), std::string::npos) << sheetOut.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
    EXPECT_STREQ(std::getenv("KV_REGISTRY_FILE"), "/nonexistent/outer.kvreg");
    unsetenv("KV_REGISTRY_FILE");
}

} // namespace
