// The tree's includes against the table of include directions, and the check itself
// on small trees of its own.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "IncludeScan.h"
#include "IncludeTable.h"
#include "platform/win/WinTestSupport.h"

namespace {

using kvlayering::CheckIncludes;
using kvlayering::IncludeTable;
using kvlayering::ReadIncludes;

// Both the real tree and the small trees are checked with these folders. A folder that does not
// exist is skipped without a word, so a small tree need not have all three.
const std::vector<std::string> kCheckedFolders = {"platform", "hostsim", "src"};

// One line per refusal, so that a test compares the whole list, its order included, as a single
// text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

IncludeTable TableOf(const std::string& text) {
    std::istringstream in(text);
    IncludeTable table;
    std::string error;
    EXPECT_TRUE(IncludeTable::Parse(in, table, error)) << error;
    return table;
}

// If the text parses after all, the check here fails and the reason comes back empty, so the
// caller's own comparison fails too.
std::string ParseError(const std::string& text) {
    std::istringstream in(text);
    IncludeTable table;
    std::string error;
    EXPECT_FALSE(IncludeTable::Parse(in, table, error)) << text;
    return error;
}

TEST(IncludeDirections, TreeIncludesOnlyWhatItsTableAllows) {
    const std::filesystem::path root = KV_SOURCE_DIR;
    std::ifstream text(root / "tests/platform/layering/include_directions.txt");
    ASSERT_TRUE(text) << "the table of include directions is missing";
    IncludeTable table;
    std::string error;
    ASSERT_TRUE(IncludeTable::Parse(text, table, error)) << error;

    // A scan that found nothing would pass for any table.
    for (const std::string& folder : kCheckedFolders)
        EXPECT_FALSE(ReadIncludes(root, {folder}).empty()) << "no include read below " << folder;
    const std::vector<std::string> refusals = CheckIncludes(root, table, kCheckedFolders);
    EXPECT_TRUE(refusals.empty()) << Joined(refusals);
}

// Holds one of each row form: a comment, nested folders, a reference, a '!' refusal, two folders
// sharing a row, a continuation and an exception. The leading blanks before src/b/One.h make that
// line a continuation, so the indentation is part of the data.
const char kLayers[] = R"(# a comment
platform/          : platform/
hostsim/brep/      : OCCT platform/ hostsim/brep/ hostsim/HsObject.h
hostsim/rebuild/   : @hostsim/brep/ hostsim/rebuild/
hostsim/           : OCCT platform/ hostsim/ !hostsim/fixtures/
src/a/ src/b/      : platform/ src/a/
                     src/b/One.h
except src/a/Odd.cpp : src/c/Two.h
)";

TEST(IncludeTable, LongestFolderDecidesTheRowAndTheItem) {
    const IncludeTable table = TableOf(kLayers);
    // Both hostsim/ and hostsim/rebuild/ hold this file; the longer one decides.
    EXPECT_EQ(table.RowOf("hostsim/rebuild/deep/Step.cpp"), "hostsim/rebuild/");
    EXPECT_EQ(table.RowOf("hostsim/HsDocument.cpp"), "hostsim/");
    EXPECT_EQ(table.RowOf("src/c/Two.h"), "");

    EXPECT_TRUE(table.Allows("hostsim/", "hostsim/types/HsListView.h"));
    // The items hostsim/ and !hostsim/fixtures/ both hold the header, and the longer one is the
    // refusal.
    EXPECT_FALSE(table.Allows("hostsim/", "hostsim/fixtures/HsFixtureShapes.h"));
    EXPECT_TRUE(table.Allows("hostsim/brep/", "hostsim/HsObject.h"));
    EXPECT_FALSE(table.Allows("hostsim/brep/", "hostsim/HsObjects.h"));
    // A row takes nothing from the row of its parent folder: hostsim/ allows this header,
    // hostsim/brep/ does not list it.
    EXPECT_FALSE(table.Allows("hostsim/brep/", "hostsim/rebuild/HsBrepStep.h"));
}

TEST(IncludeTable, ReferenceTakesInTheOtherRowAndContinuationsExtendEveryFolderOfTheirRow) {
    const IncludeTable table = TableOf(kLayers);
    // Neither this header nor the kernel is written in the row of hostsim/rebuild/; both arrive
    // through @hostsim/brep/.
    EXPECT_TRUE(table.Allows("hostsim/rebuild/", "hostsim/HsObject.h"));
    EXPECT_TRUE(table.Allows("hostsim/rebuild/", "hostsim/rebuild/HsBrepStep.h"));
    EXPECT_TRUE(table.AllowsKernel("hostsim/rebuild/"));
    EXPECT_FALSE(table.AllowsKernel("src/a/"));

    for (const char* row : {"src/a/", "src/b/"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(table.Allows(row, "src/b/One.h"));
        EXPECT_FALSE(table.Allows(row, "src/b/Other.h"));
    }
}

TEST(IncludeTable, ExceptionLetsThroughOnlyItsExactPair) {
    const IncludeTable table = TableOf(kLayers);
    // File and include must both match; the next two lines change one of them each.
    EXPECT_TRUE(table.Excepts("src/a/Odd.cpp", "src/c/Two.h"));
    EXPECT_FALSE(table.Excepts("src/a/Other.cpp", "src/c/Two.h"));
    EXPECT_FALSE(table.Excepts("src/a/Odd.cpp", "src/c/Three.h"));
}

TEST(IncludeTable, UnreadableRowsAreRefusedWithTheirLine) {
    EXPECT_EQ(ParseError("platform/ : platform/\nsrc/ platform/\n"),
              "line 2: no ':' between the folders and what they may include");
    EXPECT_NE(ParseError("src/ : @hostsim/\n").find("refers to @hostsim/"), std::string::npos);
    // Each pass only swaps one reference for another, so expansion never runs out of them and
    // stops at its pass limit.
    EXPECT_NE(ParseError("a/ : @b/\nb/ : @a/\n").find("circle"), std::string::npos);
    EXPECT_NE(ParseError("   platform/\n").find("no row above"), std::string::npos);
    EXPECT_NE(ParseError("src : platform/\n").find("'src'"), std::string::npos);
}

// A tree of a few files, with the table above.
class IncludeCheck : public ::testing::Test {
protected:
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(folder_.path()) / file;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a scan reads it.
        std::ofstream(path) << text;
    }
    std::vector<std::string> Refusals() {
        return CheckIncludes(folder_.path(), TableOf(kLayers), kCheckedFolders);
    }

    wintest::TempFolder folder_;
};

TEST_F(IncludeCheck, RefusedIncludeIsNamedWithItsFileAndLine) {
    // Included files have to exist, even empty: a name that is not found on disk counts as outside
    // the tree and would not be refused.
    Write("hostsim/HsObject.h", "");
    Write("hostsim/rebuild/HsBrepStep.h", "");
    Write("hostsim/brep/HsBrep.cpp", "#include <vector>\n"
                                     "#include \"hostsim/HsObject.h\"\n"
                                     "  #  include \"hostsim/rebuild/HsBrepStep.h\" // up a layer\n");
    EXPECT_EQ(Joined(Refusals()), "hostsim/brep/HsBrep.cpp:3: includes hostsim/rebuild/HsBrepStep.h, "
                                  "which the row of hostsim/brep/ does not allow\n");
}

TEST_F(IncludeCheck, QuotedNameIsFoundNextToItsIncluderBeforeTheIncludePath) {
    Write("src/a/Own.h", "");
    Write("src/Own.h", "");
    Write("src/b/Own.h", "");
    // Own.h exists both beside this file and in src/. The row allows src/a/ but not src/Own.h, so
    // the silence about Near.cpp shows that the neighbour was taken.
    Write("src/a/Near.cpp", "#include \"Own.h\"\n");
    Write("src/a/Far.cpp", "#include \"b/Own.h\"\n");
    Write("src/a/Angle.cpp", "#include <b/Own.h>\n");
    // The exception covers Two.h only, so just the second line is refused.
    Write("src/a/Odd.cpp", "#include \"c/Two.h\"\n#include \"c/Three.h\"\n");
    Write("src/c/Two.h", "");
    Write("src/c/Three.h", "");
    EXPECT_EQ(Joined(Refusals()),
              "src/a/Angle.cpp:1: includes src/b/Own.h, which the row of src/a/ does not allow\n"
              "src/a/Far.cpp:1: includes src/b/Own.h, which the row of src/a/ does not allow\n"
              "src/a/Odd.cpp:2: includes src/c/Three.h, which the row of src/a/ does not allow\n");
}

TEST_F(IncludeCheck, KernelHeadersOnlyWhereTheRowNamesThem) {
    Write("hostsim/brep/HsFace.cpp", "#include <TopoDS_Face.hxx>\n");
    Write("platform/com/Bad.h", "#include <gp_Pnt.hxx>\n#include <string>\n");
    // The row is looked up before the include itself, so a file outside all rows is refused even
    // for a standard header.
    Write("src/c/Loose.cpp", "#include <string>\n");
    EXPECT_EQ(Joined(Refusals()),
              "platform/com/Bad.h:1: includes the kernel's gp_Pnt.hxx, which the row of platform/ does not allow\n"
              "src/c/Loose.cpp:1: falls under no row of the table\n");
}

} // namespace
