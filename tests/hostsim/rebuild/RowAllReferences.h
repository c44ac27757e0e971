// The rows of additions and removals the row tests hold the host to, and what the
// kernel's Booleans make of each number of a row's tools to hold it against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/PlateTools.h"

struct RowCase {
    const char* name;
    std::vector<std::pair<TopoDS_Shape, bool>> tools; // made by features T1, T2, ...; true: adds
    HsCutWay way;
    TopoDS_Shape base = PlateShape();
    // Where the kernel's Booleans one tool at a time go wrong: the volume measured
    // apart, in mm^3. Where the tools all remove, the kernel's one cut of the tools
    // gives it, and that cut of the first tools is what each number of tools must make;
    // else each addition is the kernel's general fuse of the shape and the addition
    // (both kept as solids), each removal its cut.
    double volume = 0;
    // The additions lie inside the base and fill part of what removals before them took:
    // the kernel's one cut of the base by each removal less the additions after it
    // makes what each number of tools must.
    bool fills = false;
    // The additions meet no removal: the kernel's one cut of the base by the removals
    // among each number of tools, then its fuse of each addition among them, makes what
    // that number of tools must.
    bool apart = false;
    // Each tool a row of its own makes what the row makes. Not where the kernel's cut of
    // one removal after another goes wrong and only their one cut is right.
    bool alone = true;
    // The tools all add and none shares volume with the base: the base beside the
    // kernel's fuse of each number of tools makes what that number of tools must.
    bool beside = false;
    // Where the kernel's steps are right too: the row's volume measured apart, in mm^3.
    double exact = 0;
    // The row's pieces tell its mass; not where they were decided but put no solid
    // together and the kernel's cuts in turn, not their volume, made the row.
    bool told = true;
    // Where an addition's face lies on a face of the body near a line of touch, the kernel's
    // fuse parts that face or keeps it whole by the order of the body's faces alone: each
    // addition is the fuse that parts more of the body as it is and with its faces in
    // reverse order (PartingFuse).
    bool parting = false;
    // Where an addition shares volume with one solid of the body and lies on a face of
    // another, the kernel's fuse of the whole body may keep the first apart, overlapping
    // it: each addition is the kernel's fuse of it with the solids it shares volume with,
    // then of that with the others (held to `volume` besides).
    bool sharedFirst = false;
    // The kernel measures its own steps off `exact` (their faces close only within
    // tolerance), where the host's measure of them is exact: the told volume is held to
    // the host's measure alone.
    bool kernelMeasureOff = false;
};

// The kernel's one cut of the base by each of the first n tools that removes, less the
// additions after it among them; each face owned by the tool it came from.
inline HsBrepShape CutLessFills(const RowCase& c, size_t n, const std::vector<std::wstring>& names) {
    std::vector<HsBrepHistory> removals;
    for (size_t i = 0; i < n; ++i) {
        if (!c.tools[i].second) {
            removals.emplace_back(c.tools[i].first, names[i]);
            continue;
        }
        for (HsBrepHistory& removal : removals) {
            BRepAlgoAPI_Cut less(removal.Result().shape, c.tools[i].first);
            EXPECT_TRUE(less.IsDone());
            removal.Apply(less, names[i]);
        }
    }
    std::vector<HsBrepHistory::Tool> named;
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(c.base);
    for (const HsBrepHistory& removal : removals) {
        cutters.Append(removal.Result().shape);
        for (const auto& face : removal.Result().features)
            named.push_back({face.first, &face.second});
    }
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(cutters);
    cut.Build();
    EXPECT_TRUE(cut.IsDone());
    HsBrepHistory made(c.base, L"Base");
    made.Apply(cut, names[n - 1], named);
    return made.Result();
}

// The kernel's one cut of the base by the removals among the first n tools, then its
// fuse of each addition among them; each face owned by the tool it came from.
inline HsBrepShape CutThenFuse(const RowCase& c, size_t n, const std::vector<std::wstring>& names) {
    HsBrepHistory made(c.base, L"Base");
    std::vector<HsBrepHistory::Tool> named;
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(c.base);
    size_t last = n;
    for (size_t i = 0; i < n; ++i)
        if (!c.tools[i].second) {
            named.push_back({c.tools[i].first, &names[i]});
            cutters.Append(c.tools[i].first);
            last = i;
        }
    if (last < n) {
        BRepAlgoAPI_Cut cut;
        cut.SetArguments(arguments);
        cut.SetTools(cutters);
        cut.Build();
        EXPECT_TRUE(cut.IsDone());
        made.Apply(cut, names[last], named);
    }
    for (size_t i = 0; i < n; ++i)
        if (c.tools[i].second) {
            BRepAlgoAPI_Fuse fuse(made.Result().shape, c.tools[i].first);
            EXPECT_TRUE(fuse.IsDone());
            made.Apply(fuse, names[i]);
        }
    return made.Result();
}

// The base beside the kernel's fuse of the first n tools; each face owned by the tool
// it came from.
inline HsBrepShape BaseBesideFused(const RowCase& c, size_t n, const std::vector<std::wstring>& names) {
    HsBrepHistory added(c.tools[0].first, names[0]);
    for (size_t i = 1; i < n; ++i) {
        BRepAlgoAPI_Fuse fuse(added.Result().shape, c.tools[i].first);
        EXPECT_TRUE(fuse.IsDone());
        added.Apply(fuse, names[i]);
    }
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    builder.Add(both, c.base);
    builder.Add(both, added.Result().shape);
    const HsBrepHistory::Owners owners = added.OwnersOfFaces();
    static const std::wstring base = L"Base";
    HsBrepHistory made(c.base, base);
    made.Apply(
        both,
        [&](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : &base;
        },
        names[n - 1]);
    return made.Result();
}

// The kernel's fuse of the addition with the shape's solids it shares volume with, then of
// that with the others, as the history's next steps, made by feature.
inline void FuseSharedFirst(HsBrepHistory& made, const TopoDS_Shape& addition, const std::wstring& feature) {
    BRep_Builder builder;
    TopoDS_Compound shared, rest, kept;
    for (TopoDS_Compound* c : {&shared, &rest, &kept})
        builder.MakeCompound(*c);
    for (TopExp_Explorer s(made.Result().shape, TopAbs_SOLID); s.More(); s.Next()) {
        const bool shares = VolumeOf(BRepAlgoAPI_Common(s.Current(), addition).Shape()) > 1e-9 * VolumeOf(addition);
        builder.Add(shares ? shared : rest, s.Current());
        if (!shares) builder.Add(kept, s.Current());
    }
    BRepAlgoAPI_Fuse first(shared, addition);
    EXPECT_TRUE(first.IsDone());
    for (TopExp_Explorer s(first.Shape(), TopAbs_SOLID); s.More(); s.Next())
        builder.Add(kept, s.Current());
    made.Apply(kept, first, feature, {{addition, &feature}});
    BRepAlgoAPI_Fuse second(rest, first.Shape());
    EXPECT_TRUE(second.IsDone());
    made.Apply(second, feature);
}

// What the row's first k tools make, for each k: the kernel's Boolean of each tool in
// turn, or where the row says its steps go wrong, its one cut of the first k (of each
// removal less what the additions fill) or its general fuse of each addition.
inline std::vector<HsBrepShape> References(const RowCase& c, const std::vector<std::wstring>& names) {
    HsBrepHistory made(c.base, L"Base");
    std::vector<HsBrepShape> after{made.Result()};
    std::vector<HsBrepHistory::Tool> named;
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(c.base);
    const bool adds = std::any_of(c.tools.begin(), c.tools.end(), [](const auto& t) { return t.second; });
    for (size_t i = 0; i < c.tools.size(); ++i) {
        if (c.fills || c.apart) {
            after.push_back(c.fills ? CutLessFills(c, i + 1, names) : CutThenFuse(c, i + 1, names));
            continue;
        }
        if (c.beside) {
            after.push_back(BaseBesideFused(c, i + 1, names));
            continue;
        }
        if (c.sharedFirst && c.tools[i].second) {
            FuseSharedFirst(made, c.tools[i].first, names[i]);
            after.push_back(made.Result());
            continue;
        }
        std::unique_ptr<BRepAlgoAPI_BuilderAlgo> op;
        if (c.volume > 0 && c.tools[i].second) {
            TopTools_ListOfShape both;
            both.Append(made.Result().shape);
            both.Append(c.tools[i].first);
            op = std::make_unique<BRepAlgoAPI_BuilderAlgo>();
            op->SetArguments(both);
            op->Build();
        } else if (c.volume > 0 && !adds) {
            auto cut = std::make_unique<BRepAlgoAPI_Cut>();
            named.push_back({c.tools[i].first, &names[i]});
            cutters.Append(c.tools[i].first);
            cut->SetArguments(arguments);
            cut->SetTools(cutters);
            cut->Build();
            op = std::move(cut);
            made = HsBrepHistory(c.base, L"Base");
        } else if (c.tools[i].second && c.parting) {
            op = PartingFuse(made.Result().shape, c.tools[i].first);
        } else if (c.tools[i].second) {
            op = std::make_unique<BRepAlgoAPI_Fuse>(made.Result().shape, c.tools[i].first);
        } else {
            op = std::make_unique<BRepAlgoAPI_Cut>(made.Result().shape, c.tools[i].first);
        }
        EXPECT_TRUE(op->IsDone());
        made.Apply(*op, names[i], named);
        after.push_back(made.Result());
    }
    return after;
}

// The same solid, with the same faces for each feature.
inline void ExpectSameSolid(const HsBrepShape& made, const HsBrepShape& reference) {
    EXPECT_TRUE(BRepCheck_Analyzer(made.shape).IsValid());
    EXPECT_NEAR(VolumeOf(made.shape), VolumeOf(reference.shape), 1e-12);
    EXPECT_EQ(CountOf(made.shape, TopAbs_SOLID), CountOf(reference.shape, TopAbs_SOLID));
    EXPECT_EQ(CountOf(made.shape, TopAbs_SHELL), CountOf(reference.shape, TopAbs_SHELL));
    EXPECT_EQ(CountOf(made.shape, TopAbs_FACE), CountOf(reference.shape, TopAbs_FACE));
    std::map<std::wstring, int> owned, ownedThere;
    for (const auto& face : made.features)
        ++owned[face.second];
    for (const auto& face : reference.features)
        ++ownedThere[face.second];
    EXPECT_EQ(owned, ownedThere);
}
