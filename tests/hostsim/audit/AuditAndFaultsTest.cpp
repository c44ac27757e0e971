/*
 * Exercises the host simulator's reference audit and its fault injection through one small texture
 * object. Tests take references by HsHandOut, QueryInterface or HsMakeTransient, give them back in
 * various numbers, and compare the audit's report as exact text. The fault tests arm an operation
 * by name and then call it; the probe's getters meet that name at their fault point. Audit and
 * faults are process-wide singletons, so whatever a test leaves in them is dropped in the
 * fixture's teardown.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "hostsim/HsObject.h"
#include "host/HostFeatures.h"

namespace {

// A minimal host object: a texture with a name, owned by the test.
class Probe : public HsComObject<IKvTexture> {
public:
    // The kind given here and the name from AuditLabel stand side by side in a report, as in
    // "leak: Texture Wood (2 references)".
    explicit Probe(std::wstring name) : HsComObject("Texture"), name_(std::move(name)) {}
    // Narrows by cutting each wide character to one char, so it keeps the text only for ASCII
    // names such as those used below.
    std::string AuditLabel() const override { return std::string(name_.begin(), name_.end()); }

    HRESULT GetName(BSTR* name) override {
        HS_CHECK_OUT(name);
        // The text is the key that Arm and CallCount look up. It stands after the null check, so a
        // null pointer is refused before the fault point is reached.
        HS_FAULT("IKvTexture::GetName");
        *name = SysAllocString(name_.c_str());
        return S_OK;
    }
    HRESULT LookUp(BSTR, VARIANT_BOOL*, BSTR*) override { return E_NOTIMPL; }
    HRESULT GetValue(double* value) override {
        HS_CHECK_OUT(value);
        // The fault point comes before the write: a failing call must leave the caller's value as
        // it was, which a test below checks with -1.0.
        HS_FAULT("IKvTexture::GetValue");
        *value = 2.5;
        return S_OK;
    }
    HRESULT GetAngleDegrees(double*) override { return E_NOTIMPL; }
    HRESULT GetOption(VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    std::wstring name_;
};

class HostAudit : public ::testing::Test {
protected:
    // Both singletons outlive the test. An armed fault would fail a call in the next one, and kept
    // objects or a recorded over-release would turn up in its report.
    void TearDown() override {
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
    }
};

TEST_F(HostAudit, BalancedReferencesLeaveAuditClean) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    IKvTexture* handed = nullptr;
    ASSERT_EQ(HsHandOut(probe.get(), &handed), S_OK);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(handed->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // The two are handed and unknown. The owner's own hold is not counted, so a balanced probe
    // stands at zero while it is still owned.
    EXPECT_EQ(probe->References(), 2u);
    unknown->Release();
    handed->Release();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// One reference comes from HsHandOut and one from AddRef. Both are released after the report,
// before the owner goes, so the probe is not kept as a leak.
TEST_F(HostAudit, PlantedLeakIsReportedWithKindNameAndCount) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    IKvTexture* handed = nullptr;
    HsHandOut(probe.get(), &handed);
    handed->AddRef();
    EXPECT_EQ(HsAudit::Instance().Report(), "leak: Texture Wood (2 references)\n");
    handed->Release();
    handed->Release();
}

// The first Release brings the count to 0 while the owner still holds the object. The second has
// nothing to give back: it answers 0 instead of wrapping round, and the audit notes it.
TEST_F(HostAudit, DoubleReleaseIsRecordedInsteadOfFreeing) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    IKvTexture* handed = nullptr;
    HsHandOut(probe.get(), &handed);
    handed->Release();
    EXPECT_EQ(handed->Release(), 0u); // the object is still there to record it
    EXPECT_EQ(HsAudit::Instance().Report(), "over-release: Texture Wood\n");
}

TEST_F(HostAudit, ObjectStillReferencedWhenItsOwnerGoesIsKeptAndReported) {
    IKvTexture* handed = nullptr;
    {
        // The owner ends with this scope while handed still counts one reference, so the object
        // passes to the audit's keeping instead of being destroyed.
        HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Orphan");
        HsHandOut(probe.get(), &handed);
    }
    EXPECT_EQ(HsAudit::Instance().Report(), "leak: Texture Orphan (1 reference)\n");
    BSTR name = nullptr;
    ASSERT_EQ(handed->GetName(&name), S_OK); // still callable
    EXPECT_STREQ(name, L"Orphan");
    SysFreeString(name);
    handed->Release();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// A transient starts with one reference and no owner. The second Release is one too many and can
// be recorded only because the object outlives the first; Reset then frees it, and the pointer
// must not be used after that.
TEST_F(HostAudit, TransientObjectSurvivesItsLastReleaseUntilReset) {
    const size_t before = HsAudit::Instance().LiveObjectCount();
    Probe* transient = HsMakeTransient<Probe>(L"Temp");
    EXPECT_EQ(transient->References(), 1u);
    transient->Release();
    transient->Release();
    EXPECT_EQ(HsAudit::Instance().Report(), "over-release: Texture Temp\n");
    HsAudit::Instance().Reset();
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), before);
}

TEST_F(HostAudit, SweepFreesKeptObjectsWhoseReferencesAllCameBack) {
    const size_t before = HsAudit::Instance().LiveObjectCount();
    Probe* returned = HsMakeTransient<Probe>(L"Returned");
    Probe* held = HsMakeTransient<Probe>(L"Held");
    IKvTexture* orphaned = nullptr;
    {
        HsOwned<Probe> owner = HsMakeOwned<Probe>(L"Orphan");
        HsHandOut(owner.get(), &orphaned);
    }
    returned->Release();
    // Of the three kept objects only Returned is at zero, so one is freed and two remain above the
    // starting count. Once Held and Orphan are released, the second sweep frees those two.
    EXPECT_EQ(HsAudit::Instance().Sweep(), 1u);
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), before + 2);
    BSTR name = nullptr;
    ASSERT_EQ(held->GetName(&name), S_OK); // what is still held stays usable
    SysFreeString(name);
    held->Release();
    orphaned->Release();
    EXPECT_EQ(HsAudit::Instance().Sweep(), 2u);
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), before);
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// A long-running host sweeps after every command, and the allocator hands a freed
// object's address to the next one: each of those must be kept and freed in turn.
TEST_F(HostAudit, EverySweptObjectsSuccessorIsKeptAndSweptToo) {
    const size_t before = HsAudit::Instance().LiveObjectCount();
    for (int command = 0; command < 50; ++command) {
        SCOPED_TRACE(command);
        HsMakeTransient<Probe>(L"Temp")->Release();
        // An entry left behind for an earlier object at the same address would show here as a
        // count other than 1, or below as a live count that drifts.
        EXPECT_EQ(HsAudit::Instance().Sweep(), 1u);
        EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), before);
    }
}

// The fault is used up by the call it hits: armed for call 1, it throws there and the second call
// succeeds.
TEST_F(HostAudit, AThrowFaultRaisesInsideTheCall) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    HsFaults::Instance().Arm("IKvTexture::GetValue", 1, HsFault::Throw);
    double value = 0.0;
    EXPECT_THROW(probe->GetValue(&value), HsThrownFault);
    EXPECT_EQ(probe->GetValue(&value), S_OK);
}

TEST_F(HostAudit, UnknownInterfaceAndNullOutPointerAreRefused) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    // Starts as a non-null value to show that a refused query sets the pointer to null. No
    // reference is handed out, so the report stays empty.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(probe->QueryInterface(IID_IFeature, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IKvTexture, nullptr), E_POINTER);
    EXPECT_EQ(probe->GetName(nullptr), E_POINTER);
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// Armed for call 2 of three, so the results run S_OK, E_FAIL, S_OK. The failed call counts too,
// giving 3, while GetName, never called, stays at 0.
TEST_F(HostAudit, NthCallOfNamedOperationFailsAndLeavesOutValueUntouched) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    HsFaults::Instance().Arm("IKvTexture::GetValue", 2);
    const HRESULT expected[] = {S_OK, E_FAIL, S_OK};
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call + 1);
        double value = -1.0;
        EXPECT_EQ(probe->GetValue(&value), expected[call]);
        EXPECT_EQ(value, expected[call] == S_OK ? 2.5 : -1.0);
    }
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvTexture::GetValue"), 3);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvTexture::GetName"), 0);
}

// Objects that build their operation names at run time hand each call a name at a new
// address: every call still counts under its text, and the host's memory stays bounded.
TEST_F(HostAudit, NamesBuiltAtRunTimeCountUnderTheirTextWithoutGrowingTheSites) {
    HsFaults::Instance().Arm("Built::Op", 15000);
    // Each string holds its own buffer, so 20000 calls bring 20000 addresses, far more than the
    // 4096 sites allowed below. Call 15000 fails only if the count follows the text.
    std::vector<std::string> names(20000, "Built::Op");
    std::vector<int> failed;
    for (int call = 0; call < int(names.size()); ++call)
        if (HsFaults::Instance().Hit(names[call].c_str()) != HsFault::None) failed.push_back(call + 1);
    EXPECT_EQ(failed, std::vector<int>{15000});
    EXPECT_EQ(HsFaults::Instance().CallCount("Built::Op"), 20000);
    EXPECT_LE(HsFaults::Instance().SiteCount(), 4096u);
}

TEST_F(HostAudit, ArmFromFailsEveryLaterCallUntilCleared) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    double value = 0;
    ASSERT_EQ(probe->GetValue(&value), S_OK);
    HsFaults::Instance().ArmFrom("IKvTexture::GetValue", 1);
    EXPECT_EQ(probe->GetValue(&value), E_FAIL);
    EXPECT_EQ(probe->GetValue(&value), E_FAIL);
    HsFaults::Instance().Clear();
    EXPECT_EQ(probe->GetValue(&value), S_OK);
}

TEST_F(HostAudit, QueryFaultAnswersNoInterfaceWithNullPointer) {
    HsOwned<Probe> probe = HsMakeOwned<Probe>(L"Wood");
    // HsQueryOp gives the operation name for one interface. A NullObject fault there must look
    // like an ordinary refusal, with a null pointer and no reference counted, and the next query
    // succeeds.
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvTexture), 1, HsFault::NullObject);
    IKvTexture* texture = reinterpret_cast<IKvTexture*>(0x1);
    EXPECT_EQ(probe->QueryInterface(IID_IKvTexture, reinterpret_cast<void**>(&texture)), E_NOINTERFACE);
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(probe->QueryInterface(IID_IKvTexture, reinterpret_cast<void**>(&texture)), S_OK);
    texture->Release();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

TEST_F(HostAudit, NamesBuiltAtRunTimeCountUnderTheirOwnText) {
    // One buffer, two names in turn: each call counts under the text it held.
    char name[32] = "IKvTexture::GetValue";
    HsFaults::Instance().Arm("IKvTexture::GetName", 2);
    EXPECT_EQ(HsFaults::Instance().Hit(name), HsFault::None);
    // Rewrites the buffer in place: the address stays and the text changes. This is GetName's call
    // 1, so the literal two lines on is call 2 and fails, whichever address it comes from.
    std::snprintf(name, sizeof name, "IKvTexture::GetName");
    EXPECT_EQ(HsFaults::Instance().Hit(name), HsFault::None);
    EXPECT_EQ(HsFaults::Instance().Hit("IKvTexture::GetName"), HsFault::Fail);
    std::snprintf(name, sizeof name, "IKvTexture::GetValue");
    EXPECT_EQ(HsFaults::Instance().Hit(name), HsFault::None);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvTexture::GetValue"), 2);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvTexture::GetName"), 2);
    // Clear drops the counts as well as the armed faults, so the next hit on GetValue is counted
    // as 1 and not 3.
    HsFaults::Instance().Clear();
    EXPECT_EQ(HsFaults::Instance().Hit(name), HsFault::None);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvTexture::GetValue"), 1);
}

} // namespace
