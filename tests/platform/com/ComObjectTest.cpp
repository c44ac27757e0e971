/*
 * Exercises KvComObject through Square, a class with two interfaces that both derive from
 * IUnknown. The tests query it for its interfaces, count the references handed out, and watch its
 * destructor set a flag supplied by the test. A further IID goes through the QueryExtraInterface
 * hook to an embedded object with a reference count of its own.
 */
#include "CountingObject.h"

#include <gtest/gtest.h>

// Interfaces and their IIDs live at namespace scope, where KvIidOf is specialised.
struct IShape : IDispatch {
    virtual HRESULT Area(double* area) = 0;
};
KV_DEFINE_GUID(IID_IShape, 0x6b0e6a51, 0x1d2c, 0x4e1a, 0x9a, 0x40, 0x11, 0x22, 0x33, 0x44, 0x55, 0x01);
KV_INTERFACE_IID(IShape, IID_IShape);

struct INamed : IUnknown {
    virtual HRESULT Name(BSTR* name) = 0;
};
KV_DEFINE_GUID(IID_INamed, 0x6b0e6a51, 0x1d2c, 0x4e1a, 0x9a, 0x40, 0x11, 0x22, 0x33, 0x44, 0x55, 0x02);
KV_INTERFACE_IID(INamed, IID_INamed);

namespace {

// Unlike the two IIDs above, this one is not tied to an interface type, so the hook in Square is
// what answers it.
KV_DEFINE_GUID(IID_Extra, 0x6b0e6a51, 0x1d2c, 0x4e1a, 0x9a, 0x40, 0x11, 0x22, 0x33, 0x44, 0x55, 0x03);

// Created on the heap with one reference and destroyed by the last Release. The flag passed to the
// constructor is written in the destructor, so it has to outlive the object.
class Square : public KvComObject<IShape, INamed> {
public:
    explicit Square(bool* destroyed) : destroyed_(destroyed) {}
    ~Square() override { *destroyed_ = true; }

    HRESULT Area(double* area) override {
        *area = 4;
        return S_OK;
    }
    HRESULT Name(BSTR* name) override {
        *name = SysAllocString(L"square");
        return S_OK;
    }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // Lives inside Square but counts separately: a reference to it does not keep Square alive.
    CountingObject tearOff;
    ULONG Count() const { return ReferenceCount(); }

protected:
    // The reference is taken here, before the pointer is handed out, because the caller will
    // release it on the tear-off and not on Square.
    HRESULT QueryExtraInterface(REFIID riid, void** ppv) override {
        if (riid != IID_Extra) return E_NOINTERFACE;
        tearOff.AddRef();
        *ppv = static_cast<IUnknown*>(&tearOff);
        return S_OK;
    }

private:
    bool* destroyed_;
};

TEST(KvComObject, AnswersEachInterfaceWithOneIdentity) {
    const long live = KvLiveComObjectCount();
    bool destroyed = false;
    Square* square = new Square(&destroyed);
    EXPECT_EQ(square->Count(), 1u);
    EXPECT_EQ(KvLiveComObjectCount(), live + 1);

    IShape* shape = nullptr;
    INamed* named = nullptr;
    IDispatch* disp = nullptr;
    IUnknown* unk1 = nullptr;
    IUnknown* unk2 = nullptr;
    ASSERT_EQ(square->QueryInterface(IID_IShape, reinterpret_cast<void**>(&shape)), S_OK);
    ASSERT_EQ(square->QueryInterface(IID_INamed, reinterpret_cast<void**>(&named)), S_OK);
    ASSERT_EQ(square->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)), S_OK);
    ASSERT_EQ(shape->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk1)), S_OK);
    ASSERT_EQ(named->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk2)), S_OK);
    // COM compares objects by their IUnknown pointer, so the answer must be the same whichever
    // interface was asked, even though Square contains more than one IUnknown base.
    EXPECT_EQ(unk1, unk2);
    EXPECT_EQ(unk1, square->Identity());
    EXPECT_EQ(static_cast<IDispatch*>(shape), disp);
    double area = 0;
    shape->Area(&area);
    EXPECT_EQ(area, 4);
    BSTR name = nullptr;
    named->Name(&name);
    EXPECT_EQ(std::wstring(name), L"square");
    SysFreeString(name);
    // One reference from creation plus five successful queries makes 6.
    EXPECT_EQ(square->Count(), 6u);

    // Casting from each interface type picks a single path to IUnknown; a cast straight from
    // Square would be ambiguous.
    for (IUnknown* p : {static_cast<IUnknown*>(shape), static_cast<IUnknown*>(named),
                        static_cast<IUnknown*>(disp), unk1, unk2})
        p->Release();
    EXPECT_EQ(square->Count(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(square->Release(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(KvLiveComObjectCount(), live);
}

TEST(KvComObject, UnknownInterfaceIsRefusedAndExtraOnesGoToTheHook) {
    bool destroyed = false;
    // Attach takes over the reference from creation without adding one, which is why Count is
    // still 1 further down.
    auto square = ComPtr<IShape>::Attach(new Square(&destroyed));
    // A non-null start value shows that a refused query resets the pointer.
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(square->QueryInterface(IID_IConnectionPoint, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(square->QueryInterface(IID_IShape, nullptr), E_POINTER);

    auto* self = static_cast<Square*>(square.Get());
    ASSERT_EQ(square->QueryInterface(IID_Extra, &p), S_OK);
    EXPECT_EQ(p, static_cast<IUnknown*>(&self->tearOff));
    EXPECT_EQ(self->tearOff.refs, 2u);
    EXPECT_EQ(self->Count(), 1u);
    // The tear-off is released while Square still exists; after the Reset its memory would be
    // gone.
    static_cast<IUnknown*>(p)->Release();
    square.Reset();
    EXPECT_TRUE(destroyed);
}

} // namespace
