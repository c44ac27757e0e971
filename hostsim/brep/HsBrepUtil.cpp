#include "hostsim/brep/HsBrepUtil.h"

#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>

bool HsBrepUtil::TightBox(const TopoDS_Shape& shape, double* box) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(shape, b, false, false);
    if (b.IsVoid()) return false;
    b.Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    return true;
}

TopoDS_Shape HsBrepUtil::EmptyCompound() {
    TopoDS_Compound empty;
    BRep_Builder().MakeCompound(empty);
    return empty;
}
