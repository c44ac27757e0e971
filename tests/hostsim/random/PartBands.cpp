#include "PartBands.h"

#include <cmath>
#include <functional>
#include <string>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include "BlendBand.h"
#include "PartExtrusion.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"

namespace {

// The tools the part built after features[i], as it holds them now.
std::vector<RandomTool> BuiltAfter(HsDocument* part, const std::vector<PartFeature>& features, size_t i) {
    std::vector<RandomTool> tools;
    for (size_t j = i + 1; j < features.size(); ++j) {
        HsFeature* later = part->FindFeatureByName(features[j].name);
        if (features[j].tool && later->IsBuilt() && later->Status() == 0) tools.push_back(ToolOf(later->Values()));
    }
    return tools;
}

// What `use` answers of the blend features[i]'s edge on the part's shape just before it;
// false where the shape is empty, the blend's point is as near another edge, or the kernel
// throws. The part's tree position is put back after.
bool OnEdgeBefore(HsDocument* part, const PartFeature& f,
                  const std::function<bool(const TopoDS_Shape&, const TopoDS_Edge&)>& use) {
    std::wstring last;
    for (const auto& built : part->Features())
        if (built->IsBuilt()) last = built->Name();
    part->SetRollback(kvTreeBefore, f.name);
    const TopoDS_Shape shape = dynamic_cast<HsBrepPartGeometry*>(part->Geometry())->Shape();
    bool answer = false;
    if (!shape.IsNull()) {
        const HsBrepNearest::Found edge = HsBrepNearest(shape, TopAbs_EDGE).Nearest(gp_Pnt(f.at[0], f.at[1], f.at[2]));
        try {
            answer = !edge.ambiguous && !edge.shape.IsNull() && use(shape, TopoDS::Edge(edge.shape));
        } catch (const Standard_Failure&) {
            answer = false; // the band is not made: no measure of it
        }
    }
    if (last == part->Features().back()->Name())
        part->SetRollback(kvTreeEnd, L"");
    else
        part->SetRollback(kvTreeAfter, last);
    return answer;
}

Bnd_Box BoxOf(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    return box;
}

} // namespace

bool FilledLater(HsDocument* part, const std::vector<PartFeature>& features, size_t i) {
    std::vector<RandomTool> boxes;
    for (const RandomTool& t : BuiltAfter(part, features, i))
        if (t.box && t.adds) boxes.push_back(t);
    if (boxes.empty()) return false;
    const PartFeature& f = features[i];
    return OnEdgeBefore(part, f, [&](const TopoDS_Shape& shape, const TopoDS_Edge& edge) {
        for (const RandomTool& t : boxes)
            if (BandWithinBox(shape, edge, f.fillet, f.size, gp_Pnt(t.v[0], t.v[1], t.v[2]),
                              gp_Pnt(t.v[3], t.v[4], t.v[5])))
                return true;
        return false;
    });
}

std::optional<double> BandShareClearOfLater(HsDocument* part, const std::vector<PartFeature>& features, size_t i) {
    const PartFeature& f = features[i];
    const std::vector<RandomTool> later = BuiltAfter(part, features, i);
    double share = 0.0;
    const bool counted = OnEdgeBefore(part, f, [&](const TopoDS_Shape& shape, const TopoDS_Edge& edge) {
        bool adds = false;
        double length = 0.0;
        const TopoDS_Shape band = BlendBand(shape, edge, f.fillet, f.size, &adds, &length);
        if (band.IsNull()) return false;
        Bnd_Box bandBox = BoxOf(band);
        bandBox.Enlarge(10 * Precision::Confusion());
        for (const RandomTool& t : later)
            if (!BoxOf(t.Shape(1.0)).IsOut(bandBox)) return false;
        const double volume = VolumeOf(band);
        BRepAlgoAPI_Common common(shape, band);
        if (!common.IsDone() || common.HasErrors() || volume <= 0) return false;
        // What the band shares with the shape: all of it for a take, none for a fill.
        const double shared = VolumeOf(common.Shape()), off = 1e-6 * volume;
        if (adds ? shared > off : std::fabs(shared - volume) > off) return false;
        share = adds ? volume : -volume;
        return true;
    });
    return counted ? std::optional<double>(share) : std::nullopt;
}
