// Shared set-up of the comparison tests: message texts that name their id ("M199"),
// a report list that deletes its entries, a clean reference audit after each test,
// and simulated entities built in a line.
#pragma once

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <gp_Pnt.hxx>

#include <array>
#include <string>
#include <vector>

#include "addin/nrMessageMap.h"
#include "addin/nrqoxApp.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "model/CompareParameter.h"
#include "support/BodyDiffDouble.h"
#include "support/FaceListFeature.h"
#include "support/IdMessageTexts.h"
#include "support/OwnedReport.h"

inline std::wstring Text(const CString& text) {
    return text.GetString();
}

// A feature of any selection type, with faces of its own.
class TestFeature : public FaceListFeature {
public:
    TestFeature(const std::wstring& name, const std::wstring& typeName, LONG selectionType)
        : FaceListFeature(name, typeName), type_(selectionType) {}
    HRESULT GetSelectionType(LONG* type) override {
        *type = type_;
        return S_OK;
    }

private:
    LONG type_;
};

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        BodyDiffDouble::Instance().Reset();
        HsFaults::Instance().Clear();
    }
    void TearDown() override {
        bodies_.clear();
        owned_.clear();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        BodyDiffDouble::Instance().Reset();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // Objects live until the end of the test.
    template <class T, class... Args> T* Make(Args&&... args) {
        owned_.push_back(HsOwned<HsObject>(new T(std::forward<Args>(args)...)));
        return static_cast<T*>(owned_.back().get());
    }
    HsSketchPoint* Point(double x, double y, double z) {
        return Make<HsSketchPoint>(std::array<double, 3>{x, y, z});
    }
    HsSketch* Sketch() { return Make<HsSketch>(nullptr); }
    IBody2* Body(const HsBrepShape& shape) {
        bodies_.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape)));
        return bodies_.back().Get();
    }
    // The faces and edges of a body, borrowed (the body holds them).
    std::vector<IFace*> Faces(IBody2* body) {
        LONG n = 0;
        body->GetFaceCount(&n);
        ComPtr<IEnumFaces> e;
        body->EnumFaces(e.ReleaseAndGetAddressOf());
        std::vector<IFace*> faces(size_t(n), nullptr);
        ULONG fetched = 0;
        e->Next(ULONG(n), faces.data(), &fetched);
        for (IFace* f : faces)
            f->Release();
        return faces;
    }
    std::vector<IEdge*> Edges(IBody2* body) {
        IEdge* raw[32] = {};
        LONG written = 0;
        body->IGetEdges(32, raw, &written);
        std::vector<IEdge*> edges(raw, raw + written);
        for (IEdge* e : edges)
            e->Release();
        return edges;
    }

    // The one edge of a new body, straight from a to b.
    IEdge* Edge(const gp_Pnt& a, const gp_Pnt& b) {
        return Edges(Body(HsBrepShape{BRepBuilderAPI_MakeEdge(a, b).Edge(), {}})).front();
    }

    IdMessageTexts messages_;
    double compared_ = 0.0;
    double matched_ = 0.0;

private:
    std::vector<HsOwned<HsObject>> owned_;
    std::vector<ComPtr<IBody2>> bodies_;
};
