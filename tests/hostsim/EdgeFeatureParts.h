// Parts for the tests of rounds and bevels among rows of tools: features given as
// builder steps, a part opened with its geometry made with or without local steps,
// and what is compared between two such parts at a tree position.
//
//   HsDocument* local = Open({BlockStep(), FilletStep(L"Fillet1", 0.2, {EdgeAt(20, 0, 10)})}, true);
//   const PartAnswers a = PartAnswersOf(local);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HsFixture.h"
#include "hostsim/HsText.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"
#include "support/AuditedHostTest.h"
#include "support/PartMeasures.h"

using PartStep = std::function<void(HsPartBuilder&)>;

inline PartStep FilletStep(const std::wstring& name, double radius, const HsLocators& edges) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Fillet", {{"Kind", LONG(0)}, {"Radius", radius}, {"Items", edges}});
    };
}

inline PartStep ChamferStep(const std::wstring& name, double distance, const HsLocators& edges) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Chamfer", {{"Type", LONG(18)}, {"Distance0", distance}, {"ListA", edges}});
    };
}

// Everything compared between two ways of making a part, at the part's tree position.
struct PartAnswers {
    double volume = 0.0;
    long faces = 0;
    std::map<std::wstring, LONG> faceCounts, statuses;
    std::map<std::wstring, double> faceAreas;
};

// The area of the faces a feature made, together.
inline double FeatureFaceArea(HsDocument* part, const HsFeature& feature) {
    HsPartGeometry* geometry = part->Geometry();
    std::vector<IFace*> faces(size_t(geometry->FeatureFaceCount(feature)));
    faces.resize(size_t(geometry->GetFeatureFaces(feature, LONG(faces.size()), faces.data())));
    double total = 0.0;
    for (IFace* face : faces) {
        double area = 0.0;
        EXPECT_EQ(face->GetArea(&area), S_OK);
        total += area;
        face->Release();
    }
    return total;
}

inline PartAnswers PartAnswersOf(HsDocument* part) {
    PartAnswers a;
    a.volume = PartVolume(part);
    a.faces = part->Geometry()->FaceCount();
    for (const auto& f : part->Features()) {
        a.faceCounts[f->Name()] = FeatureFaceCount(part, f->Name().c_str());
        a.faceAreas[f->Name()] = FeatureFaceArea(part, *f);
        a.statuses[f->Name()] = f->Status();
    }
    return a;
}

// What `measure` answers at the end, then with the tree rolled back before each feature
// in turn; the part is left at its end.
template <class Measure> auto AnswersAlong(HsDocument* part, Measure measure) {
    std::vector<decltype(measure(part))> along{measure(part)};
    for (const auto& f : part->Features()) {
        part->SetRollback(kvTreeBefore, f->Name());
        along.push_back(measure(part));
    }
    part->SetRollback(kvTreeEnd, L"");
    return along;
}

inline std::vector<PartAnswers> PartAnswersAlong(HsDocument* part) { return AnswersAlong(part, PartAnswersOf); }

// Opens parts of builder steps whose geometry makes the named steps given and every
// other feature by its type, with local steps (HsBrepPartGeometry::SetLocal) or not.
class EdgeFeaturePartTest : public AuditedHostTest {
protected:
    HsDocument* Open(const std::vector<PartStep>& steps, bool local,
                     const std::vector<HsBrepStep>& named = {}) {
        HsDocument* part =
            fx_.OpenPart(L"C:\\b\\Edges" + std::to_wstring(++opened_) + L".krvprt", [&](HsPartBuilder& p) {
                for (const PartStep& step : steps)
                    step(p);
            });
        auto geometry = std::make_unique<HsBrepPartGeometry>(named);
        geometry->SetLocal(local);
        part->SetGeometry(std::move(geometry));
        return part;
    }
    static HsBrepPartGeometry& Geometry(HsDocument* part) {
        return *dynamic_cast<HsBrepPartGeometry*>(part->Geometry());
    }

    HsFixture fx_;
    int opened_ = 0;
};
