// Entities of a component's part that the assembly names without a caller's reference
// (its selection, its ray hits, a mate's end) through rebuilds of the part: each is read
// back as a sound entity answering from the shape it was made for, never freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hostsim/HsAssembly.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"
#include "support/AuditedHostTest.h"

namespace {

class HeldEntities;

// How the assembly comes to name a face of the part's body, and how that entity is read
// back from the assembly (one reference for the caller, or null).
struct FaceHolder {
    const char* what;
    std::function<void(HeldEntities&, HsBrepFace*)> hold;
    std::function<IDispatch*(HeldEntities&)> readBack;
};

void PrintTo(const FaceHolder& c, std::ostream* out) {
    *out << c.what;
}

// Block.krvprt (three cells with a through hole each) shown twice by Top.krvasm.
class HeldEntities : public AuditedHostTest, public ::testing::WithParamInterface<FaceHolder> {
public:
    void SetUp() override {
        part_ = HsSmallFeatureBlock::Open(fx_, L"C:\\b\\Block.krvprt", 3);
        top_ = fx_.OpenAssembly(L"C:\\b\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\b\\Block.krvprt").Component(L"Block-2", L"C:\\b\\Block.krvprt");
        });
    }

    HsDocument* Top() const { return top_; }
    HsBrepBody* Body() const { return dynamic_cast<HsBrepPartGeometry*>(part_->Geometry())->Body(); }
    HsBrepFace* FaceOf(const wchar_t* feature) const {
        for (HsBrepFace* face : Body()->Faces())
            if (face->FeatureName() == feature) return face;
        return nullptr;
    }
    // Commits a new diameter through a definition, as a list's modify does.
    bool ModifyHole(const wchar_t* feature, double diameter) {
        HsFeature* f = part_->FindFeatureByName(feature);
        IDispatch* definition = nullptr;
        f->GetDefinition(&definition);
        HsFeatureDefinition::From(definition)->Values().Set("Diameter", diameter);
        VARIANT_BOOL done = 0;
        f->ApplyDefinition(definition, static_cast<IKvModelDoc*>(part_), nullptr, &done);
        definition->Release();
        return done != 0;
    }

protected:
    HsFixture fx_;
    HsDocument* part_ = nullptr;
    HsDocument* top_ = nullptr;
};

double AreaOf(IDispatch* entity) {
    IFace* face = nullptr;
    double area = -1.0;
    if (entity && SUCCEEDED(entity->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face))) && face) {
        face->GetArea(&area);
        face->Release();
    }
    return area;
}

TEST_P(HeldEntities, AFaceTheAssemblyNamesStaysSoundThroughRebuildsOfItsPart) {
    HsBrepFace* face = FaceOf(L"Hole2");
    ASSERT_NE(face, nullptr);
    GetParam().hold(*this, face);
    IDispatch* named = GetParam().readBack(*this);
    ASSERT_NE(named, nullptr);
    const double area = AreaOf(named);
    EXPECT_GT(area, 0.0);
    named->Release();

    // Each rebuild replaces the shape the face was made for (the part's faces are read
    // between them, so each retires a shape whose entities it would free).
    for (double diameter : {2.0, 1.5, 2.5}) {
        ASSERT_TRUE(ModifyHole(L"Hole2", diameter));
        ASSERT_NE(FaceOf(L"Hole2"), nullptr);
    }
    EXPECT_EQ(std::count(Body()->Faces().begin(), Body()->Faces().end(), face), 0);
    named = GetParam().readBack(*this);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(AreaOf(named), area);
    named->Release();
}

IDispatch* MateEnd(HeldEntities& t) {
    IDispatch* specific = nullptr;
    t.Top()->FindFeatureByName(L"Coincident1")->GetSpecificObject(&specific);
    IKvMate* mate = nullptr;
    if (specific) specific->QueryInterface(IID_IKvMate, reinterpret_cast<void**>(&mate));
    IKvMateEntity* end = nullptr;
    if (mate) mate->GetEntity(0, &end);
    IDispatch* entity = nullptr;
    if (end) end->GetReference(&entity);
    for (IUnknown* u : std::initializer_list<IUnknown*>{end, mate, specific})
        if (u) u->Release();
    return entity;
}

const FaceHolder kFaceHolders[] = {
    {"the assembly's selection",
     [](HeldEntities& t, HsBrepFace* face) {
         VARIANT_BOOL done = 0;
         ASSERT_EQ(t.Top()->SelectEntity(face->AsDispatch(), 0, &done), S_OK);
         ASSERT_EQ(done, 1);
     },
     [](HeldEntities& t) {
         IDispatch* last = nullptr;
         t.Top()->GetLastSelected(&last);
         return last;
     }},
    {"the assembly's ray hits",
     [](HeldEntities& t, HsBrepFace*) {
         // Down onto the top beside the first hole: the top, which every hole's change renews.
         IBody* body = static_cast<IBody*>(t.Body());
         const double point[3] = {2.0, 2.0, 20.0};
         LONG hits = 0;
         ASSERT_EQ(t.Top()->RayIntersections(1, &body, 1, point, 0, 0, -1, 1, 0.0, 0.0, &hits), S_OK);
         ASSERT_EQ(hits, 1);
     },
     [](HeldEntities& t) -> IDispatch* {
         IUnknown* hit = nullptr;
         t.Top()->GetRayIntersectionsTopology(1, &hit);
         IDispatch* entity = nullptr;
         if (hit) hit->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&entity));
         if (hit) hit->Release();
         return entity;
     }},
    {"a mate's end",
     [](HeldEntities& t, HsBrepFace* face) {
         HsAssemblyBuilder(*t.Top()).Mate(L"Coincident1", L"MateCoincident",
                                          {{L"Block-1", kvSelFace, face->AsDispatch()}});
     },
     MateEnd},
};

INSTANTIATE_TEST_SUITE_P(Holders, HeldEntities, ::testing::ValuesIn(kFaceHolders));

} // namespace
