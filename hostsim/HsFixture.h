// Fixture builder: parts, assemblies and feature definitions in a few lines.
//
//   HsFixture fx;
//   HsDocument* part = fx.OpenPart(L"C:\\models\\Block.krvprt", [](HsPartBuilder& p) {
//       p.Config(L"Small")
//        .Sketch(L"Sketch1")
//        .Feature(L"Boss1", L"Boss", {{"Depth", 0.01}})
//        .Feature(L"Fillet1", L"Fillet", {{"Radius", 0.002}}).SuppressedIn(L"Small");
//   });
//   HsDocument* top = fx.OpenAssembly(L"C:\\models\\Top.krvasm", [&](HsAssemblyBuilder& a) {
//       a.Component(L"Block-1", L"C:\\models\\Block.krvprt", L"Small");
//   });
//
// A part or assembly is registered as a file of the application, so OpenDoc finds
// it by path; components load the documents they show (hidden, as the host loads
// them).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsSketch.h"

// One kind of feature of a bulk-built part: name stem, host type and values.
struct HsBulkKind {
    std::wstring stem;
    std::wstring type;
    HsValues values;
};

class HsPartBuilder {
public:
    explicit HsPartBuilder(HsDocument& doc) : doc_(doc) {}

    // A top-level feature with committed values.
    HsPartBuilder& Feature(const std::wstring& name, const std::wstring& type, HsValues values = {});
    // A sub-feature of the last top-level feature.
    HsPartBuilder& Sub(const std::wstring& name, const std::wstring& type, HsValues values = {});
    // A sketch feature ("ProfileFeature") whose specific object is a sketch.
    HsPartBuilder& Sketch(const std::wstring& name, const std::function<void(HsSketch&)>& fill = nullptr);
    // The same as a sub-feature of the last top-level feature: the profile or
    // placement sketch that feature's geometry step reads.
    HsPartBuilder& ProfileSketch(const std::wstring& name, const std::function<void(HsSketch&)>& fill);
    // The last feature (top-level or sub) is suppressed in a configuration.
    HsPartBuilder& SuppressedIn(const std::wstring& configuration);
    HsPartBuilder& Status(LONG status);
    // A configuration derived from the active one.
    HsPartBuilder& Config(const std::wstring& name);
    // count top-level features taking the kinds of mix in turn (so the mix's make-up
    // sets the proportions), each named its stem and a number counted per stem
    // ("Chamfer1", "Chamfer2", ...). Linear in count.
    HsPartBuilder& Bulk(size_t count, const std::vector<HsBulkKind>& mix);

    HsFeature* Last() const { return last_; }
    HsDocument& Doc() const { return doc_; }

private:
    HsDocument& doc_;
    HsFeature* last_ = nullptr;
    HsFeature* lastTop_ = nullptr;
};

// Fixture pieces for feature values and sketches.
namespace HsFixtures {
inline HsLocator EdgeAt(double x, double y, double z) { return HsLocator{kvSelEdge, {x, y, z}}; }
inline HsLocator FaceAt(double x, double y, double z) { return HsLocator{kvSelFace, {x, y, z}}; }
inline HsLocator VertexAt(double x, double y, double z) { return HsLocator{kvSelVertex, {x, y, z}}; }
// The model-to-sketch placement of a sketch whose origin lies at origin and whose
// normal (sketch z) is normal; sketch x is any direction across it.
HsXform SketchPlane(const std::array<double, 3>& origin, const std::array<double, 3>& normal);
// A full circle of a sketch, centre in sketch coordinates, normal along sketch z.
HsCurveData Circle(double x, double y, double radius);
// A closed rectangle of four lines in sketch coordinates.
void Rectangle(HsSketch& sketch, double x0, double y0, double x1, double y1);
// A mix of the types the adapters cover, eight kinds: chamfers of angle-distance,
// distance-distance, one-distance and vertex kinds at 1 and 2 mm, a fillet, a
// simple hole, a boss and a cut extrusion.
std::vector<HsBulkKind> AdapterMix();
} // namespace HsFixtures

class HsAssemblyBuilder {
public:
    explicit HsAssemblyBuilder(HsDocument& doc) : doc_(doc) {}
    // A component showing the document at modelPath (registered or open) in a
    // configuration; parent is the full name of the parent component ("" = top level).
    // A sub-assembly brings its own components along.
    HsAssemblyBuilder& Component(const std::wstring& name, const std::wstring& modelPath,
                                 const std::wstring& configuration = L"Default",
                                 const std::wstring& parent = L"");
    // The same below a component the caller holds (one of the assembly's own whose full
    // name a sub-assembly's component shadows, say); null places nothing.
    HsAssemblyBuilder& ComponentUnder(HsComponent* under, const std::wstring& name, const std::wstring& modelPath,
                                      const std::wstring& configuration = L"Default");
    HsAssemblyBuilder& Config(const std::wstring& name);
    // A mate (a sub-feature of the assembly's "MateGroup" feature) between entities
    // of components named by their full names, each with its selection type.
    struct MateEnd {
        std::wstring component;
        LONG type;
        IDispatch* entity = nullptr;
        // The component itself, where its full name leads to another (one a
        // sub-assembly brings under the same name); null: the one the name leads to.
        HsComponent* holder = nullptr;
        // Where given, the end is this feature's first face in the component's part, in the
        // configuration the component is shown in where the mate is read (entity unused).
        std::wstring feature = L"";
    };
    HsAssemblyBuilder& Mate(const std::wstring& name, const std::wstring& type,
                            const std::vector<MateEnd>& ends);
    // The last component is left out in an assembly configuration.
    HsAssemblyBuilder& SkippedIn(const std::wstring& configuration);
    // The last component shows its document's configuration `shown` in an assembly configuration.
    HsAssemblyBuilder& ShownIn(const std::wstring& assemblyConfiguration, const std::wstring& shown);
    // The component at a full name (one a sub-assembly brings, say) becomes the last.
    HsAssemblyBuilder& At(const std::wstring& path);
    HsComponent* Last() const { return last_; }
    HsDocument& Doc() const { return doc_; }

private:
    HsDocument& doc_;
    HsComponent* last_ = nullptr;
};

class HsFixture {
public:
    HsFixture() = default;
    HsApplication& App() const { return host_.App(); }

    // Registers the file; the builder runs whenever it is opened or loaded.
    void RegisterPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build);
    void RegisterAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build);
    // Registers and opens (visible, active, with the host's events).
    HsDocument* OpenPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build);
    HsDocument* OpenAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build);

private:
    HsHost host_;
};
