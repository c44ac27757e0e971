// How the host level reads the host's kind tests: a curve's tests in the order line,
// circle, ellipse, B-curve with the last yes winding; a surface's tests in order with
// only an answer of exactly 1 counting.
#include "WrapperWorld.h"

#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>

namespace {

// A line whose kind tests answer what the test scripts.
class ScriptedCurve : public HsBrepCurve {
public:
    explicit ScriptedCurve(const VARIANT_BOOL (&answers)[4])
        : HsBrepCurve(nullptr, new Geom_Line(gp::Origin(), gp::DX()), 0.0, 1.0) {
        std::copy(answers, answers + 4, answers_);
    }
    HRESULT Identity(LONG* identity) override {
        *identity = kvCurveTrimmed;
        return S_OK;
    }
    HRESULT IsLine(VARIANT_BOOL* a) override { return Answer(0, a); }
    HRESULT IsCircle(VARIANT_BOOL* a) override { return Answer(1, a); }
    HRESULT IsEllipse(VARIANT_BOOL* a) override { return Answer(2, a); }
    HRESULT IsBCurve(VARIANT_BOOL* a) override { return Answer(3, a); }

private:
    HRESULT Answer(int i, VARIANT_BOOL* a) {
        *a = answers_[i];
        return S_OK;
    }
    VARIANT_BOOL answers_[4];
};

// A plane whose first kind test (IsPlane) answers what the test scripts.
class ScriptedSurface : public HsBrepSurface {
public:
    explicit ScriptedSurface(VARIANT_BOOL plane)
        : HsBrepSurface(nullptr, new Geom_Plane(gp::Origin(), gp::DZ()), nullptr), plane_(plane) {}
    HRESULT IsPlane(VARIANT_BOOL* a) override {
        *a = plane_;
        return S_OK;
    }

private:
    VARIANT_BOOL plane_;
};

class KindAnswers : public WrapperTest {};

TEST_F(KindAnswers, LastCurveTestAnsweringYesWins) {
    struct Case {
        VARIANT_BOOL answers[4];
        int kind;
    } cases[] = {
        {{0, 0, 0, 0}, MDL_CURVE_UNRESOLVED}, {{1, 0, 0, 0}, MDL_CURVE_LINE},
        {{1, 1, 0, 0}, MDL_CURVE_CIRCLE},     {{1, 0, 1, 0}, MDL_CURVE_ELLIPSE},
        {{1, 1, 1, 1}, MDL_CURVE_BSPLINE},    {{0, -1, 0, 0}, MDL_CURVE_UNRESOLVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const MDLCurve curve(ComPtr<ICurve>::Attach(HsMakeTransient<ScriptedCurve>(c.answers)).Get());
        int kind = -1;
        EXPECT_TRUE(curve.GetTypeByTests(kind).GetValue());
        EXPECT_EQ(kind, c.kind);
        // An identity the kinds do not name goes to the tests.
        kind = -1;
        EXPECT_TRUE(curve.GetType(kind).GetValue());
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(KindAnswers, OnlyAnAnswerOfExactlyOneCountsForASurface) {
    for (const VARIANT_BOOL answer : {VARIANT_BOOL(1), VARIANT_BOOL(-1), VARIANT_BOOL(2)}) {
        SCOPED_TRACE(answer);
        const MDLSurface surface(ComPtr<ISurface>::Attach(HsMakeTransient<ScriptedSurface>(answer)).Get());
        int kind = -1;
        EXPECT_TRUE(surface.GetType(kind).GetValue());
        EXPECT_EQ(kind, answer == 1 ? MDL_SURFACE_PLANE : MDL_SURFACE_OTHER);
    }
}

TEST_F(KindAnswers, NextOfAnEmptyCoEdgeIsReportedUnderEitherLoopOrder) {
    for (const unsigned char order : {1, 0}) {
        SCOPED_TRACE(int(order));
        MdlReports().clear();
        MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, order);
        const MILResult<MDLCoEdge> next = MDLCoEdge().GetNext();
        EXPECT_EQ(next.GetCode(), MIL_RESULT_NULL_ENTITY);
        EXPECT_FALSE(next.GetValue().IsValid());
        EXPECT_THAT(MdlMessages(), ::testing::ElementsAre(MILNullEntityMessage));
    }
}

} // namespace
