#include "hostsim/rebuild/HsRowMass.h"

#include <algorithm>
#include <cmath>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/measure/HsBrepMeasure.h"

bool HsRowMass::Measure() {
    // Every piece is measured about one point, so that the pieces' measures add up.
    Bnd_Box box;
    for (const TopoDS_Face& face : pieces_)
        BRepBndLib::Add(face, box, false);
    if (!Sums::About(box, about_, size_)) return false;
    double xmin, ymin, zmin, xmax, ymax, zmax;
    box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    reach_ = gp_XYZ(xmax - xmin, ymax - ymin, zmax - zmin) / 2;
    std::vector<Sums> of(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
        bool byGaps = false;
        if (!Sums::OfFace(pieces_[i], about_, size_, of[i], &byGaps)) return false;
        byGaps_ = byGaps_ || byGaps;
    }
    SumAfter(of, after_);
    return true;
}

void HsRowMass::SumAfter(const std::vector<Sums>& of, std::vector<Sums>& out) const {
    // side: how the piece bounds the shape (+1 as oriented, -1 reversed, 0 not); sign:
    // whether it is counted in or taken out.
    Sums total, lost;
    for (size_t i = 0; i < pieces_.size(); ++i)
        total.Count(of[i], initial_[i], 1.0, lost);
    Accumulate(of, total, lost, out);
}

std::vector<HsMassSums> HsRowMass::VolumesAbout(const gp_XYZ& point) const {
    std::vector<Sums> of(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
        HsBrepMeasure::Moments m;
        if (!HsBrepMeasure::Integrate(pieces_[i], point, size_, m)) return {};
        of[i].volume = m.volume;
        of[i].volumeScale = m.volumeScale;
    }
    std::vector<Sums> after;
    SumAfter(of, after);
    return after;
}

bool HsRowMass::Close() {
    // The volume and its scale alone, about the far point: all the check needs.
    const std::vector<Sums> farAfter = VolumesAbout(Sums::FarFrom(about_, size_));
    if (farAfter.empty()) return false;
    // Where they bound no one region, the sum moves with the point linearly; about a point
    // of the gap it is the volume, and the gap lies within the pieces' box: the sum's
    // slope along each axis, from the sums a scale away along it, tells how far it reaches.
    std::vector<Sums> alongAxis[3];
    for (int axis = 0; axis < 3; ++axis) {
        gp_XYZ point = about_;
        point.SetCoord(axis + 1, point.Coord(axis + 1) + size_);
        alongAxis[axis] = VolumesAbout(point);
        if (alongAxis[axis].empty()) return false;
    }
    spread_.assign(tools_ + 1, 0.0);
    bool closed = true;
    // Where no piece bounds the shape, the sums are rounding: there is nothing to tell.
    for (size_t k = 0; k <= tools_; ++k) {
        double overBox = 0;
        for (int axis = 0; axis < 3; ++axis)
            overBox += std::fabs(alongAxis[axis][k].volume - after_[k].volume) / size_ * reach_.Coord(axis + 1);
        spread_[k] = std::max(std::fabs(after_[k].volume - farAfter[k].volume), overBox);
        closed = closed && (after_[k].bounding == 0 ||
                            Sums::OneRegion(after_[k].volume, farAfter[k].volume, farAfter[k].volumeScale));
    }
    return closed;
}

bool HsRowMass::MeasureChanges() {
    std::vector<size_t> changed;
    for (const Change& c : changes_)
        changed.push_back(c.piece);
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    Bnd_Box box;
    for (size_t piece : changed)
        BRepBndLib::Add(pieces_[piece], box, false);
    double size = 0;
    changed_.assign(tools_ + 1, Sums{});
    if (!Sums::About(box, changedAbout_, size)) return true; // no tool changed anything
    std::vector<Sums> of(pieces_.size());
    for (size_t piece : changed)
        if (!Sums::OfFace(pieces_[piece], changedAbout_, size, of[piece])) return false;
    Accumulate(of, Sums{}, Sums{}, changed_);
    return true;
}

void HsRowMass::Accumulate(const std::vector<Sums>& of, Sums total, Sums lost, std::vector<Sums>& out) const {
    out.assign(tools_ + 1, Sums{});
    // A removal that takes the whole body takes its large shares out again: what rounding
    // dropped is kept, so that what is left (a small stud) is told whole.
    auto change = changes_.begin();
    for (size_t k = 0; k <= tools_; ++k) {
        out[k] = total.Kept(lost);
        for (; change != changes_.end() && change->tool == k; ++change) {
            total.Count(of[change->piece], change->from, -1.0, lost);
            total.Count(of[change->piece], change->to, 1.0, lost);
        }
    }
}

bool HsRowMass::Holds(size_t tools, const TopoDS_Shape& shape) {
    double values[12] = {};
    if (!Summed(tools, values)) return true;
    // Pieces that bound no one region sum to a volume that rests on the point they are
    // measured about (voids that meet, two tangent: 3.8 mm^3 short of the exact part, 6.7
    // apart about the far point): they tell it only within that spread, which still
    // catches a way that loses or keeps a region.
    const double spread = TellsVolume() || tools >= spread_.size() ? 0.0 : spread_[tools];
    // Far above the measures' own difference (a relative 1e-8), far below any loss.
    const auto near = [&](double volume) {
        return std::fabs(volume - values[3]) <= 1e-6 * std::fabs(values[3]) + spread;
    };
    if (near(HsBrepUtil::Volume(shape))) return true;
    // The kernel's quick measure may be off on a sound shape (where an edge ends short of
    // its vertex it counts a strip to the gap); the pieces are measured as the part tells
    // its mass, so a shape that loses nothing holds that measure too.
    HsBrepMeasure::Moments moments;
    return HsBrepMeasure::Integrate(shape, moments) && near(moments.volume);
}

bool HsRowMass::At(size_t tools, double values[12]) {
    return Tells() && Summed(tools, values);
}

bool HsRowMass::Summed(size_t tools, double values[12]) {
    if (!Measurable() || tools > tools_) return false;
    // No piece bounds the shape after a removal that took all of it: what the sums
    // hold then is rounding.
    if (after_[tools].bounding == 0) return false;
    return after_[tools].Values(about_, values);
}

bool HsRowMass::Between(size_t from, size_t to, const double base[12], double values[12]) {
    if (!Tells() || !HsMeasureOnce(changesMeasured_, changesSound_, [this] { return MeasureChanges(); }) ||
        from > to || to > tools_)
        return false;
    Sums total = Sums::OfValues(base, changedAbout_);
    total.Count(changed_[to], 1, 1.0);
    if (from > 0) total.Count(changed_[from], 1, -1.0);
    return total.Values(changedAbout_, values);
}
