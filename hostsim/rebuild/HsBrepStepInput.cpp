#include "hostsim/rebuild/HsBrepStepInput.h"

#include <algorithm>
#include <typeinfo>

#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/rebuild/HsBrepPartState.h"

namespace {

// Gives read what a sketch is, in one order: its transform, its curves and its points.
template <class Read> void ReadSketch(const HsSketch& sketch, Read&& read) {
    double transform[16] = {};
    sketch.Transform().ToData(transform, 16);
    read(transform, 16);
    sketch.ForEachCurve([&read](const HsSketchCurve& curve) {
        const HsCurveData& d = curve.Data();
        const double head[] = {double(d.kind), d.radius,    double(d.direction), double(d.closed),
                               d.normal[0],    d.normal[1], d.normal[2],         double(d.points.size())};
        read(head, 8);
        for (const auto& p : d.points)
            read(p.data(), p.size());
    });
    sketch.ForEachPoint([&read](const HsSketchPoint& point) { read(point.Coords().data(), 3); });
}

// The sketch of a sketch feature, or null. A rebuild asks this of every sub-feature:
// an object that is a sketch itself is told by its type at once, as a cast across the
// interfaces walks all the bases of the object.
const HsSketch* SketchOf(const HsFeature& feature) {
    const IUnknown* object = static_cast<const IUnknown*>(feature.SpecificObject());
    if (!object) return nullptr;
    if (typeid(*object) == typeid(HsSketch))
        return static_cast<const HsSketch*>(dynamic_cast<const void*>(object));
    return dynamic_cast<const HsSketch*>(object);
}

// Gives values the values of every sub-feature below the feature, and sketch its sketches.
template <class Values, class Sketch>
void ReadSubFeatures(const HsFeature& feature, Values&& values, Sketch&& sketch) {
    for (const auto& sub : feature.SubFeatures()) {
        values(sub->Values());
        if (const HsSketch* s = SketchOf(*sub)) sketch(*s);
        ReadSubFeatures(*sub, values, sketch);
    }
}

bool SameBox(const Bnd_Box& a, const Bnd_Box& b) {
    if (a.IsVoid() || b.IsVoid()) return a.IsVoid() == b.IsVoid();
    double ea[6], eb[6];
    a.Get(ea[0], ea[1], ea[2], ea[3], ea[4], ea[5]);
    b.Get(eb[0], eb[1], eb[2], eb[3], eb[4], eb[5]);
    return std::equal(ea, ea + 6, eb) && a.GetGap() == b.GetGap();
}

} // namespace

HsBrepStepInput InputOf(HsFeature& feature) {
    HsBrepStepInput in{feature.Name(), feature.TypeName(), feature.Values(), {}, {}};
    ReadSubFeatures(
        feature, [&in](const HsValues& v) { in.subValues.push_back(v); },
        [&in](const HsSketch& sketch) {
            ReadSketch(sketch,
                       [&in](const double* d, size_t n) { in.sketches.insert(in.sketches.end(), d, d + n); });
        });
    return in;
}

bool ReadsAsBefore(HsFeature& feature, const HsBrepStepInput& in) {
    if (feature.Name() != in.name || feature.TypeName() != in.type || feature.Values() != in.values)
        return false;
    bool same = true;
    size_t values = 0, at = 0;
    ReadSubFeatures(
        feature,
        [&](const HsValues& v) {
            same = same && values < in.subValues.size() && in.subValues[values] == v;
            ++values;
        },
        [&](const HsSketch& sketch) {
            ReadSketch(sketch, [&](const double* d, size_t n) {
                same = same && at + n <= in.sketches.size() &&
                       std::equal(d, d + n, in.sketches.begin() + long(at));
                at += n;
            });
        });
    return same && values == in.subValues.size() && at == in.sketches.size();
}

bool HsBrepPartGeometry::Movable(const Record& record, const StatePtr& input) {
    if (!record.movable || record.Failed() || !input || record.input == input)
        return false;
    return !record.boundsRead || SameBox(*record.boundsRead, BoundsOf(*input));
}
