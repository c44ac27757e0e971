// Lists that hold host references: MDLEntityList and the counting PXDList, over the
// faces of a simulated box.
#include "mdl/MdlTestSupport.h"

#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/PXDList.h"

namespace {

// Checks how many references lists of face pointers take and give back. SetUp stores a baseline
// count for three faces of a box, and Extra subtracts it, so a test sees just the references its
// own lists hold. Lists are therefore built after SetUp, and where destruction matters they sit in
// an inner block with the final counts read behind it. The last test needs no faces: it runs a
// keyed list over plain addresses and checks order and lookups alone.
class EntityLists : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        body = NewBody(HsBrepFixtures::Box());
        MDLEntityList all;
        MDLBody(body.Get()).GetAllFaces(all);
        for (int i = 0; i < 3; ++i)
            faces[i] = static_cast<IFace*>(all.GetAt(i));
        for (IFace* f : faces)
            base[f] = MdlRefs(f); // the list above still holds one each
        // Takes off the reference that the local list gives back when SetUp returns. Without this
        // step the baseline would be one too high and Extra would not start at 0.
        for (IFace* f : faces)
            base[f] -= 1;
    }
    void TearDown() override {
        body.Reset();
        MdlTest::TearDown();
    }
    // The subtraction is unsigned: one release too many wraps to a huge number, so it fails a
    // comparison with 0 just as a leak does.
    ULONG Extra(IFace* f) { return MdlRefs(f) - base[f]; }

    ComPtr<IBody2> body;
    // Borrowed pointers: storing them here takes no reference, so they add nothing to Extra.
    IFace* faces[3] = {};
    std::map<IFace*, ULONG> base;
};

TEST_F(EntityLists, AppendTakesOneReferencePerOccurrenceAndDestructionGivesThemBack) {
    IFace* a = faces[0];
    {
        MDLEntityList list;
        list.Append(a);
        list.Append(a);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(Extra(a), 2u);
        EXPECT_FALSE(list.AppendUnique(a));
        EXPECT_EQ(Extra(a), 2u);
        EXPECT_TRUE(list.AppendUnique(faces[1]));
        EXPECT_EQ(Extra(faces[1]), 1u);

        // The copy takes its own reference for each occurrence: two in the list and two in the
        // copy make 4.
        MDLEntityList copy(list);
        EXPECT_EQ(Extra(a), 4u);
        const MDLEntityList& same = copy;
        copy = same;
        EXPECT_EQ(Extra(a), 4u);
        MDLEntityList other;
        other.Append(faces[2]);
        // Assignment gives back the old content, so faces[2] drops to 0, and takes two more on a:
        // 4 + 2 = 6.
        other = list;
        EXPECT_EQ(Extra(faces[2]), 0u);
        EXPECT_EQ(Extra(a), 6u);
    }
    EXPECT_EQ(Extra(a), 0u);
    EXPECT_EQ(Extra(faces[1]), 0u);
}

TEST_F(EntityLists, RemovingOneOfTwoCopiesKeepsThePointerFindable) {
    MDLEntityList list;
    list.Append(faces[0]);
    list.Append(faces[1]);
    list.Append(faces[0]);
    ASSERT_TRUE(list.Find(faces[0]));
    EXPECT_TRUE(list.Remove(faces[0]));
    EXPECT_EQ(Extra(faces[0]), 1u);
    EXPECT_TRUE(list.Find(faces[0]));
    EXPECT_FALSE(list.AppendUnique(faces[0]));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(EntityLists, RemoveAtRemovesTheFirstOccurrenceOfThePointerThere) {
    MDLEntityList list;
    list.Append(faces[0]);
    list.Append(faces[1]);
    list.Append(faces[0]);
    // Index 2 only names the pointer. Its first occurrence is at index 0 and that one goes, so {0,
    // 1, 0} becomes {1, 0}.
    EXPECT_TRUE(list.RemoveAt(2));
    EXPECT_EQ(list.GetAt(0), faces[1]);
    EXPECT_EQ(list.GetAt(1), faces[0]);
    EXPECT_EQ(Extra(faces[0]), 1u);
    EXPECT_FALSE(list.RemoveAt(5));
    EXPECT_FALSE(list.Remove(faces[2]));
}

TEST_F(EntityLists, InsertAtOutsideTheRangeTakesNoReference) {
    MDLEntityList list;
    list.Append(faces[0]);
    list.InsertAt(faces[1], 3);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Extra(faces[1]), 0u);
    list.InsertAt(faces[1], 0);
    EXPECT_EQ(list.GetAt(0), faces[1]);
    EXPECT_EQ(Extra(faces[1]), 1u);
}

TEST_F(EntityLists, RemoveAllAndRemoveLastGiveTheReferencesBack) {
    MDLEntityList list;
    list.Append(faces[0]);
    list.Append(faces[1]);
    list.Reverse();
    // After the reversal the order is {1, 0}, so the last item is faces[0]. The pointer comes back
    // without a reference of its own.
    EXPECT_EQ(list.RemoveLast(), faces[0]);
    EXPECT_EQ(Extra(faces[0]), 0u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    // Emptying the list leaves its direction as it was.
    EXPECT_TRUE(list.IsReversed());
    EXPECT_EQ(Extra(faces[1]), 0u);
}

TEST_F(EntityLists, AppendAllKeepsDuplicatesAppendAllUniqueDoesNot) {
    MDLEntityList a, b;
    a.Append(faces[0]);
    b.Append(faces[0]);
    b.Append(faces[1]);
    MDLEntityList all(a), unique(a);
    all.AppendAll(b);
    unique.AppendAllUnique(b);
    EXPECT_EQ(all.GetCount(), 3);
    EXPECT_EQ(unique.GetCount(), 2);
    IUnknown* array[2] = {};
    EntityListToArray(unique, 2, array);
    EXPECT_EQ(array[0], faces[0]);
    EXPECT_EQ(array[1], faces[1]);
}

using FaceList = PXDList<IFace*, 1, 1, voidkey<IFace*>>;
using PlainList = PXDList<void*, 0, 1, voidkey<void*>>;

TEST_F(EntityLists, CountingKeyedListHoldsAReferencePerItem) {
    {
        FaceList list;
        list.Append(faces[0]);
        list.Append(faces[1]);
        list.Insert(faces[2]); // inserting takes no reference
        faces[2]->AddRef();    // ... so the list's removal needs one to give back
        EXPECT_EQ(Extra(faces[0]), 1u);
        EXPECT_TRUE(list.Find(faces[1]));
        // The start value is both input and output: the search begins at 1 and the index found, 2,
        // is written back.
        int start = 1;
        EXPECT_TRUE(list.Find(faces[2], &start));
        EXPECT_EQ(start, 2);
        EXPECT_TRUE(list.Remove(faces[1]));
        EXPECT_FALSE(list.Find(faces[1]));
        EXPECT_EQ(Extra(faces[1]), 0u);
        EXPECT_EQ(list.RemoveFirst(), faces[0]);
        EXPECT_EQ(Extra(faces[0]), 0u);

        FaceList copy;
        // Both lists give back a reference on faces[2] when the block ends, so the append has to
        // take one; otherwise the final count would fall below the baseline.
        copy.AppendAll(list);
        EXPECT_EQ(copy.GetCount(), 1);
        EXPECT_EQ(copy.ItemAt(0), faces[2]);
    }
    EXPECT_EQ(Extra(faces[2]), 0u);
}

TEST(PlainKeyedList, HoldsPointersInOrderWithoutOwningThem) {
    int cells[4];
    PlainList list;
    for (int& c : cells)
        list.Append(&c);
    list.Reverse();
    EXPECT_EQ(list.ItemAt(0), &cells[3]);
    EXPECT_EQ(list.RemoveLast(), &cells[0]);
    // Three items are left, {3, 2, 1}, so index 3 is already outside.
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.Find(&cells[3]));
    EXPECT_TRUE(list.Find(&cells[2]));
    // Appending a list to itself has to stop at the count it began with: 2 items become 4.
    list.AppendAll(list);
    EXPECT_EQ(list.GetCount(), 4);
    list.RemoveAll();
    EXPECT_EQ(list.RemoveFirst(), nullptr);
    EXPECT_FALSE(list.Remove(&cells[1]));
}

} // namespace
