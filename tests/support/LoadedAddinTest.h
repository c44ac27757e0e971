// Fixture for tests of the add-in as the host loads it: the built QuonixKvu from
// <build>/addin/ is loaded with LoadLibraryW (its DllMain runs), its entry points are
// bound by name, and it is started on a simulated host. Every test has a registry
// store of its own and a scripted UI driver; unloading (FreeLibrary) ends the test,
// after which the reference audit must be clean.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsFixture.h"
#include "hostsim/HsTaskPaneControl.h"
#include "platform/win/WinTestSupport.h"
#include "support/ScriptedUiTest.h"
#include "toolgate/nrkvAdminInterface.h"
#include "win/kvwin.h"

struct AddinEntryPoints {
    int (*InitUserDLL3)(IKvApp*) = nullptr;
    void (*FindFeatures)() = nullptr;
    void (*ReplaceFeatures)() = nullptr;
    void (*SuppressFeatures)() = nullptr;
    void (*SimplifyFeatures)() = nullptr;
    int (*UpdateMenuState)() = nullptr;
    int (*UpdateMenuStateSimplify)() = nullptr;
    int (*UpdateButtonState)() = nullptr;
    int (*UpdateButtonStateSimplify)() = nullptr;
    int (*GreyUpdateFunc)() = nullptr;
    HRESULT (*DllRegisterServer)() = nullptr;
    HRESULT (*DllUnregisterServer)() = nullptr;
    HRESULT (*GetAutoPartSimplification)(IDispatch**) = nullptr;
};

inline std::wstring BuildPath(const std::string& relative) {
    const char* build = std::getenv("KV_BUILD_DIR");
    const std::string path = std::string(build ? build : ".") + "/" + relative;
    return std::wstring(path.begin(), path.end());
}

// Invokes a late-bound method of the simplification automation object (DISPID 1 the
// count, 2 the features) with the fillet and chamfer factors 0.0, the hole and
// extrusion factors and the flag given, and the error by reference; its result.
inline VARIANT InvokeSimplification(IDispatch* object, DISPID id, double hole, double extrusion, bool flag,
                                    LONG* error) {
    VARIANT args[6];
    for (VARIANT& a : args)
        VariantInit(&a);
    // Last argument first.
    args[0].vt = VT_I4 | VT_BYREF;
    args[0].plVal = error;
    args[1].vt = VT_BOOL;
    args[1].boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    for (int i = 2; i < 6; ++i)
        args[i].vt = VT_R8;
    args[2].dblVal = extrusion;
    args[3].dblVal = hole;
    args[4].dblVal = 0.0; // chamfer
    args[5].dblVal = 0.0; // fillet
    DISPPARAMS params{args, nullptr, 6, 0};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    return result;
}

constexpr const wchar_t* kAddinSettingsPath = L"Software\\Korvane\\Korvane 2009\\Utilities\\Quonix";

// A registry value of the add-in's settings key; false when there is none.
inline bool ReadAddinSetting(const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAddinSettingsPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    bool found = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.assign(size, 0);
    if (found && size) found = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

inline void WriteAddinSetting(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAddinSettingsPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

class LoadedAddinTest : public ScriptedUiTest {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        HsTaskPaneControl::Register();
        toolgate_ = LoadLibraryW(BuildPath("addin/Toolgate.dll").c_str());
        ASSERT_NE(toolgate_, nullptr);
        reinterpret_cast<void (*)()>(GetProcAddress(toolgate_, "KvToolgateReset"))();
        admin_ = nrkvFetchAdminInterface(toolgate_, GetProcAddress);
    }
    void TearDown() override {
        Unload();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        fx_.reset();
        HsControlRegistry::Clear();
        if (toolgate_) FreeLibrary(toolgate_);
        ScriptedUiTest::TearDown();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // Loads the add-in and binds its entry points; false when the load failed.
    bool Load() {
        module_ = LoadLibraryW(BuildPath("addin/QuonixKvu.dll").c_str());
        if (!module_) return false;
        Bind(api_.InitUserDLL3, "InitUserDLL3");
        Bind(api_.FindFeatures, "FindFeatures");
        Bind(api_.ReplaceFeatures, "ReplaceFeatures");
        Bind(api_.SuppressFeatures, "SuppressFeatures");
        Bind(api_.SimplifyFeatures, "SimplifyFeatures");
        Bind(api_.UpdateMenuState, "UpdateMenuState");
        Bind(api_.UpdateMenuStateSimplify, "UpdateMenuStateSimplify");
        Bind(api_.UpdateButtonState, "UpdateButtonState");
        Bind(api_.UpdateButtonStateSimplify, "UpdateButtonStateSimplify");
        Bind(api_.GreyUpdateFunc, "GreyUpdateFunc");
        Bind(api_.DllRegisterServer, "DllRegisterServer");
        Bind(api_.DllUnregisterServer, "DllUnregisterServer");
        Bind(api_.GetAutoPartSimplification, "GetAutoPartSimplification");
        return true;
    }
    // Loads the add-in and starts it on the host as the host does (one reference handed over).
    int LoadAndStart() {
        if (!module_ && !Load()) return -2;
        return api_.InitUserDLL3(fx_->App().Hand<IKvApp>());
    }
    void Unload() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
        api_ = AddinEntryPoints();
    }

    wintest::TempFolder folder_;
    wintest::EnvScope registry_{"KV_REGISTRY_FILE", folder_ / "registry.kvreg"};
    std::unique_ptr<HsFixture> fx_ = std::make_unique<HsFixture>();
    HMODULE module_ = nullptr;
    HMODULE toolgate_ = nullptr;
    nrkvAdminInterface* admin_ = nullptr;
    AddinEntryPoints api_;

private:
    template <class F> void Bind(F& function, const char* name) {
        function = reinterpret_cast<F>(GetProcAddress(module_, name));
        EXPECT_NE(function, nullptr) << name;
    }
};
