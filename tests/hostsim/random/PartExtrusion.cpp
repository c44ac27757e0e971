/*
 * Builds a drawn tool as a sketched boss or cut, keeps the drawn numbers among the feature's
 * values, and reads the tool back from them.
 */
#include "PartExtrusion.h"

#include "RandomPartMakers.h"
#include "hostsim/HsFeatureData.h"
#include "hostsim/HsFixture.h"
#include "hostsim/rebuild/HsBrepStep.h"

PartStep Extrusion(const std::wstring& name, const RandomTool& t) {
    return [=](HsPartBuilder& p) {
        HsValues values{
            {"Tool", t.Values()}, {"Depth1", t.Z1() - t.Z0()}, {"EndCondition1", LONG(Through(t))}};
        p.Feature(name, t.adds ? L"Boss" : L"Cut", values).ProfileSketch(name + L"Sketch", [t](HsSketch& s) {
            // A cut from z 7 to 10 is sketched at 10 with depth 3, a boss of that span at 7; the
            // sketch's normal is +z for both.
            s.SetTransform(HsFixtures::SketchPlane({0, 0, t.adds ? t.Z0() : t.Z1()}, {0, 0, 1}));
            if (t.box)
                HsFixtures::Rectangle(s, t.v[0], t.v[1], t.v[3], t.v[4]);
            else
                s.AddCurve(HsFixtures::Circle(t.v[0], t.v[1], t.v[2]));
        });
    };
}

RandomTool ToolOf(const HsValues& values) {
    const RandomTool drawn = RandomTool::FromValues(values.Doubles("Tool"));
    // Extrusion sets Depth1, so its presence tells an extruded tool from a bare one.
    return values.Has("Depth1") ? AsExtruded(drawn) : drawn;
}

HsBrepStepFn ExtrusionReadingShape(const std::wstring& type) {
    return [type](HsStepContext& c) {
        if (c.Shape().IsNull()) return false;
        return HsFeatureTypes::Find(type)->GeometryStep()(c);
    };
}
