#include "SharedPatches.h"

#include <algorithm>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsRowCheck.h"

std::optional<bool> ShareAPatch(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const std::optional<double> shared = HsRowCheck::SharedFaceArea(a, b);
    if (!shared) return std::nullopt;
    const auto area = [](const TopoDS_Shape& s) {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(s, props);
        return props.Mass();
    };
    return *shared > 1e-9 * std::min(area(a), area(b));
}

int SolidsBySharedArea(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    std::vector<size_t> group(solids.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    const auto root = [&](size_t i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    int count = int(solids.size());
    for (size_t i = 0; i < solids.size(); ++i)
        for (size_t j = i + 1; j < solids.size(); ++j) {
            Bnd_Box a, b;
            BRepBndLib::Add(solids[i], a), BRepBndLib::Add(solids[j], b);
            if (a.IsOut(b) || root(i) == root(j)) continue;
            const std::optional<bool> shares = ShareAPatch(solids[i], solids[j]);
            if (!shares) return -1;
            if (*shares) group[root(j)] = root(i), --count;
        }
    return count;
}

bool KeepsApartSolidsSharing(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return false;
    const int joined = SolidsBySharedArea(shape);
    return joined >= 0 && joined < HsBrepUtil::CountOf(shape, TopAbs_SOLID);
}

bool FacesShareAPatch(const TopoDS_Shape& shape) {
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(solid.Current(), TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i)
            for (int j = i + 1; j <= faces.Extent(); ++j) {
                const TopoDS_Face &a = TopoDS::Face(faces(i)), &b = TopoDS::Face(faces(j));
                if (BRepAdaptor_Surface(a, false).GetType() != BRepAdaptor_Surface(b, false).GetType()) continue;
                Bnd_Box boxA, boxB;
                BRepBndLib::Add(a, boxA), BRepBndLib::Add(b, boxB);
                if (boxA.IsOut(boxB)) continue;
                if (ShareAPatch(a, b).value_or(false)) return true;
            }
    }
    return false;
}
