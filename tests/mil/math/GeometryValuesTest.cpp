/*
 * Checks the small value types of the geometry layer: unit vectors and parameter directions that
 * normalise on construction, component access, fixed directions and tolerances, option switches
 * and planes. The value tests build their objects locally and compare them through the helpers in
 * MathExpect.h. The option tests work on switches that outlive a single test, so they run in a
 * fixture that resets them before and after.
 */
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/Common/KMIL/mil_plane.h"
#include "mil/math/MathExpect.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Input components, then the components expected after normalising. Input shorter than 1e-9 is
// expected to give the zero vector instead of a unit one.
struct UnitCase {
    double x, y, z;
    double ux, uy, uz;
};

// The limit itself is included: length 1e-9 gives (1, 0, 0), while 0.999e-9 gives zero. (3, 0, 4)
// has length 5, hence 0.6 and 0.8.
TEST(GeometryValues, UnitVectorNormalisesFromTheNormalToleranceOn) {
    const UnitCase cases[] = {
        {0, 0, 0, 0, 0, 0},     {1e-10, 0, 0, 0, 0, 0}, {0.999e-9, 0, 0, 0, 0, 0}, {1e-9, 0, 0, 1, 0, 0},
        {3, 0, 4, 0.6, 0, 0.8}, {0, -2, 0, 0, -1, 0},   {0, 0, 1e-5, 0, 0, 1},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
        ExpectVector(MILUnitVector(c.x, c.y, c.z), c.ux, c.uy, c.uz, 1e-15);
        ExpectVector(MILUnitVector(MILVector(c.x, c.y, c.z)), c.ux, c.uy, c.uz, 1e-15);
    }
}

// Writing through the index does not normalise, so u becomes (3, 0, 4) with length 5. Copying and
// assigning must carry these components over and not turn them into (0.6, 0, 0.8).
TEST(GeometryValues, CopiedUnitVectorKeepsComponentsWrittenThroughIndex) {
    MILUnitVector u(0, 0, 1);
    u[0] = 3.0;
    u[2] = 4.0;
    MILUnitVector copy(u);
    ExpectExactly(copy, 3.0, 0.0, 4.0);
    MILUnitVector assigned;
    assigned = u;
    ExpectExactly(assigned, 3.0, 0.0, 4.0);
}

TEST(GeometryValues, ComponentsAreAddressableByIndexAndByName) {
    MILPosition p;
    p[0] = 1.0;
    p.YRef() = 2.0;
    p.Set(2, 3.0);
    ExpectExactly(p.AsVector(), 1.0, 2.0, 3.0);
    // The components lie next to one another in memory, starting at Data(). ExpectXyz depends on
    // this when it reads a position as an array.
    EXPECT_EQ(p.Data() + 1, &p.YRef());
    EXPECT_EQ(p.Data() + 2, &p[2]);

    const double host[] = {4.0, 5.0, 6.0};
    ExpectExactly(MILPosition(host).AsVector(), 4.0, 5.0, 6.0);
    MILVector v;
    v.Set(host);
    ExpectExactly(v, 4.0, 5.0, 6.0);
    EXPECT_EQ(v.Component(2), 6.0);
    // SetZ returns the vector itself and not a copy, so calls can be chained.
    EXPECT_EQ(&v.SetZ(7.0), &v);
    EXPECT_EQ(v.Z(), 7.0);
}

TEST(GeometryValues, ConstantDirectionsAreExactUnitsAndZeros) {
    ExpectExactly(MILXAxis, 1, 0, 0);
    ExpectExactly(MILYAxis, 0, 1, 0);
    ExpectExactly(MILZAxis, 0, 0, 1);
    ExpectExactly(MILZeroVector, 0, 0, 0);
    ExpectExactly(MILZeroUnitVector, 0, 0, 0);
    EXPECT_EQ(MILPositionTolerance, 1e-4);
    EXPECT_EQ(MILNormalTolerance, 1e-9);
    EXPECT_EQ(MILIntervalTolerance, 1e-6);
    EXPECT_EQ(MILFineTolerance, 1e-8);
}

TEST(GeometryValues, ParameterUnitVectorNormalisesFromTheNormalToleranceOn) {
    struct Case {
        double u, v, uu, uv;
    } const cases[] = {{0, 0, 0, 0}, {0.5e-9, 0, 0, 0}, {1e-9, 0, 1, 0}, {3, -4, 0.6, -0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.u << ", " << c.v << ")");
        // Three ways to build the same direction must agree. (3, -4) has length 5 and gives 0.6
        // and -0.8 in each form.
        const MILParUnitVector forms[] = {MILParUnitVector(c.u, c.v),
                                          MILParUnitVector(MILParVector(c.u, c.v)),
                                          MILParUnitVector(MILParam(c.u), MILParam(c.v))};
        for (const MILParUnitVector& d : forms) {
            EXPECT_NEAR(d.u.Value(), c.uu, 1e-15);
            EXPECT_NEAR(d.v.Value(), c.uv, 1e-15);
        }
    }
}

// The switches are shared by the whole process. Resetting in SetUp shields a test from earlier
// changes, and resetting in TearDown keeps its own changes from reaching later tests.
class LayerOptions : public testing::Test {
protected:
    void SetUp() override { MILResetLayerOptions(); }
    void TearDown() override { MILResetLayerOptions(); }
};

TEST_F(LayerOptions, ReadTheirLoadValues) {
    const unsigned char expected[] = {1, 0, 1, 1};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // 7 is not a legal option value, so a getter that reports success without writing fails
        // the comparison.
        unsigned char value = 7;
        EXPECT_TRUE(MILGetOption(index, &value));
        EXPECT_EQ(value, expected[index]);
    }
}

TEST_F(LayerOptions, InvalidIndexReadsAsTheCallersDefault) {
    for (int index : {4, 100, -1}) {
        SCOPED_TRACE(index);
        unsigned char value = 1;
        // The third argument asks for a store and the fourth is the value to store. With an index
        // outside 0 to 3 nothing is written and the caller's 1 remains.
        EXPECT_FALSE(MILOption(index, &value, 1, 0));
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(MILGetOption(index, &value));
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(MILSetOption(index, 0));
    }
}

TEST_F(LayerOptions, SetterAcceptsOnlyZeroAndOne) {
    unsigned char value = 9;
    EXPECT_FALSE(MILSetOption(MIL_OPTION_COARSE_PLANE_NORMALS, 2));
    MILGetOption(MIL_OPTION_COARSE_PLANE_NORMALS, &value);
    EXPECT_EQ(value, 0);

    EXPECT_TRUE(MILSetOption(MIL_OPTION_COARSE_PLANE_NORMALS, 1));
    MILGetOption(MIL_OPTION_COARSE_PLANE_NORMALS, &value);
    EXPECT_EQ(value, 1);

    EXPECT_TRUE(MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, 0));
    MILGetOption(MIL_OPTION_HOST_COEDGE_SENSE, &value);
    EXPECT_EQ(value, 0);
}

// With 0 as third argument the fourth is ignored and the load value 1 is read. With 1 the new
// value 0 is stored first, and the same call reads it back.
TEST_F(LayerOptions, OptionStoresBeforeReadingOnlyWhenAsked) {
    unsigned char value = 9;
    EXPECT_TRUE(MILOption(MIL_OPTION_BODY_CHECK_BY_FACES, &value, 0, 0));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(MILOption(MIL_OPTION_BODY_CHECK_BY_FACES, &value, 1, 0));
    EXPECT_EQ(value, 0);
}

TEST_F(LayerOptions, ResetRestoresLoadValues) {
    for (int index = 0; index < 4; ++index)
        MILSetOption(index, 0);
    // This option loads as 0, so the loop above did not move it. Setting it to 1 puts each of the
    // four options away from its load value before the reset.
    MILSetOption(MIL_OPTION_COARSE_PLANE_NORMALS, 1);
    MILResetLayerOptions();
    const unsigned char expected[] = {1, 0, 1, 1};
    for (int index = 0; index < 4; ++index) {
        unsigned char value = 7;
        MILGetOption(index, &value);
        EXPECT_EQ(value, expected[index]) << index;
    }
}

TEST(Planes, KeepRootAndNormalAsGiven) {
    mil_plane none;
    ExpectExactly(none.root.AsVector(), 0, 0, 0);
    ExpectExactly(none.normal, 0, 0, 0);

    mil_plane flat(MILPosition(1, 2, 3), MILZeroUnitVector);
    ExpectExactly(flat.normal, 0, 0, 0);

    // AsGiven skips normalising, so a normal of length 2 reaches the plane. The plane and its copy
    // must keep it.
    MILUnitVector raw = MILUnitVector::AsGiven(0, 0, 2);
    mil_plane plane(MILPosition(1, 2, 3), raw);
    ExpectExactly(plane.root.AsVector(), 1, 2, 3);
    ExpectExactly(plane.normal, 0, 0, 2);
    mil_plane copy = plane;
    ExpectExactly(copy.normal, 0, 0, 2);
}

// Deleting a derived object through a base pointer is defined only if the base destructor is
// virtual. The flag shows that the destructor of Carrier really ran.
TEST(Planes, DestroyingThroughAPlanePointerRunsTheDerivedDestructor) {
    struct Carrier : mil_plane {
        explicit Carrier(bool* destroyed) : destroyed(destroyed) {}
        ~Carrier() override { *destroyed = true; }
        bool* destroyed;
    };
    bool destroyed = false;
    std::unique_ptr<mil_plane> plane = std::make_unique<Carrier>(&destroyed);
    plane.reset();
    EXPECT_TRUE(destroyed);
}

} // namespace
