/*
 * Checks a registry kept in a text file: keys, typed values, handles, and what happens when the
 * file is damaged or cannot be read or written. The fixture points KV_REGISTRY_FILE at a file in
 * its own temporary folder, so the tests share no store. Tests mostly create a key through Create,
 * write with Set and read back with Query or the typed KvRegQuery calls, while others write the
 * store file directly or compare its bytes. The last test leaves the fixture aside to check where
 * the store lies when that variable is unset.
 */
#include "win/RegistryStore.h"
#include "win/kvwin.h"
#include "WinTestSupport.h"

#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using wintest::EnvScope;
using wintest::ReadFile;
using wintest::TempFolder;
using wintest::WriteFile;

namespace {
const wchar_t* const settingsPath = L"Software\\Korvane\\Korvane 2009\\Utilities\\Quonix";

// Copies the raw memory, so numbers keep the byte order of the machine.
std::vector<BYTE> Bytes(const void* data, size_t size) {
    auto* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}

std::vector<BYTE> TextBytes(const std::wstring& text) {
    // The terminating zero is part of the stored value: "2009" is stored as five wide characters.
    return Bytes(text.c_str(), (text.size() + 1) * sizeof(WCHAR));
}

// Every test works on a store file of its own.
class RegistryTest : public ::testing::Test {
protected:
    // folder_ is declared before env_ and so exists when its path is used here. The members are
    // destroyed in the opposite order.
    RegistryTest() : env_("KV_REGISTRY_FILE", folder_ / "registry.kvreg") {}
    ~RegistryTest() override {
        // Results are ignored because a test may have closed some of these keys itself.
        for (HKEY key : keys_)
            RegCloseKey(key);
        // Resets the simulated failure, so that a test that ends early cannot hand it on to the
        // next one.
        KvRegistrySimulateWriteFailure(-1);
    }

    std::string StoreFile() const { return folder_ / "registry.kvreg"; }

    HKEY Create(const wchar_t* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                 KEY_ALL_ACCESS, nullptr, &key, disposition));
        // The destructor closes the key, so callers need not do it.
        keys_.push_back(key);
        return key;
    }

    LSTATUS Set(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
        return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    }

    // Reads a value with the size-then-data protocol.
    bool Query(HKEY key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
        DWORD size = 0;
        // The null data pointer makes this call return only the type and the size.
        if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
        data.assign(size, 0);
        // The size is compared again, so a second answer of another length counts as a failure.
        // For an empty value data() may be null, which makes this another size query that still
        // gives 0.
        return RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS &&
               size == data.size();
    }

    TempFolder folder_;

private:
    EnvScope env_;
    std::vector<HKEY> keys_;
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytesAcrossReopening) {
    const double factor = 0.1;
    DWORD category = 0x12345678;
    struct Case {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // The list covers numbers, text, binary data and an empty value. The empty name is the key's
    // default value. The last name holds a percent sign, a tab and a line break, which must not
    // upset a store made of text lines, and its text includes a character beyond 16 bits.
    const std::vector<Case> cases = {
        {L"Category to find", REG_DWORD, Bytes(&category, sizeof category)},
        {L"Simplified features to find", REG_SZ, TextBytes(L"All")},
        {L"Simplification factor", REG_BINARY, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
        {L"Empty binary", REG_BINARY, {}},
        {L"", REG_SZ, TextBytes(L"default value")},
        {L"100% odd\tname\nwith breaks", REG_SZ, TextBytes(L"caf\u00e9 \u6f22\u5b57 \U0001F600")},
    };
    // Guards the test data itself: 0.1 is 3FB999999999999A, written with its lowest byte first.
    ASSERT_EQ(0, std::memcmp(&factor, cases[2].data.data(), 8)) << "0.1 is stored as its IEEE bytes";

    HKEY key = Create(settingsPath);
    for (const Case& c : cases)
        ASSERT_EQ(ERROR_SUCCESS, Set(key, c.name, c.type, c.data));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));

    HKEY reopened = nullptr;
    // Read access is enough for the queries below.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, settingsPath, 0, KEY_READ, &reopened));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(c.name)));
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        ASSERT_TRUE(Query(reopened, c.name, type, data));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.data, data);
    }
    RegCloseKey(reopened);
}

TEST_F(RegistryTest, TextValueOfNCharactersTakesNPlusOneWideCharacters) {
    HKEY key = Create(settingsPath);
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"ToolVersion", REG_SZ, TextBytes(L"2009")));
    DWORD size = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"ToolVersion", nullptr, nullptr, nullptr, &size));
    // Four digits and the terminating zero, in bytes.
    EXPECT_EQ(5 * sizeof(WCHAR), size);
}

TEST_F(RegistryTest, QueryAnswersSizeFirstAndMoreDataForASmallBuffer) {
    HKEY key = Create(settingsPath);
    const std::vector<BYTE> stored = TextBytes(L"Hello");
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"Text", REG_SZ, stored));
    const DWORD full = static_cast<DWORD>(stored.size());

    DWORD type = REG_NONE, size = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Text", nullptr, &type, nullptr, &size));
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(full, size);

    // Eight spare bytes filled with a marker reveal a write past the end of the value.
    std::vector<BYTE> buffer(full + 8, 0xEE);
    size = full - 1;
    // One byte too few is refused, and size then tells how much is needed, so the caller can try
    // again.
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, L"Text", nullptr, &type, buffer.data(), &size));
    EXPECT_EQ(full, size);

    size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Text", nullptr, &type, buffer.data(), &size));
    EXPECT_EQ(full, size);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), buffer.begin()));
    EXPECT_EQ(0xEE, buffer[full]) << "nothing written past the value";

    size = 4;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, L"Missing", nullptr, &type, nullptr, &size));
    // A data buffer without a size says nothing of its length, so the call is refused.
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegQueryValueExW(key, L"Text", nullptr, &type, buffer.data(), nullptr));
}

TEST_F(RegistryTest, TypedReadsTakeAValueOfAnotherTypeOrSizeAsAbsent) {
    HKEY key = Create(settingsPath);
    DWORD four = 4;
    double eight = 2.5;
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"dword", REG_DWORD, Bytes(&four, 4)));
    // The type is right, but only two of the four bytes are stored, so a read as a number must
    // fail.
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"short dword", REG_DWORD, Bytes(&four, 2)));
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"binary4", REG_BINARY, Bytes(&four, 4)));
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"binary8", REG_BINARY, Bytes(&eight, 8)));
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"text", REG_SZ, TextBytes(L"All")));
    // Three bytes are not a whole number of wide characters, whether these take two bytes or four.
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"ragged text", REG_SZ, {'A', 0, 0}));

    // The starting values here and below differ from the stored ones, so a read that changes
    // nothing would be noticed.
    DWORD dword = 77;
    EXPECT_TRUE(KvRegQueryDword(key, L"dword", dword));
    EXPECT_EQ(4u, dword);
    double binary = -1.0;
    EXPECT_TRUE(KvRegQueryBinary(key, L"binary8", &binary, sizeof binary));
    EXPECT_EQ(2.5, binary);
    std::wstring text = L"kept";
    EXPECT_TRUE(KvRegQueryString(key, L"text", text));
    EXPECT_EQ(L"All", text);

    struct Absent {
        const wchar_t* name;
        char reader; // d dword, b 8-byte binary, s text
    };
    // Each pair breaks one condition or more. "binary4" has the right size but the wrong type for
    // 'd', and the right type but the wrong size for 'b'.
    const Absent absent[] = {{L"binary4", 'd'}, {L"short dword", 'd'}, {L"missing", 'd'},
                             {L"dword", 'b'},   {L"binary4", 'b'},     {L"binary8", 's'},
                             {L"dword", 's'},   {L"ragged text", 's'}};
    for (const Absent& a : absent) {
        SCOPED_TRACE(testing::Message()
                     << "reader " << a.reader << " of " << testing::PrintToString(std::wstring(a.name)));
        DWORD d = 77;
        double b = -1.0;
        std::wstring s = L"kept";
        bool read = a.reader == 'd'   ? KvRegQueryDword(key, a.name, d)
                    : a.reader == 'b' ? KvRegQueryBinary(key, a.name, &b, sizeof b)
                                      : KvRegQueryString(key, a.name, s);
        EXPECT_FALSE(read);
        // A failed read leaves the caller's variable alone, so a default put there beforehand
        // survives.
        EXPECT_EQ(77u, d);
        EXPECT_EQ(-1.0, b);
        EXPECT_EQ(L"kept", s);
    }
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase) {
    DWORD disposition = 0;
    HKEY key = Create(settingsPath, &disposition);
    EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
    // The path differs only in case, so the existing key is opened and no second one appears.
    Create(L"SOFTWARE\\korvane\\KORVANE 2009\\utilities\\QUONIX", &disposition);
    EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);

    HKEY parent = nullptr;
    // Only the full path was created, yet its parent can be opened: creating a key also creates
    // the keys above it.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\KORVANE", 0, KEY_READ, &parent));
    RegCloseKey(parent);

    DWORD value = 3;
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"Category to find", REG_DWORD, Bytes(&value, 4)));
    value = 9;
    // Written under another case, this replaces the first value, so the read below finds 9 and not
    // 3.
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"CATEGORY TO FIND", REG_DWORD, Bytes(&value, 4)));
    DWORD read = 0;
    EXPECT_TRUE(KvRegQueryDword(key, L"category to find", read));
    EXPECT_EQ(9u, read);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    HKEY parent = Create(L"Software\\Parent");
    HKEY child = Create(L"Software\\Parent\\Child");
    DWORD value = 1;
    ASSERT_EQ(ERROR_SUCCESS, Set(child, L"v", REG_DWORD, Bytes(&value, 4)));

    // The value was set as "v"; case is ignored when deleting too.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(child, L"V"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(child, L"v"));
    EXPECT_FALSE(KvRegQueryDword(child, L"v", value));

    // A key with a sub-key stays; a key whose name only starts like it does not count.
    Create(L"Software\\Parent and more");
    // Refused because of "Child". The key "Parent and more" only shares the beginning of the name
    // and must not count as a sub-key, or the deletion further down would fail as well.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(parent, L"child"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(parent, L"Child"));
    // The handle is still open but its key is gone, which is reported differently from a handle
    // that is not valid.
    EXPECT_EQ(ERROR_KEY_DELETED, Set(child, L"v", REG_DWORD, Bytes(&value, 4)));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"));

    HKEY gone = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Parent", 0, KEY_READ, &gone));
    HKEY sibling = nullptr;
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Parent and more", 0, KEY_READ, &sibling));
    RegCloseKey(sibling);
}

TEST_F(RegistryTest, HandlesAreCheckedBeforeUse) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, settingsPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    DWORD value = 1;
    // A closed handle is refused both for a second close and for a write.
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
    EXPECT_EQ(ERROR_INVALID_HANDLE, Set(key, L"v", REG_DWORD, Bytes(&value, 4)));
    EXPECT_EQ(ERROR_INVALID_HANDLE, Set(HKEY_LOCAL_MACHINE, L"v", REG_DWORD, Bytes(&value, 4)));

    HKEY readOnly = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, settingsPath, 0, KEY_READ, &readOnly));
    // The handle is valid but was opened for reading only, hence another error than above.
    EXPECT_EQ(ERROR_ACCESS_DENIED, Set(readOnly, L"v", REG_DWORD, Bytes(&value, 4)));
    RegCloseKey(readOnly);
}

TEST_F(RegistryTest, UnparsableStoreIsKeptAsideAndTheStoreStartsEmpty) {
    // A whole store: a header, a K line for the key, a V line with name, type 4 (REG_DWORD) and
    // data in hexadecimal, and an END line with the number of keys and values. The bytes 01 00 00
    // 00 have the lowest first and mean 1.
    const std::string valid = "KVREGISTRY 1\nK =Software\nV =a 4 x01000000\nEND 1 1\n";
    // Each content breaks one rule of the format. "counts disagree", for instance, announces two
    // values but holds one, which is how a lost line would be noticed.
    const std::vector<std::pair<const char*, std::string>> contents = {
        {"not a store", "garbage\x01\x02 that is no store\n"},
        {"cut before the end", "KVREGISTRY 1\nK =Software\nV =a 4 x0100"},
        {"bad hex", "KVREGISTRY 1\nK =Software\nV =a 4 x01zz0000\nEND 1 1\n"},
        {"counts disagree", "KVREGISTRY 1\nK =Software\nV =a 4 x01000000\nEND 1 2\n"},
        {"value before any key", "KVREGISTRY 1\nV =a 4 x01000000\nEND 0 1\n"},
        {"data after the end", valid + "K =More\n"},
        {"empty file", ""},
    };
    for (const auto& [what, content] : contents) {
        SCOPED_TRACE(what);
        // The round before left its kept copy and a new store behind. They must go, because the
        // check below expects exactly one file.
        for (const std::string& name : folder_.Names())
            std::filesystem::remove(folder_ / name);
        WriteFile(StoreFile(), content);

        testing::internal::CaptureStderr();
        HKEY key = nullptr;
        // Opening a key makes the store read its file. The damaged content is dropped as a whole,
        // so even a key that could be read from it is not found.
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key));
        std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_THAT(warning, testing::HasSubstr("could not be read"));

        std::vector<std::string> names = folder_.Names();
        // The damaged file has been renamed, and opening a key has not written a new store in its
        // place.
        ASSERT_EQ(1u, names.size());
        EXPECT_THAT(names[0], testing::StartsWith("registry.kvreg.corrupt-"));
        EXPECT_EQ(content, ReadFile(folder_ / names[0])) << "the unreadable store is kept as it was";

        // The store works again from empty.
        HKEY created = Create(L"Software");
        DWORD value = 5, read = 0;
        ASSERT_EQ(ERROR_SUCCESS, Set(created, L"a", REG_DWORD, Bytes(&value, 4)));
        EXPECT_TRUE(KvRegQueryDword(created, L"a", read));
        EXPECT_EQ(5u, read);
    }
    // The file is replaced beneath a store already in use. The value read below is 1 and not the 5
    // set in the last round, so the new content was picked up.
    WriteFile(StoreFile(), valid);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key));
    DWORD read = 0;
    EXPECT_TRUE(KvRegQueryDword(key, L"a", read));
    EXPECT_EQ(1u, read);
    RegCloseKey(key);
}

TEST_F(RegistryTest, FailedWriteLeavesThePreviousStoreWhole) {
    HKEY key = Create(settingsPath);
    DWORD first = 1, second = 2;
    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"Category to find", REG_DWORD, Bytes(&first, 4)));
    // The exact bytes of the store, to compare with after the failed write.
    const std::string before = ReadFile(StoreFile());

    // The failure applies to one write only: the Set at the end of this test succeeds without a
    // reset.
    KvRegistrySimulateWriteFailure(20);
    EXPECT_EQ(ERROR_WRITE_FAULT, Set(key, L"Category to find", REG_DWORD, Bytes(&second, 4)));

    EXPECT_EQ(before, ReadFile(StoreFile()));
    EXPECT_EQ(std::vector<std::string>{"registry.kvreg"}, folder_.Names()) << "no temporary file is left";
    DWORD read = 0;
    EXPECT_TRUE(KvRegQueryDword(key, L"Category to find", read));
    // The failed value must not show up in reads either, so what the store answers stays in step
    // with its file.
    EXPECT_EQ(1u, read);

    ASSERT_EQ(ERROR_SUCCESS, Set(key, L"Category to find", REG_DWORD, Bytes(&second, 4)));
    EXPECT_TRUE(KvRegQueryDword(key, L"Category to find", read));
    EXPECT_EQ(2u, read);
}

TEST_F(RegistryTest, StoreThatCannotBeReadIsNeitherUsedNorReplaced) {
    // A folder in place of the file makes reading itself fail. Unlike damaged content, this must
    // not lead to a fresh, empty store.
    std::filesystem::create_directory(StoreFile());
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExW(HKEY_CURRENT_USER, settingsPath, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &key, nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));
    // Nothing was renamed aside and no other file was added.
    EXPECT_EQ(std::vector<std::string>{"registry.kvreg"}, folder_.Names());
}

TEST(RegistryLocation, DefaultsToTheUsersConfigurationFolder) {
    TempFolder home;
    // This variable would choose the file directly, so it is unset to let the default location
    // apply.
    EnvScope file("KV_REGISTRY_FILE", std::nullopt);
    EnvScope homeVar("HOME", home.path());
    {
        // Limited to this block, so that the variable can be given a value afterwards.
        EnvScope config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(home.path() + "/.config/kvaddin/registry.kvreg", KvRegistryFilePath());
    }
    EnvScope config("XDG_CONFIG_HOME", home / "cfg");
    // With XDG_CONFIG_HOME set, its folder takes the place of ".config" under the home folder.
    EXPECT_EQ(home.path() + "/cfg/kvaddin/registry.kvreg", KvRegistryFilePath());

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    RegCloseKey(key);
    // The "cfg" folder did not exist before, so writing the store also had to create the folders
    // above it.
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "cfg/kvaddin/registry.kvreg"));
}
} // namespace
