// Message texts through the add-in's message map, filled from the built English
// language resource library.
#include "addin/nrMessageMap.h"
#include "addin/nrqoxApp.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "ResourceLibraryFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Nothing is published until a test does it.
class MessageTextTest : public EnglishResourcesTest {
protected:
    // The base loads the library that LanguageApp is given, so it runs first.
    void SetUp() override {
        EnglishResourcesTest::SetUp();
        InitEnumTextTables();
        app = std::make_unique<LanguageApp>(library);
    }
    void TearDown() override {
        // The published pointer is to a member of this fixture and must be withdrawn before the
        // fixture goes. The application object goes before the base frees the library whose handle
        // it holds.
        nrqoxApp::PublishMessageMap(nullptr);
        app.reset();
        EnglishResourcesTest::TearDown();
    }

    void FillAndPublish() {
        map.Fill();
        nrqoxApp::PublishMessageMap(&map);
    }

    // Filling reads the application's language library.
    std::unique_ptr<LanguageApp> app;
    nrqoxkvMsgMap map;
};

// Filling alone is not enough: lookups go through the published map, so a filled but unpublished
// one gives no text.
TEST_F(MessageTextTest, NoTextBeforeAMapIsPublished) {
    map.Fill();
    EXPECT_EQ(CString(), GetMessageText(197));
    EXPECT_EQ(CString(), GetEnumText(1, GetSeedKindTextMap()));
}

TEST_F(MessageTextTest, FilledMapGivesTheTwelveRegisteredTexts) {
    FillAndPublish();
    const struct {
        int message;
        int string;
    } registered[] = {{197, 2983}, {198, 2872}, {199, 2886}, {200, 2887}, {201, 2898}, {202, 2899},
                      {721, 2989}, {867, 2990}, {716, 2982}, {718, 2984}, {717, 2985}};
    for (const auto& r : registered) {
        SCOPED_TRACE(r.message);
        // Read straight from the library by string number, as a second route to the same text.
        // Without the check for an empty text, two failed lookups would compare equal.
        const CString expected = LoadResString(r.string);
        EXPECT_FALSE(expected.IsEmpty());
        EXPECT_EQ(expected, GetMessageText(r.message));
    }
    EXPECT_EQ(CString(L"Faces only"), GetMessageText(197));
    EXPECT_NE(LoadResString(2871), GetMessageText(197));
}

TEST_F(MessageTextTest, UnregisteredMessagesHaveNoText) {
    FillAndPublish();
    for (int message : {0, 1, 2, 196, 203, 719, 2871, 2983, -1}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(CString(), GetMessageText(message));
    }
}

// The string number comes first, the message number second. A failed load must not replace Edge
// under message 5 with an empty text.
TEST_F(MessageTextTest, MissingStringLeavesTheMapUnchanged) {
    EXPECT_TRUE(map.AddResourceString(2886, 5));
    EXPECT_FALSE(map.AddResourceString(1, 5));
    EXPECT_EQ(CString(L"Edge"), map.GetText(5));
    EXPECT_FALSE(map.AddResourceString(1, 6));
    EXPECT_EQ(CString(), map.GetText(6));
}

// The fixture's app still holds the library, so the object without one has to take its place for
// the filled map to come out empty.
TEST_F(MessageTextTest, NoResourceModuleGivesAnEmptyMap) {
    KvAfxResetResourceHandle();
    LanguageApp withoutLibrary(nullptr);
    FillAndPublish();
    EXPECT_EQ(CString(), GetMessageText(197));
    EXPECT_EQ(CString(), LoadResString(2983));
}

TEST_F(MessageTextTest, EnumTextTranslatesThroughTableAndMessages) {
    FillAndPublish();
    // Value 2 leads to message 718 in table 61, and 718 leads to string 2984.
    EXPECT_EQ(GetMessageText(718), GetEnumText(2, GetSeedKindTextMap()));
    EXPECT_EQ(CString(L"Features and faces"), GetEnumText(2, GetSeedKindTextMap()));
    EXPECT_EQ(CString(L"Faces only"), GetEnumText(1, GetSeedKindTextMap()));
    EXPECT_EQ(CString(), GetEnumText(4, GetSeedKindTextMap()));
    EXPECT_EQ(CString(), GetEnumText(2, nullptr));
    // Table 72 gives all its values words; table 83's messages 1 and 2 have none.
    EXPECT_EQ(CString(L"Centroid"), GetEnumText(1, GetEnumTextTable(72)));
    EXPECT_EQ(CString(), GetEnumText(1, GetEnumTextTable(83)));
}

} // namespace
