// Run-time class information and dynamic creation of CObject classes.
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// DECLARE_DYNAMIC gives the class run-time information but no way to be created from it, which the
// creation test relies on.
class KvTestShape : public CObject {
    DECLARE_DYNAMIC(KvTestShape)
public:
    int sides = 0;
};
IMPLEMENT_DYNAMIC(KvTestShape, CObject)

class KvTestSquare : public KvTestShape {
    DECLARE_DYNCREATE(KvTestSquare)
public:
    // Creation by run-time class passes no arguments, so a default constructor is needed. Setting
    // 4 over the base's 0 lets a test see that it ran.
    KvTestSquare() { sides = 4; }
};
// The second argument names the base that IsKindOf will follow, so it must match the base in the
// class declaration.
IMPLEMENT_DYNCREATE(KvTestSquare, KvTestShape)

class KvTestOther : public CObject {
    DECLARE_DYNCREATE(KvTestOther)
};
IMPLEMENT_DYNCREATE(KvTestOther, CObject)

// No declaration of its own: it answers its base's class.
class KvTestPlainSquare : public KvTestSquare {};

TEST(RuntimeClass, NamesTheClassAndItsBases) {
    KvTestSquare square;
    // Asking through a base reference shows that the answer comes from the object's real class,
    // not from the type of the reference.
    const CObject& object = square;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(KvTestSquare));
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "KvTestSquare");
    EXPECT_EQ(RUNTIME_CLASS(KvTestSquare)->m_nObjectSize, static_cast<int>(sizeof(KvTestSquare)));
    EXPECT_EQ(RUNTIME_CLASS(KvTestSquare)->m_pBaseClass, RUNTIME_CLASS(KvTestShape));
    EXPECT_EQ(RUNTIME_CLASS(KvTestShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    // The null base of CObject is what ends a walk up the chain.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(KvTestSquare)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(KvTestShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(KvTestOther)));
    EXPECT_FALSE(object.IsKindOf(nullptr));
    // Derivation runs one way: a square is a shape, but a shape is not derived from a square.
    EXPECT_FALSE(RUNTIME_CLASS(KvTestShape)->IsDerivedFrom(RUNTIME_CLASS(KvTestSquare)));

    KvTestPlainSquare plain;
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(KvTestSquare));
}

TEST(RuntimeClass, CreatesOnlyDynamicallyCreatableClasses) {
    // CreateObject allocates the object and leaves it to the caller; the smart pointer deletes it
    // through CObject's virtual destructor.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(KvTestSquare)->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(KvTestSquare)));
    EXPECT_EQ(static_cast<KvTestSquare*>(created.get())->sides, 4);

    // The same creation through the static function that DECLARE_DYNCREATE adds to the class.
    std::unique_ptr<CObject> other(KvTestOther::CreateObject());
    EXPECT_EQ(other->GetRuntimeClass(), RUNTIME_CLASS(KvTestOther));

    // A class without DYNCREATE answers null, so callers have to check the result before using it.
    EXPECT_EQ(RUNTIME_CLASS(KvTestShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

} // namespace
