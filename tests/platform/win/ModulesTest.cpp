/*
 * Checks loading, finding and freeing modules under Windows names, and reading strings, dialogs
 * and pictures from resource tables. One fixture loads the built language library before each test
 * and frees it afterwards, so those tests need the build folder named by KV_BUILD_DIR. The table
 * rules are also tested on a hand-made table that needs no library. The load hook tests follow a
 * test module through a log file whose path is passed in an environment variable, and the text of
 * that log shows which hook calls ran and in what order.
 */
#include "win/ResourceTable.h"
#include "win/kvwin.h"
#include "WinTestSupport.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <filesystem>

#include <gtest/gtest.h>

namespace {
// The language resource library of the build, named as the add-in names it: Windows
// separators and the ".dll" suffix.
std::wstring ResourceLibraryWindowsName() {
    // Without the variable, the current folder is taken as the build folder.
    const char* build = std::getenv("KV_BUILD_DIR");
    std::string dir = build ? build : ".";
    return wintest::Wide(dir) + L"\\addin\\lang\\english\\QuonixKvResu.dll";
}

std::string ResourceLibraryFile() {
    const char* build = std::getenv("KV_BUILD_DIR");
    // The canonical path has links and dots resolved, to match the file name that the module
    // reports. The library must exist, because canonical throws otherwise.
    return std::filesystem::canonical(std::string(build ? build : ".") +
                                      "/addin/lang/english/QuonixKvResu.so")
        .string();
}

std::wstring ModuleFileName(HMODULE module) {
    wchar_t buffer[4096];
    DWORD n = GetModuleFileNameW(module, buffer, 4096);
    // The string is built from the returned count, so a call that returns 0 gives an empty string
    // and the buffer is not read.
    return std::wstring(buffer, n);
}

class ResourceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryW(ResourceLibraryWindowsName().c_str());
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks module_ for null.
        ASSERT_NE(nullptr, module_) << "KV_BUILD_DIR must point at the build folder";
    }
    void TearDown() override {
        if (module_) {
            EXPECT_TRUE(FreeLibrary(module_));
        }
    }
    HMODULE module_ = nullptr;
};

TEST_F(ResourceLibraryTest, LoadsUnderItsWindowsNameAndReportsItsFile) {
    EXPECT_EQ(wintest::Wide(ResourceLibraryFile()), ModuleFileName(module_));
    // A loaded module is found by its bare name in any case, with ".dll" or ".so", and by its full
    // path.
    EXPECT_EQ(module_, GetModuleHandleW(L"QuonixKvResu.dll"));
    EXPECT_EQ(module_, GetModuleHandleW(L"QUONIXKVRESU.SO"));
    EXPECT_EQ(module_, GetModuleHandleW(wintest::Wide(ResourceLibraryFile()).c_str()));

    FARPROC proc = GetProcAddress(module_, KV_RESOURCE_TABLE_SYMBOL);
    ASSERT_NE(nullptr, proc);
    // An address inside the library leads back to the same module handle.
    EXPECT_EQ(module_, KvModuleFromAddress(reinterpret_cast<const void*>(proc)));

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(nullptr, GetProcAddress(module_, "NoSuchExport"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());
    // MAKEINTRESOURCEA puts a number where the name pointer goes, so this asks for an export by
    // ordinal.
    EXPECT_EQ(nullptr, GetProcAddress(module_, MAKEINTRESOURCEA(3))) << "the library exports no ordinal 3";
}

TEST_F(ResourceLibraryTest, StringsComeFromTheLibrarysTable) {
    const KvResourceTable* table = KvResourceTableOf(module_);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(static_cast<UINT>(KV_RESOURCE_TABLE_VERSION), table->version);

    // After the loop this is one above the highest ID seen: IDs 5 and 9, for example, would leave
    // 10. The checks below can then ask for a string that is surely not in the table.
    UINT unused = 1;
    for (size_t i = 0; i < table->stringCount; ++i) {
        const KvResourceString& entry = table->strings[i];
        SCOPED_TRACE(testing::Message() << "string " << entry.id);
        std::wstring text;
        EXPECT_TRUE(KvLoadResourceString(module_, entry.id, text));
        EXPECT_EQ(std::wstring(entry.text), text);
        wchar_t buffer[1024];
        // A buffer of 1024 holds 1023 characters and the zero. A longer string is cut, and the
        // result counts the characters copied without the zero.
        EXPECT_EQ(static_cast<int>(std::wcslen(entry.text) < 1023 ? std::wcslen(entry.text) : 1023),
                  LoadStringW(module_, entry.id, buffer, 1024));
        if (entry.id >= unused) unused = entry.id + 1;
    }

    // The old text shows that a failed lookup empties the output and does not leave it as it was.
    wchar_t buffer[16] = L"stale";
    EXPECT_EQ(0, LoadStringW(module_, unused, buffer, 16));
    EXPECT_STREQ(L"", buffer);
    std::wstring text = L"stale";
    EXPECT_FALSE(KvLoadResourceString(module_, unused, text));
    EXPECT_EQ(L"", text);
}

TEST(Modules, ModuleWithoutATableLoadsNoStrings) {
    HMODULE self = GetModuleHandleW(nullptr);
    ASSERT_NE(nullptr, self);
    wchar_t buffer[8] = L"stale";
    // The test program has no resource table, so the lookup finds nothing, whether the module is
    // given by its handle or as null.
    EXPECT_EQ(0, LoadStringW(self, 1, buffer, 8));
    EXPECT_STREQ(L"", buffer);
    EXPECT_EQ(0, LoadStringW(nullptr, 1, buffer, 8));
    EXPECT_EQ(nullptr, KvResourceTableOf(self));
}

TEST(Modules, MissingLibraryFailsWithModuleNotFound) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(nullptr, LoadLibraryW(L"C:\\nowhere\\lang\\english\\Missing.dll"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
    EXPECT_EQ(nullptr, LoadLibraryW(nullptr));
    EXPECT_EQ(nullptr, GetModuleHandleW(L"Missing.dll"));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Modules, MainProgramIsTheNullModule) {
    char self[PATH_MAX];
    // The system's own link to the running program gives the expected path without using the calls
    // under test.
    ASSERT_TRUE(realpath("/proc/self/exe", self));
    EXPECT_EQ(wintest::Wide(self), ModuleFileName(nullptr));

    HMODULE main = GetModuleHandleW(nullptr);
    // ModuleFileName is compiled into the test program, so its address must belong to the main
    // module.
    EXPECT_EQ(main, KvModuleFromAddress(reinterpret_cast<const void*>(&ModuleFileName)));
    EXPECT_EQ(wintest::Wide(self), ModuleFileName(main));
}

TEST(Modules, FileNameThatDoesNotFitIsCutAndTerminated) {
    const std::wstring full = ModuleFileName(nullptr);
    ASSERT_GT(full.size(), 5u);
    wchar_t buffer[6] = L"xxxxx";
    // Five characters and the zero fit. The result is the buffer size 6 and not the 5 characters
    // copied, which is how a caller notices the cut.
    EXPECT_EQ(6u, GetModuleFileNameW(nullptr, buffer, 6));
    EXPECT_EQ(full.substr(0, 5), std::wstring(buffer));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(0u, GetModuleFileNameW(nullptr, buffer, 0));
}

// The copy rules of LoadStringW, on a table of our own.
TEST(ResourceTable, LookupsFindTheirKindAndCopiesAreCutToTheBuffer) {
    // The entry with a null text must behave like an ID that is absent.
    const KvResourceString strings[] = {{2871, L"Fillet"}, {2983, L"Chamfer distance"}, {3000, nullptr}};
    const KvDialogControl controls[] = {{L"Button", IDOK, L"OK", 0x50010001, 10, 20, 50, 14, 0}};
    const KvDialogTemplate dialogs[] = {
        {131, L"Find", 0x80C80880, 0, 0, 200, 100, controls, 1, L"MS Shell Dlg", 8, 0}};
    const BYTE bitmapBytes[] = {'B', 'M'};
    const BYTE iconBytes[] = {0, 0, 1, 0};
    // Both pictures have the ID 316, so a lookup must match the kind as well as the number.
    const KvPicture pictures[] = {{316, KvPictureBitmap, L"bitmap.bmp", bitmapBytes, 2},
                                  {316, KvPictureIcon, L"icon.ico", iconBytes, 4}};
    // The counts 3, 1 and 2 must agree with the arrays above.
    const KvResourceTable table = {KV_RESOURCE_TABLE_VERSION, strings, 3, dialogs, 1, pictures, 2};

    struct Case {
        UINT id;
        int bufferMax;
        const wchar_t* expected;
    };
    // "Fillet" needs 7 places with its zero: 6 places cut it to "Fille", and 1 place leaves room
    // for the zero alone. "Chamfer distance" in 8 places keeps 7 characters.
    const Case cases[] = {{2871, 64, L"Fillet"}, {2871, 7, L"Fillet"}, {2871, 6, L"Fille"}, {2871, 1, L""},
                          {2983, 8, L"Chamfer"}, {9999, 64, L""},      {3000, 64, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << ", buffer " << c.bufferMax);
        // One element more than the largest bufferMax, 64, so that the marker just past the stated
        // size can always be read.
        wchar_t buffer[65];
        std::wmemset(buffer, L'#', 65);
        EXPECT_EQ(static_cast<int>(std::wcslen(c.expected)),
                  KvCopyResourceString(&table, c.id, buffer, c.bufferMax));
        EXPECT_STREQ(c.expected, buffer);
        EXPECT_EQ(L'#', buffer[c.bufferMax]) << "nothing written past the buffer";
    }
    wchar_t untouched = L'#';
    // With size 0 there is no room even for the zero, so nothing may be written.
    EXPECT_EQ(0, KvCopyResourceString(&table, 2871, &untouched, 0));
    EXPECT_EQ(L'#', untouched);
    EXPECT_EQ(0, KvCopyResourceString(nullptr, 2871, &untouched, 1));

    ASSERT_NE(nullptr, KvFindDialogTemplate(&table, 131));
    EXPECT_EQ(IDOK, static_cast<int>(KvFindDialogTemplate(&table, 131)->controls[0].id));
    EXPECT_EQ(nullptr, KvFindDialogTemplate(&table, 129));
    EXPECT_STREQ(L"bitmap.bmp", KvFindPicture(&table, KvPictureBitmap, 316)->name);
    EXPECT_STREQ(L"icon.ico", KvFindPicture(&table, KvPictureIcon, 316)->name);
    EXPECT_EQ(nullptr, KvFindPicture(&table, KvPictureBitmap, 342));
}

// The load hook: DllMain runs at the first load and the last free, and a refusal fails
// the load.
class LoadHookTest : public ::testing::Test {
protected:
    std::wstring Module() const {
        const char* build = std::getenv("KV_BUILD_DIR");
        return wintest::Wide(std::string(build ? build : ".")) + L"\\testmodules\\KvLoadHookModule.dll";
    }
    std::string Log() const { return wintest::ReadFile(folder_ / "hook.log"); }

    // Must be declared before log_, whose initial value uses the folder's path.
    wintest::TempFolder folder_;
    wintest::EnvScope log_{"KV_LOAD_HOOK_LOG", folder_ / "hook.log"};
};

TEST_F(LoadHookTest, AttachRunsAtTheFirstLoadAndDetachAtTheLastFree) {
    HMODULE first = LoadLibraryW(Module().c_str());
    ASSERT_NE(nullptr, first);
    HMODULE second = LoadLibraryW(Module().c_str());
    // The second load gives the same handle and does not run the hook again, but it needs a
    // FreeLibrary of its own.
    EXPECT_EQ(first, second);
    EXPECT_EQ("attach;", Log());
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ("attach;", Log());
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ("attach;detach;", Log());
}

TEST_F(LoadHookTest, ARefusedAttachFailsTheLoadAndClosesTheModule) {
    {
        // The variable makes the hook refuse. It is confined to this block so that the later load
        // can succeed.
        wintest::EnvScope refuse("KV_REFUSE_LOAD", std::string("1"));
        SetLastError(0);
        EXPECT_EQ(nullptr, LoadLibraryW(Module().c_str()));
        EXPECT_EQ(static_cast<DWORD>(ERROR_DLL_INIT_FAILED), GetLastError());
        EXPECT_EQ(nullptr, GetModuleHandleW(L"KvLoadHookModule.dll"));
    }
    // The refused attach did run and is logged, but no detach follows it.
    EXPECT_EQ("attach;", Log());
    // The next load starts afresh.
    HMODULE module = LoadLibraryW(Module().c_str());
    ASSERT_NE(nullptr, module);
    EXPECT_TRUE(FreeLibrary(module));
    // The first "attach;" comes from the refused load, the second from the load that succeeded and
    // was freed.
    EXPECT_EQ("attach;attach;detach;", Log());
}
} // namespace
