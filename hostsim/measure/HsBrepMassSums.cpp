#include "hostsim/measure/HsBrepMassSums.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <GProp.hxx>
#include <NCollection_Map.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_OrientedShapeMapHasher.hxx>
#include <TopoDS.hxx>

#include "hostsim/measure/HsBrepMeasure.h"

namespace {

// How near the kernel's quick measure of a face's share of the volume comes to the
// host's, relative to the share: it is off by some 1e-5 on the faces of rounds.
constexpr double kAgree = 1e-4;
// How far the volumes of a change about two points may differ, relative to the faces'
// shares about the farther one: a hundred times the integration's accuracy, while faces
// that meet only within a blend's tolerance differ by some 1e-7 of it.
constexpr double kClosed = 1e-8;

// How much wider a face must be than its wire's gaps for the host's closing of them to
// tell its region: a hundred times (width taken as its area over its box's diagonal).
constexpr double kWideBesideGaps = 100;

bool WideBesideGaps(const TopoDS_Face& face, double area) {
    Bnd_Box box;
    BRepBndLib::Add(face, box, false);
    if (box.IsVoid()) return false;
    return kWideBesideGaps * HsBrepMeasure::WireGaps(face) * std::sqrt(box.SquareExtent()) <= area;
}

} // namespace

bool HsMassSums::About(const Bnd_Box& box, gp_XYZ& about, double& size) {
    if (box.IsVoid()) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    about = gp_XYZ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    size = gp_XYZ(x1 - x0, y1 - y0, z1 - z0).Modulus();
    return true;
}

bool HsMassSums::OfFace(const TopoDS_Face& face, const gp_XYZ& about, double size, HsMassSums& out,
                        bool* byGaps) {
    HsBrepMeasure::Moments moments;
    if (!HsBrepMeasure::Integrate(face, about, size, moments)) return false;
    const double quick = HsBrepMeasure::KernelVolume(face, about);
    // A face whose wire closes only within its vertices' tolerance (a strip narrower than a
    // blend's tolerance merged away) bounds one region to the host and another to the
    // kernel: its share is no measure of the region. Not so a face far wider than its
    // wire's gaps (an edge of a cylinder's cap running 2e-4 mm past its vertex on a face
    // 2 mm wide): the host's integral closes them by a segment, which moves the face by a
    // sliver of it, and the kernel's quick measure, reading each gap closed wherever its
    // integration starts, is the inexact side, within what the gaps let it move.
    const double apart = std::fabs(moments.volume - quick);
    const bool disagree = apart > kAgree * (moments.volumeScale + std::fabs(quick));
    if (disagree && !(apart <= HsBrepMeasure::OpenWireReach(face, about) && WideBesideGaps(face, moments.area)))
        return false;
    if (byGaps) *byGaps = disagree;
    out = {moments.area,       moments.volume,       moments.volumeScale,
           moments.areaMoment, moments.volumeMoment, moments.inertia};
    return true;
}

gp_XYZ HsMassSums::FarFrom(const gp_XYZ& about, double size) {
    return about + gp_XYZ(1, 2, 3) * (size / std::sqrt(14.0));
}

bool HsMassSums::OneRegion(double volume, double farVolume, double farScale) {
    return std::fabs(volume - farVolume) <= kClosed * farScale;
}

HsMassSums HsMassSums::OfValues(const double values[12], const gp_XYZ& about) {
    HsMassSums s;
    const gp_XYZ centre(values[0], values[1], values[2]);
    s.area = values[4];
    s.volume = values[3];
    s.volumeScale = std::fabs(values[3]);
    s.volumeMoment = centre * values[3];
    gp_Mat m;
    m.SetRows(gp_XYZ(values[6], values[9], values[10]), gp_XYZ(values[9], values[7], values[11]),
              gp_XYZ(values[10], values[11], values[8]));
    gp_Mat shift;
    GProp::HOperator(gp_Pnt(centre), gp_Pnt(about), values[3], shift);
    s.inertia = m + shift;
    return s;
}

void HsMassSums::Count(const HsMassSums& p, int side, double sign) {
    const double bounds = sign * std::abs(side), oriented = sign * side;
    area += bounds * p.area;
    areaMoment += p.areaMoment * bounds;
    volume += oriented * p.volume;
    volumeScale += bounds * p.volumeScale;
    volumeMoment += p.volumeMoment * oriented;
    inertia += p.inertia * oriented;
    bounding += long(sign) * std::abs(side);
}

namespace {

// Every sum of the measures, in one order.
constexpr int kSums = 18;
std::array<double*, kSums> SumsOf(HsMassSums& s) {
    std::array<double*, kSums> out{&s.area, &s.volume, &s.volumeScale};
    for (int i = 1; i <= 3; ++i)
        out[size_t(2 + i)] = &s.areaMoment.ChangeCoord(i), out[size_t(5 + i)] = &s.volumeMoment.ChangeCoord(i);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            out[size_t(6 + 3 * r + c - 1)] = &s.inertia.ChangeValue(r, c);
    return out;
}

} // namespace

void HsMassSums::Count(const HsMassSums& p, int side, double sign, HsMassSums& lost) {
    HsMassSums term;
    term.Count(p, side, sign);
    bounding += term.bounding;
    const std::array<double*, kSums> to = SumsOf(*this), by = SumsOf(term), dropped = SumsOf(lost);
    for (int i = 0; i < kSums; ++i) {
        const double a = *to[size_t(i)], b = *by[size_t(i)], sum = a + b;
        *dropped[size_t(i)] += std::fabs(a) >= std::fabs(b) ? (a - sum) + b : (b - sum) + a;
        *to[size_t(i)] = sum;
    }
}

HsMassSums HsMassSums::Kept(HsMassSums lost) const {
    HsMassSums out = *this;
    const std::array<double*, kSums> to = SumsOf(out), dropped = SumsOf(lost);
    for (int i = 0; i < kSums; ++i)
        *to[size_t(i)] += *dropped[size_t(i)];
    return out;
}

bool HsMassSums::Values(const gp_XYZ& about, double values[12]) const {
    if (!(area > 0) || !(volume > HsBrepMeasure::kRelativeAccuracy * volumeScale)) return false;
    const gp_XYZ centre = volumeMoment / volume;
    gp_Mat shift;
    GProp::HOperator(gp_Pnt(centre), gp_Pnt(about), volume, shift);
    const gp_Mat m = inertia - shift;
    const double out[12] = {centre.X(), centre.Y(), centre.Z(), volume,  area,    volume,
                            m(1, 1),    m(2, 2),    m(3, 3),    m(1, 2), m(1, 3), m(2, 3)};
    std::copy(out, out + 12, values);
    return true;
}

HsMassChange::HsMassChange(const TopoDS_Shape& before, const TopoDS_Shape& after) {
    using Faces = NCollection_Map<TopoDS_Shape, TopTools_OrientedShapeMapHasher>;
    Faces was, is;
    for (TopExp_Explorer f(before, TopAbs_FACE); f.More(); f.Next())
        was.Add(f.Current());
    for (TopExp_Explorer f(after, TopAbs_FACE); f.More(); f.Next())
        if (is.Add(f.Current()) && !was.Contains(f.Current())) in_.push_back(TopoDS::Face(f.Current()));
    // In the shape's order, so that the sums come out the same in every run.
    for (TopExp_Explorer f(before, TopAbs_FACE); f.More(); f.Next())
        if (!is.Contains(f.Current()) && was.Remove(f.Current())) out_.push_back(TopoDS::Face(f.Current()));
}

bool HsMassChange::Measure() {
    // Every face is measured about one point, so that the faces' shares add up.
    Bnd_Box box;
    for (const auto* faces : {&in_, &out_})
        for (const TopoDS_Face& face : *faces)
            BRepBndLib::Add(face, box, false);
    double size = 0;
    if (!HsMassSums::About(box, about_, size)) return true; // nothing changed
    for (const auto& [faces, sign] : {std::make_pair(&in_, 1.0), std::make_pair(&out_, -1.0)})
        for (const TopoDS_Face& face : *faces) {
            HsMassSums one;
            if (!HsMassSums::OfFace(face, about_, size, one)) return false;
            sums_.Count(one, 1, sign);
        }
    if (checkClosed_) closed_ = ClosesAbout(HsMassSums::FarFrom(about_, size), size);
    return true;
}

bool HsMassChange::ClosesAbout(const gp_XYZ& far, double size) const {
    double volume = 0, scale = 0;
    for (const auto& [faces, sign] : {std::make_pair(&in_, 1.0), std::make_pair(&out_, -1.0)})
        for (const TopoDS_Face& face : *faces) {
            HsBrepMeasure::Moments m;
            if (!HsBrepMeasure::Integrate(face, far, size, m)) return false;
            volume += sign * m.volume;
            scale += m.volumeScale;
        }
    return HsMassSums::OneRegion(sums_.volume, volume, scale);
}

bool HsMassChange::Measured() {
    if (!measured_) {
        HsMeasureOnce(measured_, sound_, [this] { return Measure(); });
        // The faces are no longer needed once measured.
        in_.clear();
        out_.clear();
    }
    return sound_;
}

bool HsMassChange::Volume(double* change) {
    if (!Measured()) return false;
    *change = sums_.volume;
    return true;
}

bool HsMassChange::ClosedVolume(double* change) {
    checkClosed_ = !measured_;
    return Volume(change) && closed_;
}

bool HsMassChange::Apply(const double before[12], double after[12]) {
    if (!Measured()) return false;
    HsMassSums total = HsMassSums::OfValues(before, about_);
    total.Count(sums_, 1, 1.0);
    return total.Values(about_, after);
}
