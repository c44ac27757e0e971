/*
 * Builders that fill simulated documents through chained calls, and the registration that runs
 * them. A part or assembly builder remembers the last item it added, so modifiers such as
 * SuppressedIn or SkippedIn apply to it and have to follow the call that adds it. HsFixture stores
 * a build function with a path, and the application runs it on a fresh builder when that file is
 * opened or loaded. Assembly components load their models by path, so those files have to be
 * registered or open before the assembly is built.
 */
#include "hostsim/HsFixture.h"

#include <cmath>

// Moves both markers, so a following Sub hangs below this feature. The values are assigned
// directly, without going through a definition or the type's Validate rule.
HsPartBuilder& HsPartBuilder::Feature(const std::wstring& name, const std::wstring& type, HsValues values) {
    last_ = lastTop_ = doc_.AddFeature(name, type);
    last_->Values() = std::move(values);
    return *this;
}

// lastTop_ stays put, so consecutive calls make siblings, not a chain. With no top-level feature
// yet, the sub-feature becomes a top-level one.
HsPartBuilder& HsPartBuilder::Sub(const std::wstring& name, const std::wstring& type, HsValues values) {
    if (!lastTop_) return Feature(name, type, std::move(values));
    last_ = lastTop_->AddSubFeature(name, type);
    last_->Values() = std::move(values);
    return *this;
}

HsPartBuilder& HsPartBuilder::Bulk(size_t count, const std::vector<HsBulkKind>& mix) {
    // The modulo below would divide by zero on an empty mix.
    if (mix.empty()) return *this;
    std::vector<size_t> numbers(mix.size(), 0);
    // Kinds sharing a stem share its numbering, so names stay unique.
    std::vector<size_t> numberOf(mix.size());
    // Maps each kind to the first kind with the same stem, whose counter it shares. With
    // AdapterMix, entries 0 to 3 all map to 0 and the fillet to itself, 4.
    for (size_t k = 0; k < mix.size(); ++k) {
        numberOf[k] = k;
        for (size_t j = 0; j < k; ++j)
            if (mix[j].stem == mix[k].stem) {
                numberOf[k] = j;
                break;
            }
    }
    for (size_t i = 0; i < count; ++i) {
        const HsBulkKind& kind = mix[i % mix.size()];
        // Incremented before use, so numbering starts at 1. With AdapterMix, i = 8 wraps to entry
        // 0 and gives "Chamfer5". The counters are local, so a second Bulk call on the part starts
        // again at 1.
        const size_t number = ++numbers[numberOf[i % mix.size()]];
        Feature(kind.stem + std::to_wstring(number), kind.type, kind.values);
    }
    return *this;
}

HsPartBuilder& HsPartBuilder::Sketch(const std::wstring& name, const std::function<void(HsSketch&)>& fill) {
    Feature(name, L"ProfileFeature");
    // The feature takes ownership; the returned pointer is only borrowed to run fill.
    HsSketch* sketch = last_->OwnSpecificObject(HsMakeOwned<HsSketch>(last_));
    if (fill) fill(*sketch);
    return *this;
}

HsPartBuilder& HsPartBuilder::ProfileSketch(const std::wstring& name,
                                            const std::function<void(HsSketch&)>& fill) {
    // Matters when there is no top-level feature: Sub then falls back to Feature, which would make
    // the sketch itself the parent of later sub-features. Restoring the null prevents that.
    HsFeature* top = lastTop_;
    Sub(name, L"ProfileFeature");
    HsSketch* sketch = last_->OwnSpecificObject(HsMakeOwned<HsSketch>(last_));
    if (fill) fill(*sketch);
    lastTop_ = top;
    return *this;
}

namespace HsFixtures {

// The normal may have any length except zero, which would divide by zero in unit.
HsXform SketchPlane(const std::array<double, 3>& origin, const std::array<double, 3>& normal) {
    auto unit = [](std::array<double, 3> v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return std::array<double, 3>{v[0] / n, v[1] / n, v[2] / n};
    };
    auto cross = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                     a[0] * b[1] - a[1] * b[0]};
    };
    const std::array<double, 3> z = unit(normal);
    // The seed must not be parallel to z, or the cross product vanishes and cannot be normalised.
    // A normal of (0, 0, 1) takes seed (1, 0, 0) and yields y = (0, 1, 0), x = (1, 0, 0).
    const std::array<double, 3> seed = std::fabs(z[0]) < 0.9 ? std::array<double, 3>{1, 0, 0}
                                                             : std::array<double, 3>{0, 1, 0};
    const std::array<double, 3> y = unit(cross(z, seed));
    // Already of unit length, since y and z are perpendicular unit vectors.
    const std::array<double, 3> x = cross(y, z);
    // Rows are the sketch axes in model space, so the rotation takes model to sketch.
    HsXform m;
    m.r = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
    // The translation is minus the rotated origin, so the origin lands on sketch (0, 0, 0). With
    // unrotated axes, origin (1, 2, 3) gives (-1, -2, -3).
    for (int i = 0; i < 3; ++i)
        m.t[size_t(i)] = -(m.r[size_t(3 * i)] * origin[0] + m.r[size_t(3 * i + 1)] * origin[1] +
                           m.r[size_t(3 * i + 2)] * origin[2]);
    return m;
}

HsCurveData Circle(double x, double y, double radius) {
    HsCurveData c;
    c.kind = kvSketchCurveArc;
    // Centre, then start and end, which coincide because the circle is full.
    c.points = {{x, y, 0}, {x + radius, y, 0}, {x + radius, y, 0}};
    c.radius = radius;
    c.closed = 1;
    c.normal = {0, 0, 1};
    return c;
}

void Rectangle(HsSketch& sketch, double x0, double y0, double x1, double y1) {
    const std::array<std::array<double, 3>, 4> corner{{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}};
    for (size_t i = 0; i < 4; ++i) {
        HsCurveData line;
        line.kind = kvSketchCurveLine;
        // The modulo joins the fourth line back to the first corner, and neighbouring lines share
        // exactly equal end points, so the loop closes without gaps.
        line.points = {corner[i], corner[(i + 1) % 4]};
        sketch.AddCurve(line);
    }
}

// Bulk walks this list in order, so a count of 16 gives eight chamfers and two of each other type.
std::vector<HsBulkKind> AdapterMix() {
    return {
        {L"Chamfer", L"Chamfer", {{"Type", 1}, {"Distance0", 0.001}, {"Angle", 0.785398}}},
        {L"Chamfer", L"Chamfer", {{"Type", 2}, {"Distance0", 0.001}, {"Distance1", 0.002}}},
        {L"Chamfer", L"Chamfer", {{"Type", 18}, {"Distance0", 0.002}, {"EqualDistance", true}}},
        {L"Chamfer",
         L"Chamfer",
         {{"Type", 3}, {"VertexDistance0", 0.001}, {"VertexDistance1", 0.001}, {"VertexDistance2", 0.002}}},
        {L"Fillet", L"Fillet", {{"Kind", 0}, {"Radius", 0.002}}},
        {L"Hole", L"SketchHole", {{"Diameter", 0.005}, {"Depth", 0.01}, {"EndCondition", 0}}},
        {L"Boss-Extrude", L"Boss", {{"Depth1", 0.01}, {"EndCondition1", 0}}},
        {L"Cut-Extrude", L"Cut", {{"Depth1", 0.005}, {"EndCondition1", 0}}},
    };
}

} // namespace HsFixtures

HsPartBuilder& HsPartBuilder::SuppressedIn(const std::wstring& configuration) {
    if (last_) last_->SetSuppressedIn(configuration, true);
    return *this;
}

HsPartBuilder& HsPartBuilder::Status(LONG status) {
    if (last_) last_->SetStatus(status);
    return *this;
}

// Leaves the last feature unchanged, so a modifier after it still applies to that feature.
HsPartBuilder& HsPartBuilder::Config(const std::wstring& name) {
    doc_.AddConfig(name);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::Component(const std::wstring& name, const std::wstring& modelPath,
                                                const std::wstring& configuration,
                                                const std::wstring& parent) {
    return ComponentUnder(parent.empty() ? doc_.Root() : doc_.FindComponentByPath(parent), name, modelPath,
                          configuration);
}

HsAssemblyBuilder& HsAssemblyBuilder::ComponentUnder(HsComponent* under, const std::wstring& name,
                                                     const std::wstring& modelPath,
                                                     const std::wstring& configuration) {
    // The last component stays the earlier one here, so chained modifiers would act on that.
    if (!under) return *this;
    HsDocument* model = doc_.App()->Load(modelPath);
    last_ = under->AddChild(name, model, configuration);
    // A sub-assembly's components appear under its component as they are in its document.
    if (model && model->Root()) last_->ShowChildrenOf(model->Root());
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::Config(const std::wstring& name) {
    doc_.AddConfig(name);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::Mate(const std::wstring& name, const std::wstring& type,
                                           const std::vector<MateEnd>& ends) {
    HsFeature* group = nullptr;
    // Without a break, the last group found wins; one is created only when the document has none,
    // so later mates join it.
    for (const auto& f : doc_.Features())
        if (f->TypeName() == L"MateGroup") group = f.get();
    if (!group) group = doc_.AddFeature(L"Mates", L"MateGroup");
    HsFeature* feature = group->AddSubFeature(name, type);
    HsMate* mate = feature->OwnSpecificObject(HsMakeOwned<HsMate>());
    for (const MateEnd& end : ends) {
        // A given holder takes precedence over the name lookup.
        HsComponent* holder = end.holder ? end.holder : doc_.FindComponentByPath(end.component);
        if (end.feature.empty())
            mate->AddEntity(end.entity, holder, end.type);
        else
            mate->AddFaceOf(end.feature, holder, end.type);
    }
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::SkippedIn(const std::wstring& configuration) {
    if (last_) last_->SetSkippedIn(configuration, true);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::ShownIn(const std::wstring& assemblyConfiguration, const std::wstring& shown) {
    if (last_) last_->SetConfigurationIn(assemblyConfiguration, shown);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::At(const std::wstring& path) {
    // When the lookup finds nothing, the last component becomes null and the modifiers that follow
    // do nothing.
    last_ = doc_.FindComponentByPath(path);
    return *this;
}

void HsFixture::RegisterPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build) {
    // The build function is captured by value because it runs after this call returns, possibly
    // more than once. Whatever it captured by reference itself must live as long.
    App().RegisterFile(path, kvDocPart, [build](HsDocument& doc) {
        HsPartBuilder builder(doc);
        if (build) build(builder);
    });
}

void HsFixture::RegisterAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build) {
    App().RegisterFile(path, kvDocAssembly, [build](HsDocument& doc) {
        HsAssemblyBuilder builder(doc);
        if (build) build(builder);
    });
}

HsDocument* HsFixture::OpenPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build) {
    // Registration comes first, since Open finds the file by its path.
    RegisterPart(path, std::move(build));
    return App().Open(path);
}

HsDocument* HsFixture::OpenAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build) {
    RegisterAssembly(path, std::move(build));
    return App().Open(path);
}
