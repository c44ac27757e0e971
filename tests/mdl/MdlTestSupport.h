// Shared set-up of the host-wrapper tests: a clean fault table, reference audit and
// attribute table around each test, the layer's options at their load values, and
// an error hook that records every report so tests can assert the exact texts.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MILErrorHook.h"

// Reports the hook received in this test, in order.
inline std::vector<std::string>& MdlReports() {
    static std::vector<std::string> reports;
    return reports;
}

inline unsigned char MdlRecordingHook(std::int32_t kind, std::intptr_t argument) {
    if (kind == MIL_HOOK_REPORT) MdlReports().push_back(reinterpret_cast<const char*>(argument));
    return 1;
}

// The message part of a report ("MIL : <message>\n\t[ File <...>  Line <n> ]\n").
inline std::string MdlMessageOf(const std::string& report) {
    const std::string head = "MIL : ";
    const size_t end = report.find("\n\t[ File <");
    if (report.compare(0, head.size(), head) != 0 || end == std::string::npos)
        return "<malformed: " + report + ">";
    return report.substr(head.size(), end - head.size());
}

inline std::vector<std::string> MdlMessages() {
    std::vector<std::string> out;
    for (const std::string& r : MdlReports())
        out.push_back(MdlMessageOf(r));
    return out;
}

// References the simulated host counts on the object behind p.
inline ULONG MdlRefs(IUnknown* p) {
    return dynamic_cast<HsObject*>(p)->References();
}

class MdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
        MdlReports().clear();
        SetMILErrorHook(&MdlRecordingHook, 0);
        MILResetLayerOptions();
    }
    void TearDown() override {
        ReleaseGeometryAttribDefs();
        ReleaseDelfasAttribDef();
        ClearAttribNamePrefix();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        SetMILErrorHook(nullptr, 0);
        MILResetLayerOptions();
        HsFaults::Instance().Clear();
        HsBrepAttributeTable::Instance().Reset();
        HsAudit::Instance().Reset();
    }

    // A body of the fixture; the test's reference goes with the ComPtr.
    static ComPtr<IBody2> NewBody(const HsBrepShape& shape) {
        return ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape));
    }
};
