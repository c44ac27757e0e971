/*
 * Exercises the services that the adapter base offers to every feature type: walking to the next
 * feature, collecting sub-features, writing light and texture back, testing type codes and
 * comparing edges. The tests build a model over a feature of the simulated host, call its adapter
 * and check the answer against the host's own state or the collected report. Interface pointers
 * that the host or the adapter hands out carry references, which the tests give back. The edge
 * comparisons add to running counters that the caller owns, so these must be set to zero before a
 * fresh count.
 */
#include <gtest/gtest.h>

#include <array>

#include "AdapterTestSupport.h"
#include "adapters/modKvUnsupportedFeat.h"
#include "host/BrepInterfaces.h"
#include "support/OwnedReport.h"

namespace {

// A model of a type code the base asks about (46 to 62).
class CodedModel : public modFeature {
public:
    // code_ is set before the body runs, so the adapter is created for a model whose
    // GetFeatureType() already gives the chosen code. Feature and document may both be null, as
    // only the code matters here.
    CodedModel(IFeature* feature, IKvModelDoc* document, int code) : modFeature(feature, document), code_(code) {
        adapter = new modKvUnsupportedFeat(this);
    }
    int GetFeatureType() override { return code_; }

private:
    int code_;
};

class BaseServices : public AdapterTest {
protected:
    // The edges of the feature's first face, each with a reference (the test gives them back).
    static std::vector<IEdge*> FirstFaceEdges(IFeature* feature) {
        IFace* faces[1] = {nullptr};
        LONG filled = 0;
        // Room for one face is enough, since only the first is wanted. A feature without faces
        // leaves the slot null, and the result is then an empty vector.
        feature->GetFaces(1, faces, &filled);
        std::vector<IEdge*> edges;
        if (!faces[0]) return edges;
        LONG count = 0;
        faces[0]->GetEdgeCount(&count);
        edges.assign(size_t(count), nullptr);
        LONG written = 0;
        faces[0]->GetEdges(count, edges.data(), &written);
        // The face can go before its edges are used because each edge in the vector holds a
        // reference of its own.
        faces[0]->Release();
        return edges;
    }
    // The pointers stay in the vector after the release, so this has to be the last use of the
    // edges.
    static void ReleaseAll(std::vector<IEdge*>& edges) {
        for (IEdge* e : edges)
            if (e) e->Release();
    }
};

TEST_F(BaseServices, NextHostFeatureIsTheHostsAnswerAndOneWithoutAFeature) {
    IFeature* next = nullptr;
    EXPECT_EQ(Model(L"Extrude1")->GetAdapter()->GetNextHostFeature(&next), S_OK);
    ASSERT_NE(next, nullptr);
    BSTR name = nullptr;
    next->GetName(&name);
    EXPECT_EQ(std::wstring(name), L"Hole1");
    SysFreeString(name);
    next->Release();
    modUnsupportedFeat criteria(nullptr, nullptr);
    // The pointer starts out as a non-null dummy, so the null check below proves that the call
    // clears it even when there is no feature to ask. It is never dereferenced.
    next = reinterpret_cast<IFeature*>(&criteria);
    EXPECT_EQ(criteria.GetAdapter()->GetNextHostFeature(&next), 1);
    EXPECT_EQ(next, nullptr);
}

TEST_F(BaseServices, SubFeaturesAreCollectedByTheirExactTypeName) {
    HsDocument* part = fx_->OpenPart(L"C:\\m\\Subs.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Loft1", L"Blend")
            .Sub(L"Sketch1", L"ProfileFeature")
            .Sub(L"Dim1", L"Dimension")
            .Sub(L"Sketch2", L"ProfileFeature");
    });
    auto model = Model(L"Loft1", part);
    struct Case {
        const wchar_t* type;
        std::vector<std::wstring> names;
    };
    // The lower-case spelling must find nothing, which pins the match as case-sensitive. The two
    // ProfileFeature entries must keep their tree order although Dim1 stands between them.
    for (const Case& c : {Case{L"ProfileFeature", {L"Sketch1", L"Sketch2"}}, Case{L"profilefeature", {}},
                          Case{L"Dimension", {L"Dim1"}}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.type)));
        NRFpArray<IFeature*> features;
        model->GetAdapter()->CollectSubFeaturesByType(c.type, features);
        std::vector<std::wstring> names;
        for (int i = 0; i < features.GetSize(); ++i) {
            BSTR name = nullptr;
            features.GetAt(i)->GetName(&name);
            names.push_back(name);
            SysFreeString(name);
            // The collected features come with a reference each, and the caller gives it back.
            features.GetAt(i)->Release();
        }
        EXPECT_EQ(names, c.names);
        // Collecting the names directly must give the same list as collecting the features and
        // asking each for its name.
        std::vector<CString> texts;
        model->GetAdapter()->CollectSubFeatureNamesByType(c.type, texts);
        std::vector<std::wstring> plain;
        for (const CString& t : texts)
            plain.push_back(t.GetString());
        EXPECT_EQ(plain, c.names);
    }
}

TEST_F(BaseServices, LightAndTextureReadAtConstructionAreWrittenBack) {
    const std::array<double, 9> material = {0.25, 0.5, 1.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    Feature(L"Fillet1")->SetMaterial(material);
    Feature(L"Fillet1")->SetTextureIn(L"Default", {L"Oak", L"", 0.5, 0.0, false});
    auto model = Model(L"Fillet1");
    // The host is changed after the model was built. What is written back must therefore be the
    // values the model kept, not those the feature has now.
    Feature(L"Fillet1")->SetMaterial({0.75, 0.75, 0.75, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9});
    Feature(L"Fillet1")->SetTextureIn(L"Default", {L"Pine", L"", 0.5, 0.0, false});

    EXPECT_EQ(model->GetAdapter()->ApplyLight(), S_OK);
    double values[9] = {};
    LONG status = 1;
    Feature(L"Fillet1")->GetMaterialValues(9, values, &status);
    // Only slots 3 to 8 return to 0.1 to 0.6. The colour stays at the later 0.75, because
    // ApplyLight leaves the first three slots as it finds them in the feature.
    EXPECT_EQ(std::vector<double>(values, values + 9),
              (std::vector<double>{0.75, 0.75, 0.75, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));

    EXPECT_TRUE(model->GetAdapter()->ApplyTexture());
    BSTR configuration = SysAllocString(L"Default");
    IKvTexture* texture = nullptr;
    Feature(L"Fillet1")->GetTexture(configuration, &texture);
    SysFreeString(configuration);
    ASSERT_NE(texture, nullptr);
    BSTR name = nullptr;
    texture->GetName(&name);
    // Oak was read at construction and replaces Pine, which was set afterwards.
    EXPECT_EQ(std::wstring(name), L"Oak");
    SysFreeString(name);
    texture->Release();

    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_EQ(criteria.GetAdapter()->ApplyLight(), E_FAIL);
    EXPECT_FALSE(criteria.GetAdapter()->ApplyTexture());
}

TEST_F(BaseServices, TypeCodesFortySixToSixtyTwo) {
    // Both ends of the range belong to it: 46 and 62 are inside, 45 and 63 just outside.
    for (const auto& [code, inside] : std::vector<std::pair<int, bool>>{{45, false}, {46, true}, {62, true}, {63, false}}) {
        SCOPED_TRACE(code);
        CodedModel model(nullptr, nullptr, code);
        EXPECT_EQ(model.GetAdapter()->IsTypeCode46To62(), inside);
    }
}

TEST_F(BaseServices, EdgesCompareByTheirCurvesWithNumberedEntriesForDifferingPairs) {
    auto model = Model(L"Extrude1");
    modKvFeature* a = model->GetAdapter();
    std::vector<IEdge*> edges = FirstFaceEdges(Feature(L"Extrude1"));
    ASSERT_GE(edges.size(), 2u);
    OwnedReport report;
    double compared = 0, matched = 0;
    EXPECT_TRUE(a->CompareEdges(edges[0], edges[0], &report.list, &compared, &matched));
    EXPECT_FALSE(a->CompareEdges(edges[0], edges[1], &report.list, &compared, &matched));
    // The position 2 only goes into the label, giving M199<2>, whereas the plain comparison before
    // it reports M199 without a number.
    EXPECT_FALSE(a->CompareEdgesAt(edges[0], edges[1], 2, &report.list, &compared, &matched));
    // The counters add up over the three calls: each counts one comparison, and only the edge
    // against itself counts as a match.
    EXPECT_EQ(compared, 3.0);
    EXPECT_EQ(matched, 1.0);
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M199", L"M39"}));
    EXPECT_EQ(report.Label(1), L"M199<2>");

    // Object arrays pair by position up to the shorter; an object that is no edge differs.
    IDispatch* first[3] = {edges[0], edges[1], edges[0]};
    // The second entry is a feature and not an edge, so this pair has to fail as a difference
    // instead of being skipped.
    IDispatch* second[2] = {edges[0], static_cast<IDispatch*>(static_cast<IFeature*>(Feature(L"Hole1")))};
    report.Clear();
    compared = matched = 0;
    EXPECT_FALSE(a->CompareEdgeObjectArrays(3, first, 2, second, &report.list, &compared, &matched));
    // The arrays hold 3 and 2 objects, so two pairs are compared and the third object on the left
    // is ignored. The first pair matches. The second differs and is numbered from one, hence
    // M199<2>.
    EXPECT_EQ(compared, 2.0);
    EXPECT_EQ(matched, 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M199<2>");
    EXPECT_TRUE(a->CompareEdgeObjects(edges[1], edges[1], nullptr, &compared, &matched));
    ReleaseAll(edges);
}

TEST_F(BaseServices, FirstFaceVertexIsTheStartOfTheFirstEdgeOfTheFirstFace) {
    std::vector<IEdge*> edges = FirstFaceEdges(Feature(L"Extrude1"));
    ASSERT_FALSE(edges.empty());
    IVertex* expected = nullptr;
    edges[0]->IGetStartVertex(&expected);
    IVertex* found = modKvFeature::FindFirstFaceVertex(Feature(L"Extrude1"));
    ASSERT_NE(found, nullptr);
    double p1[3] = {}, p2[3] = {};
    expected->IGetPoint(p1);
    found->IGetPoint(p2);
    // The points are compared and not the pointers, so the vertex may come back as a different
    // object at the same place.
    EXPECT_EQ(std::vector<double>(p1, p1 + 3), std::vector<double>(p2, p2 + 3));
    found->Release();
    expected->Release();
    ReleaseAll(edges);
    EXPECT_EQ(modKvFeature::FindFirstFaceVertex(nullptr), nullptr);
}

} // namespace
