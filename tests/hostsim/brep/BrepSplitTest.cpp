// The tests the one-Boolean ways of a row decide with (HsBrepSplit).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"

namespace {

// Builds shells that differ in one respect from a closed box or sphere and checks whether
// HsBrepSplit::OneClosedShell accepts them. The helpers rebuild a shell face by face, so a case
// can move, reverse, drop or alter one face, or treat all of them alike. Faces that are passed
// through keep sharing their edges, which lets a change to a single face break the match with its
// neighbours.
TopoDS_Shell ShellOf(const TopoDS_Shape& solid) {
    return TopoDS::Shell(TopExp_Explorer(solid, TopAbs_SHELL).Current());
}

TopLoc_Location Shift(double dx) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(dx, 0, 0));
    return TopLoc_Location(t);
}

// A shell of the faces the function makes of each of the shell's faces (as the shell holds them).
TopoDS_Shell Remade(const TopoDS_Shell& shell, const std::function<TopoDS_Shape(const TopoDS_Shape&, int)>& face) {
    BRep_Builder builder;
    TopoDS_Shell out;
    builder.MakeShell(out);
    int i = 0;
    // The two false flags stop the iterator from applying the shell's own orientation and location
    // to the faces.
    for (TopoDS_Iterator f(shell, false, false); f.More(); f.Next(), ++i) {
        const TopoDS_Shape made = face(f.Value(), i);
        // A null result leaves the face out, which is how the case with a missing face is made.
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
    // A newly made face is forward. Without its old orientation a reversed face would use its
    // edges the wrong way round, and the shell with all wires moved alike would no longer match
    // up.
    made.Orientation(face.Orientation());
    return made;
}

TEST(ClosedShell, FacesCloseUpOnlyWhenEachEdgeBoundsOneFaceEachWayInOnePart) {
    const TopoDS_Shell box = ShellOf(BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    const TopoDS_Shell other = ShellOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 0), 1, 1, 1).Shape());
    const TopLoc_Location away = Shift(10);
    auto keep = [](const TopoDS_Shape& f, int) { return f; };
    BRep_Builder builder;
    // The faces go into a new shell because copies of a shape share their contents, and adding to
    // a copy of the box would change the box as well.
    TopoDS_Shell two = Remade(box, keep);
    for (TopoDS_Iterator f(other, false, false); f.More(); f.Next())
        builder.Add(two, f.Value());
    TopoDS_Shell twice = Remade(box, keep);
    // Repeating the first face gives each of its four edges a third use.
    builder.Add(twice, TopoDS_Iterator(box).Value());
    // In the cases that write i ? f, index 0 is the one face changed. The last case has every edge
    // properly matched and fails for being in two parts.
    const struct {
        const char* name;
        TopoDS_Shell shell;
        bool closed;
    } cases[] = {
        {"a box", box, true},
        {"a box, reversed", TopoDS::Shell(box.Reversed()), true},
        {"a box, moved", TopoDS::Shell(box.Moved(away)), true},
        {"a box, internal", TopoDS::Shell(box.Oriented(TopAbs_INTERNAL)), false},
        {"a sphere (degenerated poles, a seam)", ShellOf(BRepPrimAPI_MakeSphere(1).Shape()), true},
        {"a sphere, moved and reversed",
         TopoDS::Shell(ShellOf(BRepPrimAPI_MakeSphere(1).Shape()).Moved(away).Reversed()), true},
        {"every face moved alike", Remade(box, [&](const TopoDS_Shape& f, int) { return f.Moved(away); }), true},
        {"every face's outer wire moved alike",
         Remade(box, [&](const TopoDS_Shape& f, int) { return MovedWire(f, away); }), true},
        {"one face moved", Remade(box, [&](const TopoDS_Shape& f, int i) { return i ? f : f.Moved(away); }),
         false},
        {"one face's wire moved",
         Remade(box, [&](const TopoDS_Shape& f, int i) { return i ? f : MovedWire(f, away); }), false},
        {"one face missing",
         Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : TopoDS_Shape(); }), false},
        {"one face reversed", Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : f.Reversed(); }),
         false},
        {"one face internal",
         Remade(box, [](const TopoDS_Shape& f, int i) { return i ? f : f.Oriented(TopAbs_INTERNAL); }), false},
        {"one face twice", twice, false},
        {"two closed shells apart", two, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsBrepSplit::OneClosedShell(c.shell), c.closed);
    }
}

} // namespace
