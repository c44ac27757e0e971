// A part for the simplification tests with one small feature of each kind the size
// filters and the volume collection tell apart beyond holes and plain extrusions, on a
// cube "Block" (10 x 10 x 10, corner at the origin), each made by its type's step:
//   "Fillet1"   radius 0.5 on the top front edge              removes 2.5 (1 - pi / 4)
//   "Chamfer1"  0.5 at 45 degrees on the top back edge         removes 1.25
//   "Revolve1"  a ring of radii 0.5 and 1.5, 1 high, on top    adds 2 pi
//   "RevCut1"   a groove of radii 2 and 2.5, 0.5 deep          removes 1.125 pi
//   "ThinPad1"  a "Boss" with the thin flag, 1 x 1 x 1 on top  adds 1
// Every feature's flag is off, as plain features of a part have it.
//
//   HsDocument* part = OpenSmallFeatureCube(*fx_, L"C:\\s\\Cube.krvprt");
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsFixture.h"
#include "hostsim/HsSketch.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"

namespace SmallFeatureCube {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFillet = 2.5 * (1 - kPi / 4), kChamfer = 1.25, kRing = 2 * kPi, kGroove = 1.125 * kPi,
                 kPad = 1.0;
constexpr double kVolume = 1000.0 - kFillet - kChamfer + kRing - kGroove + kPad;

// A rectangle in the plane y = 5 (x from x0 to x1, z from z0 to z1) turned about the
// vertical axis through (5, 5).
inline void Turned(HsPartBuilder& p, const wchar_t* name, const wchar_t* type, double x0, double x1,
                   double z0, double z1) {
    p.Feature(name, type,
              {{"Param1", LONG(0)},
               {"Thin", false},
               {"Angle1", 2 * kPi},
               {"AxisOrigin", std::vector<double>{5, 5, 0}},
               {"AxisDirection", std::vector<double>{0, 0, 1}}})
        .ProfileSketch(std::wstring(name) + L"Sketch", [=](HsSketch& s) {
            // Sketch x is model x, sketch y model -z.
            s.SetTransform(HsFixtures::SketchPlane({0, 5, 0}, {0, 1, 0}));
            HsFixtures::Rectangle(s, x0, -z1, x1, -z0);
        });
}
} // namespace SmallFeatureCube

inline HsDocument* OpenSmallFeatureCube(HsFixture& fx, const std::wstring& path) {
    using namespace SmallFeatureCube;
    using HsFixtures::EdgeAt;
    HsDocument* part = fx.OpenPart(path, [](HsPartBuilder& p) {
        p.Feature(L"Block", L"Base");
        p.Feature(L"Fillet1", L"Fillet",
                  {{"Kind", LONG(0)}, {"Radius", 0.5}, {"Items", HsLocators{EdgeAt(5, 0, 10)}}});
        p.Feature(L"Chamfer1", L"Chamfer",
                  {{"Type", LONG(1)},
                   {"Distance0", 0.5},
                   {"Angle", kPi / 4},
                   {"ListA", HsLocators{EdgeAt(5, 10, 10)}}});
        Turned(p, L"Revolve1", L"Revolution", 5.5, 6.5, 10, 11);
        Turned(p, L"RevCut1", L"RevCut", 7, 7.5, 9.5, 10);
        p.Feature(L"ThinPad1", L"Boss",
                  {{"Flag5", true}, {"Depth1", 1.0}, {"EndCondition1", LONG(0)}, {"ThinThickness1", 0.1}})
            .ProfileSketch(L"ThinPad1Sketch", [](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({8.5, 5, 10}, {0, 0, 1}));
                HsFixtures::Rectangle(s, -0.5, -0.5, 0.5, 0.5);
            });
        for (const auto& f : p.Doc().Features())
            f->SetFlag(false);
    });
    part->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Block", HsBrepSteps::Box(10, 10, 10)}}));
    return part;
}
