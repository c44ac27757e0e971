// The tests the one-Boolean ways of a row decide with (HsBrepSplit).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsRowShell.h"
#include "hostsim/rebuild/HsShapeTable.h"

namespace {

TopoDS_Shell ShellOf(const TopoDS_Shape& solid) {
    return TopoDS::Shell(TopExp_Explorer(solid, TopAbs_SHELL).Current());
}

TopLoc_Location Shift(double dx) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(dx, 0, 0));
    return TopLoc_Location(t);
}

// A shell of the faces the function makes of each of the shell's faces (as the shell holds them).
TopoDS_Shell Remade(const TopoDS_Shell& shell,
                    const std::function<TopoDS_Shape(const TopoDS_Shape&, int)>& face) {
    BRep_Builder builder;
    TopoDS_Shell out;
    builder.MakeShell(out);
    int i = 0;
    for (TopoDS_Iterator f(shell, false, false); f.More(); f.Next(), ++i) {
        const TopoDS_Shape made = face(f.Value(), i);
        if (!made.IsNull()) builder.Add(out, made);
    }
    return out;
}

// A new face on the face's surface, bounded by its wires, the first moved by the location.
TopoDS_Shape MovedWire(const TopoDS_Shape& face, const TopLoc_Location& at) {
    BRep_Builder builder;
    TopoDS_Face made;
    builder.MakeFace(made, BRep_Tool::Surface(TopoDS::Face(face)), 1e-7);
    bool first = true;
    for (TopoDS_Iterator w(face, false, false); w.More(); w.Next(), first = false)
        builder.Add(made, first ? w.Value().Moved(at) : w.Value());
    made.Orientation(face.Orientation());
    return made;
}

struct ShellCase {
    const char* name;
    TopoDS_Shell shell;
    bool closed;
};

std::vector<ShellCase> ShellCases() {
    const TopoDS_Shell box = ShellOf(BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    const TopoDS_Shell other = ShellOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 0), 1, 1, 1).Shape());
    const TopLoc_Location away = Shift(10);
    auto keep = [](const TopoDS_Shape& f, int) { return f; };
    BRep_Builder builder;
    TopoDS_Shell two = Remade(box, keep);
    for (TopoDS_Iterator f(other, false, false); f.More(); f.Next())
        builder.Add(two, f.Value());
    TopoDS_Shell twice = Remade(box, keep);
    builder.Add(twice, TopoDS_Iterator(box).Value());
    return {
        {"a box", box, true},
        {"a box, reversed", TopoDS::Shell(box.Reversed()), true},
        {"a box, moved", TopoDS::Shell(box.Moved(away)), true},
        {"a box, internal", TopoDS::Shell(box.Oriented(TopAbs_INTERNAL)), false},
        {"a sphere (degenerated poles, a seam)", ShellOf(BRepPrimAPI_MakeSphere(1).Shape()), true},
        {"a sphere, moved and reversed",
         TopoDS::Shell(ShellOf(BRepPrimAPI_MakeSphere(1).Shape()).Moved(away).Reversed()), true},
        {"every face moved alike", Remade(box, [&](const TopoDS_Shape& f, int) { return f.Moved(away); }),
         true},
        {"every face's outer wire moved alike",
         Remade(box, [&](const TopoDS_Shape& f, int) { return MovedWire(f, away); }), true},
        {"one face moved", Remade(box, [&](const TopoDS_Shape& f, int i) { return i ? f : f.Moved(away); }),
         false},
        {"one face's wire moved",
         Remade(box, [&](const TopoDS_Shape& f, int i) { return i ? f : MovedWire(f, away); }), false},
        {"one face missing", Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : TopoDS_Shape(); }),
         false},
        {"one face reversed", Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : f.Reversed(); }),
         false},
        {"one face internal",
         Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : f.Oriented(TopAbs_INTERNAL); }),
         false},
        {"one face twice", twice, false},
        {"two closed shells apart", two, false},
    };
}

// A new face on the face's surface, bounded by its wires but the last.
TopoDS_Shape WithoutLastWire(const TopoDS_Shape& face) {
    BRep_Builder builder;
    TopoDS_Face made;
    builder.MakeFace(made, BRep_Tool::Surface(TopoDS::Face(face)), 1e-7);
    int left = face.NbChildren() - 1;
    for (TopoDS_Iterator w(face, false, false); w.More() && left > 0; w.Next(), --left)
        builder.Add(made, w.Value());
    made.Orientation(face.Orientation());
    return made;
}

// A block with nine blind holes in its top: a face of ten wires.
TopoDS_Shape HoledTop() {
    TopoDS_Shape shape = BRepPrimAPI_MakeBox(10, 10, 2).Shape();
    for (int i = 0; i < 9; ++i) {
        const gp_Ax2 at(gp_Pnt(2 + 3 * (i % 3), 2 + 3 * (i / 3), 1), gp::DZ());
        shape = BRepAlgoAPI_Cut(shape, BRepPrimAPI_MakeCylinder(at, 0.5, 2).Shape()).Shape();
    }
    return shape;
}

TEST(ClosedShell, FacesCloseUpOnlyWhenEachEdgeBoundsOneFaceEachWayInOnePart) {
    for (const ShellCase& c : ShellCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsBrepSplit::OneClosedShell(c.shell), c.closed);
    }
}

// A hole tangent to a block's side touches it along a line: the kernel's cut leaves that
// line an edge of the side's two faces and the hole's two, or, where the hole's seam lies
// on it, an edge inside the side's face. Such a shell closes as the row's body
// held it, and only so.
TEST(ClosedShell, ALineWhereTheBodyTouchesItselfClosesOnlyWhereTheBodyHeldIt) {
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    auto holed = [&](double x, double y) {
        return BRepAlgoAPI_Cut(block, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -1), gp::DZ()), 1, 12).Shape())
            .Shape();
    };
    const struct {
        const char* name;
        TopoDS_Shape body;
    } cases[] = {{"its side on the front", holed(5, 1)}, {"its seam on the end", holed(9, 5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TopoDS_Shell shell = ShellOf(c.body);
        EXPECT_FALSE(HsBrepSplit::OneClosedShell(shell));
        EXPECT_TRUE(HsBrepSplit::OneClosedShell(shell, c.body));
        EXPECT_FALSE(HsBrepSplit::OneClosedShell(shell, block));
    }
    // A face and its reverse bound the same edges twice each way: the block held each
    // of them as an edge of two faces.
    const TopoDS_Shell box = ShellOf(block);
    TopoDS_Shell doubled = Remade(box, [](const TopoDS_Shape& f, int) { return f; });
    BRep_Builder().Add(doubled, TopoDS_Iterator(box).Value().Reversed());
    EXPECT_FALSE(HsBrepSplit::OneClosedShell(doubled, block));
}

// The shell's faces, each a group of its own, and the hint that group g was group g.
std::pair<std::vector<HsRowShell::Faces>, std::vector<long>> FacesApart(const TopoDS_Shell& shell) {
    std::pair<std::vector<HsRowShell::Faces>, std::vector<long>> apart;
    for (TopoDS_Iterator f(shell); f.More(); f.Next()) {
        apart.second.push_back(long(apart.first.size()));
        apart.first.push_back({TopoDS::Face(f.Value())});
    }
    return apart;
}

// A shell kept closed, then each case's faces checked by those that changed from it: the
// answers are the whole shell's, and a shell not closed is not kept.
TEST(ClosedShell, AShellKeptChecksTheFacesThatChangedAsTheWholeShellIsChecked) {
    const TopoDS_Shell box = ShellOf(BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    const TopoDS_Shape body = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    for (const ShellCase& c : ShellCases()) {
        SCOPED_TRACE(c.name);
        auto [keptFaces, keptWas] = FacesApart(box);
        std::unique_ptr<HsRowShell> kept = HsRowShell::Close(nullptr, body, keptFaces, {}, {});
        ASSERT_TRUE(kept);
        auto [faces, was] = FacesApart(c.shell);
        const std::unique_ptr<HsRowShell> now = HsRowShell::Close(std::move(kept), body, faces, was, {});
        EXPECT_EQ(bool(now), c.closed);
    }
    // The faces that changed alone are counted: none, one remade on the same edges (its
    // uses go and come), the faces in other groups than before (hints that miss). A face
    // of many wires remade on its surface takes the place of the one that went, and its
    // wires alone are compared.
    const TopoDS_Shell holed = ShellOf(HoledTop());
    auto manyWires = [](const TopoDS_Shape& f) { return f.NbChildren() >= 8; };
    const struct {
        const char* name;
        TopoDS_Shell shell;
        std::function<TopoDS_Shape(const TopoDS_Shape&, int)> face;
        bool apart, closed;
        size_t changed;
    } changes[] = {
        {"the same faces", box, [](const TopoDS_Shape& f, int) { return f; }, true, true, 0},
        {"one face remade on its wires", box,
         [](const TopoDS_Shape& f, int i) { return i ? f : MovedWire(f, TopLoc_Location()); }, true, true, 2},
        {"the same faces in one group", box, [](const TopoDS_Shape& f, int) { return f; }, false, true, 0},
        {"a face of many wires remade on them", holed,
         [&](const TopoDS_Shape& f, int) { return manyWires(f) ? MovedWire(f, TopLoc_Location()) : f; }, true,
         true, 1},
        {"a face of many wires remade with one moved", holed,
         [&](const TopoDS_Shape& f, int) { return manyWires(f) ? MovedWire(f, Shift(1)) : f; }, true, false, 0},
        {"a face of many wires remade without its last", holed,
         [&](const TopoDS_Shape& f, int) { return manyWires(f) ? WithoutLastWire(f) : f; }, true, false, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        auto [keptFaces, keptWas] = FacesApart(c.shell);
        std::unique_ptr<HsRowShell> kept = HsRowShell::Close(nullptr, body, keptFaces, {}, {});
        ASSERT_TRUE(kept);
        const TopoDS_Shell remade = Remade(c.shell, c.face);
        ASSERT_EQ(HsBrepSplit::OneClosedShell(remade), c.closed);
        auto [faces, was] = FacesApart(remade);
        if (!c.apart) {
            HsRowShell::Faces all;
            for (const HsRowShell::Faces& g : faces)
                all.push_back(g.front());
            faces = {all};
        }
        const std::unique_ptr<HsRowShell> now = HsRowShell::Close(std::move(kept), body, faces, was, {});
        ASSERT_EQ(bool(now), c.closed);
        if (now) {
            EXPECT_EQ(now->Changed(), c.changed);
        }
    }
    // A second box beside the kept one shares no edge with it: not one shell.
    const TopoDS_Shell other = ShellOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 0), 1, 1, 1).Shape());
    auto [keptFaces, keptWas] = FacesApart(box);
    std::unique_ptr<HsRowShell> kept = HsRowShell::Close(nullptr, body, keptFaces, {}, {});
    HsRowShell::Faces beside;
    for (TopoDS_Iterator f(other); f.More(); f.Next())
        beside.push_back(TopoDS::Face(f.Value()));
    EXPECT_FALSE(HsRowShell::Close(std::move(kept), body, keptFaces, keptWas, beside));
}

// Rows of box-shaped tools laid out in ways a sweep over their boxes could get wrong.
struct Layout {
    const char* name;
    std::vector<TopoDS_Solid> solids;
    size_t groups = 0; // of at most 8 tools; not checked when 0
};

TopoDS_Solid Cube(double x, double y, double z, double side = 1) {
    return TopoDS::Solid(BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), side, side, side).Shape());
}

std::vector<Layout> Layouts() {
    std::vector<Layout> layouts{{"one tool", {Cube(0, 0, 0)}, 1}};
    Layout grid{"a grid of tools apart, some overlapping or touching their neighbours", {}};
    for (int i = 0; i < 64; ++i)
        grid.solids.push_back(
            Cube(3 * (i % 8) + (i % 5 == 0 ? 2.5 : 0), 3 * (i / 8) + (i % 7 == 0 ? 2 : 0), 0));
    layouts.push_back(grid);
    Layout column{"a column along y, every box spanning the same x", {}};
    for (int i = 0; i < 40; ++i)
        column.solids.push_back(Cube(0, 1.5 * i + (i % 3 == 0 ? 0.6 : 0), 0));
    layouts.push_back(column);
    Layout chain{"a chain along z of boxes each touching the next", {}, 1};
    for (int i = 0; i < 30; ++i)
        chain.solids.push_back(Cube(0.01 * i, 0, double(i)));
    layouts.push_back(chain);
    Layout posts{"posts through a plate, all spanning its thickness, two crossing", {}};
    for (int i = 0; i < 50; ++i)
        posts.solids.push_back(TopoDS::Solid(
            BRepPrimAPI_MakeBox(gp_Pnt(7.3 * (i % 9) - (i == 11 ? 6.8 : 0), 5.1 * (i / 9), -20), 1, 1, 40)
                .Shape()));
    layouts.push_back(posts);
    // Each hole's box spans the plate, its rim tool's only the top: by their centres the
    // two lie far apart along the curve, yet they meet, and the pairs lie apart.
    Layout rims{"holes through a plate, each with a short tool at its top", {}, 0};
    for (int i = 0; i < 48; ++i) {
        const double x = 6.0 * (i % 8), y = 6.0 * (i / 8);
        rims.solids.push_back(TopoDS::Solid(BRepPrimAPI_MakeBox(gp_Pnt(x, y, -1000), 2, 2, 1005).Shape()));
        rims.solids.push_back(TopoDS::Solid(BRepPrimAPI_MakeBox(gp_Pnt(x - 0.5, y - 0.5, 4.5), 3, 3, 0.6).Shape()));
    }
    layouts.push_back(rims);
    Layout nested{"boxes within a large one", {Cube(0, 0, 0, 100)}, 1};
    for (int i = 0; i < 20; ++i)
        nested.solids.push_back(Cube(4.0 * i + 1, 50, 50));
    layouts.push_back(nested);
    return layouts;
}

TEST(ToolSolids, PairsOfMeetingToolsAreThoseTheirBoxesFindNear) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        HsBrepSplit::ToolSolids tools(layout.solids);
        std::set<std::pair<int, int>> near;
        for (int i = 0; i < tools.Count(); ++i)
            for (int t : tools.Near(tools.Box(i)))
                if (t != i) near.insert({std::min(i, t), std::max(i, t)});
        std::vector<std::pair<int, int>> meeting;
        for (auto [i, t] : tools.Meeting())
            meeting.emplace_back(std::min(i, t), std::max(i, t));
        std::sort(meeting.begin(), meeting.end());
        const std::vector<std::pair<int, int>> expected(near.begin(), near.end());
        EXPECT_EQ(meeting, expected);
    }
}

TEST(ToolSolids, GroupsHoldEveryToolOnceAndMeetingToolsTogether) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        HsBrepSplit::ToolSolids tools(layout.solids);
        const std::vector<std::vector<int>> groups = HsBrepSplit::GroupsApart(tools, 8);
        std::vector<int> groupOf(layout.solids.size(), -1);
        for (size_t g = 0; g < groups.size(); ++g)
            for (int t : groups[g]) {
                EXPECT_EQ(groupOf[size_t(t)], -1) << t;
                groupOf[size_t(t)] = int(g);
            }
        EXPECT_EQ(std::count(groupOf.begin(), groupOf.end(), -1), 0);
        std::vector<int> joined(layout.solids.size());
        std::iota(joined.begin(), joined.end(), 0);
        auto root = [&joined](int r) {
            while (joined[size_t(r)] != r)
                r = joined[size_t(r)];
            return r;
        };
        for (auto [i, t] : tools.Meeting()) {
            EXPECT_EQ(groupOf[size_t(i)], groupOf[size_t(t)]) << i << " " << t;
            joined[size_t(root(i))] = root(t);
        }
        // More than 8 only where the group's tools all meet, one by another.
        for (const std::vector<int>& group : groups)
            if (group.size() > 8) {
                for (int t : group)
                    EXPECT_EQ(root(t), root(group.front())) << "a group of " << group.size();
            }
        if (layout.groups) {
            EXPECT_EQ(groups.size(), layout.groups);
        }
    }
}

} // namespace

// Shapes are told apart as the kernel's maps tell them: by TShape and location, not
// orientation; a value once bound stays; the table grows past its first size.
TEST(ShapeTable, TellsShapesApartByTShapeAndLocationAndKeepsTheFirstValue) {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer f(box, TopAbs_FACE); f.More(); f.Next())
        faces.push_back(f.Current());
    HsShapeTable<int> table;
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(table.Bind(faces[i], int(i)), int(i));
    const TopoDS_Shape moved = faces[2].Moved(Shift(5));
    struct Case {
        const char* what;
        TopoDS_Shape shape;
        const int* expected; // null: not bound
    };
    const int two = 2, three = 3;
    const Case cases[] = {
        {"a face as bound", faces[3], &three},
        {"the face reversed", faces[2].Reversed(), &two},
        {"the face moved", moved, nullptr},
        {"a face of another box", TopExp_Explorer(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), TopAbs_FACE).Current(),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int* found = table.Seek(c.shape);
        ASSERT_EQ(found == nullptr, c.expected == nullptr);
        if (found) {
            EXPECT_EQ(*found, *c.expected);
        }
    }
    EXPECT_EQ(table.Bind(faces[2].Reversed(), 99), 2); // bound already: the first value stays
    EXPECT_EQ(table.Bind(moved, 7), 7);                 // a moved shape is a shape of its own
    EXPECT_EQ(*table.Seek(moved), 7);
    EXPECT_EQ(table.Bind(moved.Reversed(), 8), 7);

    std::vector<TopoDS_Shape> vertices;
    for (int i = 0; i < 1000; ++i)
        vertices.push_back(BRepBuilderAPI_MakeVertex(gp_Pnt(i, 0, 0)).Shape());
    for (int i = 0; i < 1000; ++i)
        table.Bind(vertices[size_t(i)], 100 + i);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(*table.Seek(vertices[size_t(i)]), 100 + i) << i;
    int count = 0;
    long sum = 0;
    table.ForEach([&](int v) { ++count, sum += v; });
    EXPECT_EQ(count, 6 + 1 + 1000);
    EXPECT_EQ(sum, 15 + 7 + 1000 * 100 + 999 * 1000 / 2);
}

