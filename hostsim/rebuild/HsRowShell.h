// The shell a row made of faces put together (HsBrepFaceRow), kept with the uses of its
// edges, so that the next row over the same body is checked closed by the faces that
// changed: a change to one tool of a long row changes the faces of its group and of the
// faces several groups split, while walking every edge of the shell costs with the
// whole row at every rebuild.
//
// The check rests on the shell kept being one closed shell, each edge used once each way.
// The faces that go and those that come change the uses of their edges alone, so those
// edges are checked; the shell stays one connected part where the faces that came and
// those left on an edge that changed meet each other through those edges (every face
// left joins one of the latter through faces left). A face made again on the surface of
// one that goes, with many of its wires (a face several groups split, put together
// again), takes that face's place: only the wires the two do not share change. Where
// that does not tell, or a face is met twice, the whole shell is checked as
// HsBrepSplit::OneClosedShell checks it.
#pragma once

#include <memory>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsShapeTable.h"

class HsRowShell {
public:
    using Faces = std::vector<TopoDS_Face>;

    // Whether `groups` (each group's faces, oriented as the shell holds them) and `rest`
    // make one closed shell. kept: the shell checked so before (or null); was[g], where
    // not -1, the group of kept whose faces group g likely has again (a hint: the faces
    // are compared). Answers the shell so made, to keep for the next row over the body,
    // or null when the faces do not close up.
    static std::unique_ptr<HsRowShell> Close(std::unique_ptr<HsRowShell> kept, const TopoDS_Shape& body,
                                             std::vector<Faces> groups, const std::vector<long>& was,
                                             Faces rest);

    const TopoDS_Shape& Body() const { return body_; }
    // Faces checked one at a time in the last Close (for tests): those that went and came.
    size_t Changed() const { return changed_; }

private:
    explicit HsRowShell(const TopoDS_Shape& body) : body_(body) {}

    // The uses of an edge by the shell's faces, each way, and those faces (two, in a
    // closed shell: a seam's face twice), by their places (Place).
    struct Uses {
        int forward = 0, reversed = 0, count = 0;
        long faces[2] = {-1, -1};
        long touched = 0; // the change that last touched it
        bool bound = false;
    };
    // A face that goes, and the one that takes its place, if any.
    struct Going {
        const TopoDS_Face* face;
        const TopoDS_Face* by = nullptr;
    };

    // The shell kept becomes that of groups and rest; false, with the record no longer of
    // any shell, where that shell is not known to be one closed shell.
    bool Change(std::vector<Faces>& groups, const std::vector<long>& was, Faces& rest);
    // Pairs faces that came with faces that go on the same surface, where they hold many wires.
    static void Pair(std::vector<Going>& gone, std::vector<const TopoDS_Face*>& came);
    // Counts a use of the edge, oriented o in the shell, in (sign +1) or out (-1) for the
    // face at place `face`, noting the edge touched.
    bool CountUse(const TopoDS_Shape& edge, TopAbs_Orientation o, long face, int sign);
    // The same for each use of an edge by a face's child (oriented as the face holds it).
    bool Count(const TopoDS_Shape& child, TopAbs_Orientation way, long face, int sign);
    // The same for all of a face's children, or for those one face holds and the other not.
    bool CountFace(const TopoDS_Face& face, long place, int sign);
    bool CountDiffering(const TopoDS_Face& gone, const TopoDS_Face& by, long place, bool* changed);
    // Whether the faces that came (places) and those left on the touched edges meet through them.
    bool Joined(const std::vector<long>& came, bool anyLeft);
    // Whether edges no face uses any more, or faces gone, outnumber those in use.
    bool Worn() const { return entries_ > 2 * live_ + 4096 || placeEntries_ > 2 * faces_ + 4096; }

    TopoDS_Shape body_;
    std::vector<Faces> groups_;
    Faces rest_;
    HsShapeTable<Uses> edges_;
    HsShapeTable<long> placeOf_; // each face's place; -1 once it went
    std::vector<TopoDS_Shape> touched_;
    size_t entries_ = 0, live_ = 0, faces_ = 0, placeEntries_ = 0, changed_ = 0;
    long stamp_ = 0, places_ = 0;
};
