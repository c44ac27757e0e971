// Tight boxes kept with what they rest on. A face's tight box takes the kernel many
// steps on a curved or spline face, and is asked again for faces that never change:
// an entity's box (IFace::IGetBox), the box of a shape a rebuild made after rounds.
//
// HsBrepKeptBox is what a face's box rests on: its surface and each of its edges with
// their curves, ranges and tolerances. Kernel operations that fix or join shapes update
// the edges and faces they share with other shapes in place; a box made before such a
// change is no longer the face's box.
//
// HsBrepFaceBoxes makes the tight box of a shape (BRepBndLib::AddOptimal without
// triangulation or tolerances, exactly) from the boxes of its faces, each kept while
// what it rests on is as it was, and the box of any edge or vertex outside them.
//
//   HsBrepFaceBoxes boxes;
//   const Bnd_Box box = boxes.TightBox(shape);   // each face boxed once
#pragma once

#include <vector>

#include <Bnd_Box.hxx>
#include <NCollection_DataMap.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

struct HsBrepKeptBox {
    explicit HsBrepKeptBox(const TopoDS_Face& face);
    bool SameGeometry(const HsBrepKeptBox& other) const {
        return parts == other.parts && values == other.values && places == other.places;
    }

    std::vector<const void*> parts;
    std::vector<double> values;
    std::vector<TopLoc_Location> places;
    double box[6] = {};
};

class HsBrepFaceBoxes {
public:
    Bnd_Box TightBox(const TopoDS_Shape& shape);
    void Clear() { boxes_.Clear(); }

private:
    struct Kept {
        HsBrepKeptBox rests;
        Bnd_Box box;
    };
    // The face's box as kept, or null when it has none or what it rests on changed.
    const Bnd_Box* Find(const TopoDS_Face& face) const;
    NCollection_DataMap<TopoDS_Shape, Kept, TopTools_ShapeMapHasher> boxes_;
};
