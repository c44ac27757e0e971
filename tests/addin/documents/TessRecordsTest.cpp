/*
 * Checks the records that hold a tessellated body: a body of faces, a face of triangles, a
 * triangle of three points. Each record owns those below it, so the tests create them with new and
 * delete only what they have taken out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "addin/CKvTessRecords.h"

namespace {

struct NormalCase {
    double p[3][3];
    double normal[3];
};

TEST(TessRecords, NormalFollowsPointOrder) {
    // Swapping the second and third points turns the normal round. The third row has edges (0,2,0)
    // and (0,0,3), whose cross product (6,0,0) is scaled to length one.
    const NormalCase cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {{{0, 0, 0}, {0, 2, 0}, {0, 0, 3}}, {1, 0, 0}},
    };
    for (const NormalCase& c : cases) {
        // Gives each case its own number in the trace: 1, -1 and 4.
        SCOPED_TRACE(c.normal[0] * 4 + c.normal[2]);
        CKvTessTriangle triangle(new CKvTessPoint(c.p[0][0], c.p[0][1], c.p[0][2]),
                                 new CKvTessPoint(c.p[1][0], c.p[1][1], c.p[1][2]),
                                 new CKvTessPoint(c.p[2][0], c.p[2][1], c.p[2][2]));
        // Starts with values no case expects, so an output left unwritten fails.
        double n[3] = {9, 9, 9};
        triangle.GetNormal(n);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(n[i], c.normal[i]);
        triangle.GetNormal(nullptr);
    }
}

TEST(TessRecords, PointsOnOneLineGiveNoNumberNormal) {
    CKvTessTriangle triangle(new CKvTessPoint(0, 0, 0), new CKvTessPoint(1, 1, 1), new CKvTessPoint(2, 2, 2));
    double n[3];
    triangle.GetNormal(n);
    // The edges are parallel, so the cross product has length zero and dividing by it gives NaN in
    // all three places.
    for (double value : n) EXPECT_TRUE(std::isnan(value));
}

TEST(TessRecords, NewRecordsHaveIdentifierMinusOneAndNullsAreIgnored) {
    CKvTessPoint point(1, 2, 3);
    EXPECT_EQ(point.GetId(), -1);
    EXPECT_EQ(point.GetCoordinates()[2], 3.0);
    CKvTessBody body;
    EXPECT_EQ(body.GetId(), -1);
    auto* face = new CKvTessFace;
    EXPECT_EQ(face->GetId(), -1);
    face->Add(nullptr);
    EXPECT_EQ(face->GetSize(), 0);
    auto* triangle = new CKvTessTriangle(new CKvTessPoint(0, 0, 0), new CKvTessPoint(1, 0, 0),
                                         new CKvTessPoint(0, 1, 0));
    EXPECT_EQ(triangle->GetId(), -1);
    face->Add(triangle);
    body.Add(face);
    body.Add(nullptr);
    EXPECT_EQ(body.GetSize(), 1);
    EXPECT_EQ(*body.ElementAt(0), face);
    EXPECT_EQ(*face->ElementAt(0), triangle);
    // The body deletes the face, its triangle and its points (checked by the sanitizer runs).
}

TEST(TessRecords, RemoveAtMovesLaterElementsDown) {
    CKvTessFace face;
    CKvTessTriangle* made[12];
    for (int i = 0; i < 12; ++i) {
        made[i] = new CKvTessTriangle(new CKvTessPoint(0, 0, 0), new CKvTessPoint(1, 0, 0), new CKvTessPoint(0, 1, 0));
        made[i]->SetId(i);
        face.Add(made[i]);
    }
    EXPECT_EQ(face.GetSize(), 12);
    // With twelve elements the last index is 11, so 12 is refused.
    EXPECT_FALSE(face.RemoveAt(12));
    EXPECT_TRUE(face.RemoveAt(3));
    // Removing an element gives up its ownership, so the test deletes it.
    delete made[3];
    EXPECT_EQ(face.GetSize(), 11);
    // Elements after the gap move down one place: number 4 is now at 3 and number 11 at 10.
    EXPECT_EQ((*face.ElementAt(3))->GetId(), 4);
    EXPECT_EQ((*face.ElementAt(10))->GetId(), 11);
}

} // namespace
