// kvsim's simplify by volume: a candidate's volume change and its limit (the factor
// times its part's volume) read as volumes, on a part and on each component of an assembly.
#include <gtest/gtest.h>

#include "KvsimProcess.h"
#include "platform/win/WinTestSupport.h"

namespace {

// A row of the volume search: the feature, its kind, the volume change and the limit.
std::string VolumeRow(const std::string& feature, const std::string& kind, const std::string& change,
                      const std::string& limit) {
    return feature + "\t" + kind + "\tVolume change\t" + change + "\t" + limit + "\tUnsuppressed\n";
}

const char* const kVolumeRowsHeader = "Feature\tKind\tDescription\tSize\tLimit\tStatus\n";
const char* const kChamferKind = "Distance-Distance Chamfer";

class KvsimSimplifyVolumes : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    wintest::TempFolder folder_;
};

TEST_F(KvsimSimplifyVolumes, APartsRowsShowTheVolumeChangeAndTheFactorTimesItsVolume) {
    // The plate's smaller holes are 6 mm across through its 10 mm: pi * 3^2 * 10 = 282.74 mm^3;
    // the plate is 57684.28 mm^3, so a factor of 0.01 makes the limit 576.84 mm^3.
    const KvsimResult r = Run({KvsimSample("plate.json"), "simplify", "--by-volume", "--kinds", "hole,chamfer",
                               "--factor", "0.01"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kVolumeRowsHeader + VolumeRow("Hole1", "Simple hole", "282.74mm^3", "576.84mm^3") +
                         VolumeRow("Hole2", "Simple hole", "282.74mm^3", "576.84mm^3") +
                         VolumeRow("Chamfer1", kChamferKind, "16.76mm^3", "576.84mm^3") +
                         VolumeRow("Chamfer2", kChamferKind, "16.76mm^3", "576.84mm^3"));
}

TEST_F(KvsimSimplifyVolumes, AnAssemblysRowsTakeEachComponentsPartVolumeTimesTheFactor) {
    const KvsimResult r =
        Run({KvsimSample("assembly.json"), "simplify", "--by-volume", "--kinds", "chamfer", "--factor", "0.05"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::string expected = std::string("Component\t") + kVolumeRowsHeader;
    for (const char* plate : {"Plate-1", "Plate-2", "Plate-3"})
        for (const char* chamfer : {"Chamfer1", "Chamfer2"})
            expected += plate + ("\t" + VolumeRow(chamfer, kChamferKind, "16.76mm^3", "2884.21mm^3"));
    expected += "Pin-1\t" + VolumeRow("PinChamfer", kChamferKind, "1.83mm^3", "19.54mm^3");
    EXPECT_EQ(r.out, expected);
}

} // namespace
