// modKvPattern: what the adapters of the pattern and mirror feature types share.
// Their data interfaces derive from IKvPatternSeeds (host/PatternSeedData.h); the
// adapter keeps its type's interface from construction to destruction (Attach) and
// this base reaches the seeds through it.
//
// Seeds: SeedFeatures holds one reference per feature (read once, and through
// SetSeedFeatures, which takes its own references); SeedFaces and Bodies are filled
// and given back within one geometry comparison. The seed type says what the pattern
// copies (0 features, 1 faces, 2 both, 3 bodies) and the seed count is the count it
// selects. Host counts below 0 read as empty.
//
// Geometry comparisons hold both sides' selection accesses in a GeometryScope, which
// gives granted accesses back when the comparison ends.
#pragma once

#include <memory>
#include <optional>

#include "adapters/modKvFeature.h"
#include "adapters/modKvSelectionAccess.h"
#include "host/PatternSeedData.h"
#include "model/NRFpArray.h"

class modKvPattern : public modKvFeature {
public:
    explicit modKvPattern(modFeature* owningModel);
    ~modKvPattern() override;

    // SeedFeatureCount for seed type 0, SeedFaceCount for 1, their sum for 2,
    // BodyCount for 3, else 0 (values only).
    long GetSeedCount() const;
    void ReadSeedFaces();
    void ReadBodies();

    // The whole array is replaced; the adapter takes a reference on each feature it
    // keeps and gives back the ones it held.
    void SetSeedFeatures(modParam<NRFpArray<IFeature*>> p);
    void SetSeedFeatureCount(modParam<long> p) { seedFeatureCount = p; }
    modParam<long> GetSeedType() const { return seedType; }
    void SetSeedType(modParam<long> p) { seedType = p; }
    void SetSeedCount(modParam<long> p) { seedCount = p; }
    void SetSeedFaceCount(modParam<long> p) { seedFaceCount = p; }
    const modParam<NRFpArray<IFeature*>>& SeedFeatures() const { return seedFeatures; }
    modParam<long> GetSeedFeatureCount() const { return seedFeatureCount; }
    modParam<long> GetSeedFaceCount() const { return seedFaceCount; }
    modParam<long> GetBodyCount() const { return bodyCount; }
    IKvPatternSeeds* Seeds() const { return seeds; }

    // Reference modes (0 → 132, 1 → 133) and reference entity kinds (0 → 199, 1 → 202, 2 → 201).
    static const EnumTextTable* GetEnumTextTable13();
    static const EnumTextTable* GetEnumTextTable72();

protected:
    // The feature-data interface I of the host feature's definition (null without
    // one); the definition is given back at once. The base reads seeds through it.
    template <class I> I* Attach(REFIID iid) {
        I* data = nullptr;
        IFeature* feature = GetHostFeature();
        IDispatch* definition = nullptr;
        if (!feature || FAILED(feature->GetDefinition(&definition)) || !definition) return nullptr;
        definition->QueryInterface(iid, reinterpret_cast<void**>(&data));
        definition->Release();
        seeds = data;
        return data;
    }
    // The data interface changed (the circular pattern renews it after a write).
    void Reattach(IKvPatternSeeds* data) { seeds = data; }

    // The three counts, then the seed type and count (the type keeps its value when
    // the host reports no seeds).
    void ReadSeedCounts(bool withBodies);
    void ReadSeedFeatures();

    // The shared first steps of a parameter comparison: seed type, seed count (never
    // reported), and with seed features on both sides their count and names.
    void CompareSeedSteps(modKvPattern* other, int countLabel, int featuresLabel, nrReportList* list,
                          double* compared, double* matched);

    class GeometryScope {
    public:
        // throughDocumentInterface: access is asked with each side's document interface
        // (a side whose document has none is refused).
        GeometryScope(modKvPattern* mine, modKvPattern* theirs, bool throughDocumentInterface = false);
        bool BothGranted() const { return mine_ && theirs_ && mine_->Granted() && theirs_->Granted(); }

    private:
        std::unique_ptr<modKvSelectionAccess<IKvPatternSeeds>> mine_, theirs_;
    };
    // The early answer of a geometry comparison: 1.0 for a flagged sub-object on
    // either side, 0.0 when either side has no data interface.
    std::optional<double> GeometryEarlyAnswer(modKvPattern* other);
    void CompareSeedFaces(modKvPattern* other, bool granted, int countLabel, int entryLabel,
                          nrReportList* list, double* compared, double* matched);
    void CompareBodies(modKvPattern* other, bool granted, int countLabel, int entryLabel, nrReportList* list,
                       double* compared, double* matched);
    // Two reference entities of the same kind: edges (0, with the suffix), sketch
    // points by their model-space positions (1) or vertices (2); other kinds count nothing.
    void CompareReferenceEntityPair(long kind, IDispatch* entity1, IDispatch* entity2, int labelId,
                                    int suffixId, nrReportList* list, double* compared, double* matched);
    static modKvPattern* PatternOf(modFeature* other);
    static void AddDashEntry(nrReportList* list, int labelId, int label2Id);

    IKvPatternSeeds* seeds = nullptr; // borrowed from the subclass's interface
    modParam<NRFpArray<IFeature*>> seedFeatures;
    modParam<long> seedFeatureCount;
    modParam<NRFpArray<IFace*>> seedFaces;
    modParam<long> seedFaceCount;
    modParam<NRFpArray<IBody2*>> bodies;
    modParam<long> bodyCount;
    modParam<long> seedType;
    modParam<long> seedCount;
};

// A copy between models takes a value (with its condition) only when it is set.
template <class T> void CopyIfSet(modParam<T>& target, const modParam<T>& source) {
    if (source.condition != 7) target = source;
}
