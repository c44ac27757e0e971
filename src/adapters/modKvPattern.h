// modKvPattern: what the adapters of the pattern and mirror feature types share.
// Their data interfaces derive from IKvPatternSeeds (host/PatternSeedData.h); the
// adapter holds its type's interface from construction to destruction (Attach) and
// this base reaches the seeds through it. The geometry comparison is one skeleton
// here (ComparePatternGeometry) with each type's own steps as a hook.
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
    // one), held by the base (FetchData). The base reads seeds through it.
    template <class I> I* Attach(REFIID iid) {
        I* data = nullptr;
        if (FetchData(iid, &data)) seeds = data;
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
    // The labels of a type's seed-face and body steps (0: the type has neither label
    // nor step) and whether its selection accesses are asked through the documents'
    // interfaces (GeometryScope).
    struct GeometrySteps {
        int faceCountLabel = 0, faceEntryLabel = 0, bodyCountLabel = 0, bodyEntryLabel = 0;
        bool throughDocumentInterface = false;
    };
    // The geometry comparison every pattern type runs: the early answer, then inside
    // both sides' selection accesses the seed faces and the bodies, then the type's own
    // steps (CompareOwnGeometry). other: the other model's adapter when it is of this
    // adapter's type, else null.
    double ComparePatternGeometry(modKvPattern* other, const GeometrySteps& steps, nrReportList* list);
    // A type's steps after the shared ones, adding to the totals; other is of this
    // adapter's type, granted tells whether both sides' accesses were granted.
    virtual void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                                    double* matched) = 0;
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
    // Both sides' reference kept as a kind with an entity, read by read(adapter, &kind,
    // &entity), which hands the entity out with a reference, then given to
    // compare(kind1, entity1, kind2, entity2); both entities go back afterwards.
    template <class P, class Read, class Compare>
    static void CompareKindAndEntity(P* mine, P* theirs, Read read, Compare compare) {
        long kind1 = -1, kind2 = -1;
        IDispatch* entity1 = nullptr;
        IDispatch* entity2 = nullptr;
        read(mine, &kind1, &entity1);
        read(theirs, &kind2, &entity2);
        compare(kind1, entity1, kind2, entity2);
        if (entity1) entity1->Release();
        if (entity2) entity2->Release();
    }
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
