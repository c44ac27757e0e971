// Dispatch maps, interface maps, reference counting, event-sink maps over connection
// points, and the dispatch driver.
#include "mfc/kvmfc.h"
#include "com/ConnectionPointImpl.h"
#include "com/DispatchHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both ids serve as lookup keys in the maps below. The first selects Calculator's nested Counter
// part. The second names the connection point in EventSource and also the map entry through which
// Listener and DispatchSink answer as sinks.
KV_DEFINE_GUID(IID_ITestCounter, 0x1c0ffee0, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x00);
KV_DEFINE_GUID(DIID_TestEvents, 0x1c0ffee1, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x01);

// An early-bound interface next to the dispatch one.
struct ITestCounter : IDispatch {
    // Add follows the IDispatch methods in the vtable, so an implementer has to supply those as
    // well, even if only as stubs.
    virtual HRESULT Add(LONG amount, LONG* total) = 0;
};

// Offers one object by two routes: its own IDispatch, driven by the dispatch map, and the nested
// Counter part, found through the interface map. Both share one reference count. Instances are
// created with new and end through ExternalRelease, because the final release deletes them.
class Calculator : public CCmdTarget {
public:
    // EnableAutomation sets up the object's own IDispatch, which GetIDispatch hands out in the
    // tests.
    Calculator() { EnableAutomation(); }
    ~Calculator() override { ++destroyed; }

    // The two counters are static so that a test can still read them after the instance is gone.
    static int destroyed;
    static int finalReleases;

    // DISPID 1: four typed arguments and an out parameter.
    LONG Combine(double a, double b, BOOL negate, LONG* error) {
        *error = 7;
        const double sum = a + b;
        // The cast drops the fraction toward zero rather than rounding: 10.0 + 2.5 gives 12, and a
        // negated 6.5 gives -6.
        return static_cast<LONG>(negate ? -sum : sum);
    }
    // DISPID 2: text in, text out.
    BSTR Greet(LPCOLESTR name) { return SysAllocString((std::wstring(L"Hello ") + name).c_str()); }
    // DISPID 3: a property kept in a member.
    double m_scale = 1.5;

    // The running sum lives in the outer object, not in the nested part that adds to it.
    LONG total = 0;

protected:
    // Runs when the reference count reaches zero. The base call deletes the object, so no member
    // may be touched after it.
    void OnFinalRelease() override {
        ++finalReleases;
        CCmdTarget::OnFinalRelease();
    }

    // The macro opens the nested class XCounter and declares its three IUnknown methods, which is
    // why AddRef, Release and QueryInterface are defined further down without appearing in this
    // body.
    BEGIN_INTERFACE_PART(Counter, ITestCounter)
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Late-bound calls are not served by this part. They go through the object's own IDispatch and
    // its dispatch map, so only Add does real work here.
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT Add(LONG amount, LONG* total) override;
    END_INTERFACE_PART(Counter)

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};

int Calculator::destroyed = 0;
int Calculator::finalReleases = 0;

// DISPIDs come from the position in this list: Combine is 1, Greet is 2 and Scale is 3. Reordering
// or inserting entries changes the numbers the tests call. Each VTS list has to agree with the
// parameters of its method, since the arguments are converted to those types before the call.
BEGIN_DISPATCH_MAP(Calculator, CCmdTarget)
DISP_FUNCTION(Calculator, "Combine", Combine, VT_I4, VTS_R8 VTS_R8 VTS_BOOL VTS_PI4)
DISP_FUNCTION(Calculator, "Greet", Greet, VT_BSTR, VTS_BSTR)
DISP_PROPERTY(Calculator, "Scale", m_scale, VT_R8)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(Calculator, CCmdTarget)
INTERFACE_PART(Calculator, IID_ITestCounter, Counter)
END_INTERFACE_MAP()

ULONG Calculator::XCounter::AddRef() {
    // The macro computes pThis, the enclosing Calculator, from the address of the nested part. The
    // part keeps no count of its own, so every reference taken here holds the whole object.
    METHOD_PROLOGUE(Calculator, Counter)
    return pThis->ExternalAddRef();
}
// If this drops the last reference, the outer object is deleted together with this nested part, so
// nothing may follow the call.
ULONG Calculator::XCounter::Release() {
    METHOD_PROLOGUE(Calculator, Counter)
    return pThis->ExternalRelease();
}
// Forwarding to the outer object makes a query for IUnknown give the same pointer from either
// interface, as COM identity requires.
HRESULT Calculator::XCounter::QueryInterface(REFIID iid, void** ppv) {
    METHOD_PROLOGUE(Calculator, Counter)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppv));
}
// Reports zero type descriptions, which agrees with GetTypeInfo answering E_NOTIMPL.
HRESULT Calculator::XCounter::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}
// Writes the sum so far, not just the amount: adding 5 and then 3 yields 8. The caller must pass a
// valid address for total.
HRESULT Calculator::XCounter::Add(LONG amount, LONG* total) {
    METHOD_PROLOGUE(Calculator, Counter)
    pThis->total += amount;
    *total = pThis->total;
    return S_OK;
}

// A handler whose out parameter is wider than the caller's 32-bit slot.
class WideOut : public CCmdTarget {
public:
    WideOut() { EnableAutomation(); }
    // Where long has 64 bits, this store covers eight bytes, while a VT_I4 by-reference argument
    // provides only four. The call therefore has to be turned down before the handler runs.
    void Fill(long* out) { *out = -1; }
    // The counterpart that fits: VARIANT_BOOL is the 16-bit type that a VT_BOOL by-reference
    // argument points to.
    void FillShort(VARIANT_BOOL* out) { *out = VARIANT_TRUE; }
    DECLARE_DISPATCH_MAP()
};

// Fill gets DISPID 1 and FillShort gets 2. VT_EMPTY marks handlers without a return value. VTS_PI4
// describes a 32-bit pointee although Fill takes a long*, and that difference is what the test
// below exercises.
BEGIN_DISPATCH_MAP(WideOut, CCmdTarget)
DISP_FUNCTION(WideOut, "Fill", Fill, VT_EMPTY, VTS_PI4)
DISP_FUNCTION(WideOut, "FillShort", FillShort, VT_EMPTY, VTS_PBOOL)
END_DISPATCH_MAP()

class AutomationTest : public ::testing::Test {
protected:
    // Static counters survive from one test to the next within the process, so each test has to
    // start them from zero.
    void SetUp() override {
        Calculator::destroyed = 0;
        Calculator::finalReleases = 0;
    }
};

TEST_F(AutomationTest, DispatchMapAnswersInvokeByPositionalDispidWithTypedArguments) {
    auto* calc = new Calculator;
    // FALSE returns the pointer without adding a reference. The test therefore releases only
    // through calc and never through dispatch.
    IDispatch* dispatch = calc->GetIDispatch(FALSE);
    ASSERT_NE(dispatch, nullptr);

    LONG error = 0;
    VARIANT byRef;
    VariantInit(&byRef);
    // A by-reference variant carries the address of the caller's variable, so what Combine stores
    // in its error parameter lands directly in the local.
    byRef.vt = VT_I4 | VT_BYREF;
    byRef.plVal = &error;
    VARIANT result;
    VariantInit(&result);
    // The strings and integers are coerced to the declared types.
    HRESULT hr = KvInvoke(dispatch, 1, DISPATCH_METHOD,
                          {KvVariantBstr(L"2.5"), KvVariantLong(4), KvVariantBool(true), byRef}, &result);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    // The text "2.5" becomes 2.5, the integer 4 becomes 4.0 and the flag becomes TRUE, so the
    // handler negates 6.5 and returns -6.
    EXPECT_EQ(result.lVal, -6);
    EXPECT_EQ(error, 7);

    // The result variant can be reused without clearing, because the VT_I4 left by the first call
    // owns no memory.
    hr = KvInvoke(dispatch, 2, DISPATCH_METHOD, {KvVariantBstr(L"Ada")}, &result);
    ASSERT_EQ(hr, S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_STREQ(result.bstrVal, L"Hello Ada");
    // The returned BSTR belongs to the caller, and clearing the variant frees it.
    VariantClear(&result);
    // Drops the reference the object was created with, which deletes it.
    calc->ExternalRelease();
}

TEST_F(AutomationTest, DispatchMapRejectsUnknownMembersWrongCountsAndTypes) {
    auto* calc = new Calculator;
    IDispatch* dispatch = calc->GetIDispatch(FALSE);
    VARIANT result;
    VariantInit(&result);
    // The map has three entries, so DISPID 9 matches none of them.
    EXPECT_EQ(KvInvoke(dispatch, 9, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(KvInvoke(dispatch, 2, DISPATCH_METHOD, {}, &result), DISP_E_BADPARAMCOUNT);
    // The out parameter must come by reference.
    EXPECT_EQ(KvInvoke(dispatch, 1, DISPATCH_METHOD,
                       {KvVariantDouble(1), KvVariantDouble(2), KvVariantBool(false), KvVariantLong(0)},
                       &result),
              DISP_E_TYPEMISMATCH);
    // A null object pointer has no text form, so it cannot be coerced to the VTS_BSTR that Greet
    // declares.
    EXPECT_EQ(KvInvoke(dispatch, 2, DISPATCH_METHOD, {KvVariantDispatch(nullptr)}, &result),
              DISP_E_TYPEMISMATCH);
    calc->ExternalRelease();
}

TEST_F(AutomationTest, ByReferenceArgumentsMustMatchTheHandlersPointee) {
    auto* wide = new WideOut;
    // The guard sits directly behind the value, so a store of eight bytes into the four-byte value
    // would change it from 7.
    struct Slot {
        LONG value = 5;
        LONG guard = 7;
    } slot;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_I4 | VT_BYREF;
    byRef.plVal = &slot.value;
    // Starts at 99 so that the 0 expected later proves that Invoke wrote the index of the
    // offending argument.
    UINT argErr = 99;
    // Invoke is called directly here because the test needs the argument index. The fields are the
    // argument array, no named-argument ids, one argument and no named ones.
    DISPPARAMS params{&byRef, nullptr, 1, 0};
    EXPECT_EQ(wide->GetIDispatch(FALSE)->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                                &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u);
    EXPECT_EQ(slot.value, 5);
    EXPECT_EQ(slot.guard, 7);

    VARIANT_BOOL flag = VARIANT_FALSE;
    VARIANT boolRef;
    VariantInit(&boolRef);
    boolRef.vt = VT_BOOL | VT_BYREF;
    boolRef.pboolVal = &flag;
    // The same parameter block is reused. It still holds one argument, so only the array pointer
    // has to change.
    params.rgvarg = &boolRef;
    EXPECT_EQ(wide->GetIDispatch(FALSE)->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                                nullptr),
              S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    wide->ExternalRelease();
}

TEST_F(AutomationTest, NamesMapToDispidsIgnoringCase) {
    auto* calc = new Calculator;
    IDispatch* dispatch = calc->GetIDispatch(FALSE);
    // The second column is the expected DISPID as text, converted with stoi in the loop. The
    // spellings differ in case from the names in the dispatch map.
    const wchar_t* names[][2] = {{L"combine", L"1"}, {L"GREET", L"2"}, {L"Scale", L"3"}};
    for (auto& row : names) {
        SCOPED_TRACE(testing::Message() << row[0]);
        // GetIDsOfNames takes its names through a non-const pointer type, hence the cast on a
        // literal.
        LPOLESTR name = const_cast<LPOLESTR>(row[0]);
        DISPID id = 0;
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, std::stoi(row[1]));
    }
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Divide");
    // Set to 0 first, so that finding DISPID_UNKNOWN shows the failed lookup wrote to the output.
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    calc->ExternalRelease();
}

TEST_F(AutomationTest, PropertyGetAndPutGoThroughTheMember) {
    auto* calc = new Calculator;
    IDispatch* dispatch = calc->GetIDispatch(FALSE);
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(KvInvoke(dispatch, 3, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_R8);
    EXPECT_DOUBLE_EQ(result.dblVal, 1.5);
    // The integer 4 is coerced to the declared VT_R8 before it is stored, so the member holds 4.0.
    // A put has no answer, so the result pointer is null.
    ASSERT_EQ(KvInvoke(dispatch, 3, DISPATCH_PROPERTYPUT, {KvVariantLong(4)}, nullptr), S_OK);
    EXPECT_DOUBLE_EQ(calc->m_scale, 4.0);
    calc->ExternalRelease();
}

TEST_F(AutomationTest, InterfaceMapAnswersNestedInterfaceSharingTheObjectsCount) {
    auto* calc = new Calculator;
    EXPECT_EQ(calc->GetReferenceCount(), 1u);
    ITestCounter* counter = nullptr;
    ASSERT_EQ(calc->GetIDispatch(FALSE)->QueryInterface(IID_ITestCounter, reinterpret_cast<void**>(&counter)),
              S_OK);
    // The query added its reference through the nested part to the outer object's count, raising
    // it from 1 to 2.
    EXPECT_EQ(calc->GetReferenceCount(), 2u);
    LONG total = 0;
    counter->Add(5, &total);
    counter->Add(3, &total);
    EXPECT_EQ(total, 8);

    // Identity: IUnknown from either interface is the same pointer.
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    counter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    calc->GetIDispatch(FALSE)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
    EXPECT_EQ(a, b);
    // Each successful query handed out a reference of its own, so both have to be returned even
    // though the pointers are equal.
    a->Release();
    b->Release();
    IConnectionPointContainer* none = nullptr;
    EXPECT_EQ(counter->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&none)),
              E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    // Takes the count from 2 back to 1, so the object must survive. The release through calc below
    // takes it to 0 and triggers exactly one final release.
    counter->Release();
    EXPECT_EQ(Calculator::finalReleases, 0);
    calc->ExternalRelease();
    EXPECT_EQ(Calculator::finalReleases, 1);
    EXPECT_EQ(Calculator::destroyed, 1);
}

TEST_F(AutomationTest, FromIDispatchFindsOnlyOwnDispatchObjects) {
    auto* calc = new Calculator;
    EXPECT_EQ(CCmdTarget::FromIDispatch(calc->GetIDispatch(FALSE)), calc);
    ITestCounter* counter = nullptr;
    calc->GetIDispatch(FALSE)->QueryInterface(IID_ITestCounter, reinterpret_cast<void**>(&counter));
    // ITestCounter derives from IDispatch, so the pointer is accepted as an argument, but it
    // belongs to the nested part and not to the object's own dispatch interface.
    EXPECT_EQ(CCmdTarget::FromIDispatch(counter), nullptr);
    counter->Release();
    calc->ExternalRelease();
}

// --- Events ---

// A source with a connection point for DIID_TestEvents.
class EventSource : public KvComObject<IConnectionPointContainer> {
public:
    // The helper receives its owner and publishes a single point, so looking up any other id has
    // nothing to find.
    EventSource() : points_(this) { points_.AddConnectionPoint(DIID_TestEvents); }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** e) override {
        return points_.EnumConnectionPoints(e);
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override {
        return points_.FindConnectionPoint(riid, cp);
    }
    // Fires DISPID `id` with the arguments; answers each sink's VT_BOOL answer.
    std::vector<bool> Fire(DISPID id, std::vector<VARIANT> args) {
        std::vector<bool> answers;
        for (auto& sink : points_.Find(DIID_TestEvents)->SnapshotSinksAs<IDispatch>()) {
            VARIANT result;
            VariantInit(&result);
            // KvInvoke takes over its arguments: each sink gets copies.
            std::vector<VARIANT> copies(args.size());
            for (size_t i = 0; i < args.size(); ++i) {
                // VariantCopy clears its destination before writing, so the destination must
                // already be a valid variant.
                VariantInit(&copies[i]);
                // For a by-reference argument only the address is copied, so each sink still
                // writes to the variable of whoever fired the event.
                VariantCopy(&copies[i], &args[i]);
            }
            KvInvoke(sink.Get(), id, DISPATCH_METHOD, copies, &result);
            // A sink that leaves the result empty, or answers with another type, counts as false.
            answers.push_back(result.vt == VT_BOOL && result.boolVal != 0);
        }
        // Fire owns the variants passed to it and frees them once all sinks have had their copies.
        // Clearing a by-reference variant leaves the variable it points to alone.
        for (auto& a : args)
            VariantClear(&a);
        return answers;
    }
    size_t SinkCount() { return points_.Find(DIID_TestEvents)->SinkCount(); }

private:
    KvConnectionPointContainer points_;
};

// A sink whose nested dispatch interface hands events to its event-sink map.
class Listener : public CCmdTarget {
public:
    std::vector<std::wstring> log;

    // The BOOL that a handler returns becomes the handled answer of OnEvent, which Invoke passes
    // back to the source.
    BOOL OnOpened(LPCOLESTR path, LONG kind) {
        log.push_back(std::wstring(L"opened ") + path + L" " + std::to_wstring(kind));
        return TRUE;
    }
    // The two flags arrive as the same variant type but have different parameter types, so the log
    // prints their raw numbers to make the conversion visible.
    BOOL OnSaved(VARIANT_BOOL asCopy, BOOL silent) {
        log.push_back(std::wstring(L"saved ") + std::to_wstring(asCopy) + L" " + std::to_wstring(silent));
        return TRUE;
    }
    // Sets the out parameter and still returns FALSE, which shows that the two ways of answering
    // are independent.
    BOOL OnClosing(VARIANT_BOOL* cancel) {
        *cancel = VARIANT_TRUE;
        log.push_back(L"closing");
        return FALSE;
    }

    // Listener does not enable automation. This part is its only dispatch interface, and it feeds
    // the event-sink map instead of a dispatch map.
    BEGIN_INTERFACE_PART(Events, IDispatch)
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                   UINT* argErr) override;
    END_INTERFACE_PART(Events)

    DECLARE_INTERFACE_MAP()
    DECLARE_EVENTSINK_MAP()
};

// A request for the event interface yields the nested Events part, and that is the pointer the
// connection point receives. The sink map after it leaves DISPID 3 without an entry, which the
// test relies on.
BEGIN_INTERFACE_MAP(Listener, CCmdTarget)
INTERFACE_PART(Listener, DIID_TestEvents, Events)
END_INTERFACE_MAP()

BEGIN_EVENTSINK_MAP(Listener, CCmdTarget)
ON_EVENT(Listener, -1, 1, OnOpened, VTS_BSTR VTS_I4)
ON_EVENT(Listener, -1, 2, OnClosing, VTS_PBOOL)
ON_EVENT(Listener, -1, 4, OnSaved, VTS_BOOL VTS_BOOL)
END_EVENTSINK_MAP()

ULONG Listener::XEvents::AddRef() {
    METHOD_PROLOGUE(Listener, Events)
    return pThis->ExternalAddRef();
}
ULONG Listener::XEvents::Release() {
    METHOD_PROLOGUE(Listener, Events)
    return pThis->ExternalRelease();
}
HRESULT Listener::XEvents::QueryInterface(REFIID iid, void** ppv) {
    // Plain IDispatch is answered here because the interface map lists only the event id. All
    // other requests, IUnknown included, go to the outer object.
    METHOD_PROLOGUE(Listener, Events)
    if (iid == IID_IDispatch) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppv));
}
HRESULT Listener::XEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* info, UINT* argErr) {
    METHOD_PROLOGUE(Listener, Events)
    AFX_EVENT event(AFX_EVENT::event, id, params, info, argErr);
    // The entries are registered with -1 and are still found when the control id passed is 1.
    const BOOL handled = pThis->OnEvent(1, &event, nullptr);
    // The source may not want an answer. If it does, the old content is released before the type
    // tag is overwritten.
    if (result) {
        VariantClear(result);
        result->vt = VT_BOOL;
        result->boolVal = handled ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // An unhandled event is reported through the boolean result. The HRESULT comes from the event
    // record instead.
    return event.m_hResult;
}

TEST_F(AutomationTest, EventSinkMapReceivesEventsFiredThroughConnectionPoint) {
    auto* source = new EventSource;
    // The listener lives on the stack, so its count must not fall to zero, as the final release
    // would try to delete it. The connection is therefore made with FALSE, without counting.
    Listener listener;
    IUnknown* sink = listener.GetInterface(&DIID_TestEvents);
    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(source, DIID_TestEvents, sink, FALSE, &cookie));
    // Without reference counting the connection leaves the sink's count alone.
    EXPECT_EQ(listener.GetReferenceCount(), 1u);
    EXPECT_EQ(source->SinkCount(), 1u);

    EXPECT_EQ(source->Fire(1, {KvVariantBstr(L"a.part"), KvVariantLong(3)}), std::vector<bool>{true});
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BOOL | VT_BYREF;
    byRef.pboolVal = &cancel;
    // The answer is false because OnClosing returns FALSE, yet the variable was changed through
    // the copied address.
    EXPECT_EQ(source->Fire(2, {byRef}), std::vector<bool>{false});
    EXPECT_EQ(cancel, VARIANT_TRUE);
    // No entry for DISPID 3: nobody handled it.
    EXPECT_EQ(source->Fire(3, {}), std::vector<bool>{false});
    // A VARIANT_BOOL parameter keeps VARIANT_TRUE; a BOOL one gets 1.
    EXPECT_EQ(source->Fire(4, {KvVariantBool(true), KvVariantBool(true)}), std::vector<bool>{true});
    EXPECT_EQ(listener.log, (std::vector<std::wstring>{L"opened a.part 3", L"closing", L"saved -1 1"}));

    ASSERT_TRUE(AfxConnectionUnadvise(source, DIID_TestEvents, sink, FALSE, cookie));
    EXPECT_EQ(source->SinkCount(), 0u);
    EXPECT_EQ(listener.GetReferenceCount(), 1u);
    // The cookie is already used up, so disconnecting fails. The failure must also leave the
    // sink's count where it was.
    EXPECT_FALSE(AfxConnectionUnadvise(source, DIID_TestEvents, sink, FALSE, cookie));
    EXPECT_EQ(listener.GetReferenceCount(), 1u);
    source->Release();
}

// A sink that answers the event interface with its own dispatch interface, so events
// arrive through its dispatch map.
class DispatchSink : public CCmdTarget {
public:
    // This also prepares the member that the interface map names as Dispatch, so a query for the
    // event id returns the object's own IDispatch.
    DispatchSink() { EnableAutomation(); }
    int ended = 0;
    void OnEnded() { ++ended; }
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};

// DISP_FUNCTION_ID states the DISPID outright, so the match with event 1 does not depend on the
// entry's position.
BEGIN_DISPATCH_MAP(DispatchSink, CCmdTarget)
DISP_FUNCTION_ID(DispatchSink, "Ended", 1, OnEnded, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(DispatchSink, CCmdTarget)
INTERFACE_PART(DispatchSink, DIID_TestEvents, Dispatch)
END_INTERFACE_MAP()

TEST_F(AutomationTest, SinkAnsweringTheEventInterfaceWithItsDispatchMapReceivesEvents) {
    auto* source = new EventSource;
    DispatchSink sink;
    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(source, DIID_TestEvents, sink.GetIDispatch(FALSE), FALSE, &cookie));
    source->Fire(1, {});
    source->Fire(1, {});
    EXPECT_EQ(sink.ended, 2);
    EXPECT_EQ(sink.GetReferenceCount(), 1u);
    EXPECT_TRUE(AfxConnectionUnadvise(source, DIID_TestEvents, sink.GetIDispatch(FALSE), FALSE, cookie));
    EXPECT_EQ(sink.GetReferenceCount(), 1u);
    source->Release();
}

TEST_F(AutomationTest, AdviseFailsForSourcesWithoutThePoint) {
    auto* source = new EventSource;
    Listener listener;
    DWORD cookie = 0;
    // The source is a connection point container but has no point for this id.
    EXPECT_FALSE(AfxConnectionAdvise(source, IID_ITestCounter, listener.GetInterface(&DIID_TestEvents), FALSE,
                                     &cookie));
    auto* calc = new Calculator;
    // This object fails one step earlier, since it does not answer IConnectionPointContainer at
    // all.
    EXPECT_FALSE(AfxConnectionAdvise(calc->GetIDispatch(FALSE), DIID_TestEvents,
                                     listener.GetInterface(&DIID_TestEvents), FALSE, &cookie));
    EXPECT_EQ(listener.GetReferenceCount(), 1u);
    calc->ExternalRelease();
    source->Release();
}

TEST_F(AutomationTest, DispatchDriverCallsWithVtsListsAndConvertsResult) {
    auto* calc = new Calculator;
    {
        // TRUE adds a reference that the driver takes over and drops in its destructor. The inner
        // scope ends the driver's life before the count is checked again.
        COleDispatchDriver driver(calc->GetIDispatch(TRUE));
        EXPECT_EQ(calc->GetReferenceCount(), 2u);
        LONG error = 0;
        LONG answer = 0;
        // Each VTS macro is a string literal. Adjacent literals join into one list that describes
        // the arguments in order.
        static BYTE params[] = VTS_R8 VTS_R8 VTS_BOOL VTS_PI4;
        // The arguments pass through an ellipsis, so the compiler converts nothing to the listed
        // types: a VTS_R8 needs 10.0 and not 10. Here 12.5 is cut to 12.
        EXPECT_EQ(driver.InvokeHelper(1, DISPATCH_METHOD, VT_I4, &answer, params, 10.0, 2.5, FALSE, &error),
                  S_OK);
        EXPECT_EQ(answer, 12);
        EXPECT_EQ(error, 7);

        // The answer converts to the requested type.
        double asDouble = 0;
        EXPECT_EQ(driver.InvokeHelper(1, DISPATCH_METHOD, VT_R8, &asDouble, params, 1.0, 1.0, TRUE, &error),
                  S_OK);
        EXPECT_DOUBLE_EQ(asDouble, -2.0);

        BSTR text = nullptr;
        static BYTE textParams[] = VTS_BSTR;
        EXPECT_EQ(driver.InvokeHelper(2, DISPATCH_METHOD, VT_BSTR, &text, textParams, L"Bob"), S_OK);
        EXPECT_STREQ(text, L"Hello Bob");
        // The string is handed over to the caller, who has to free it.
        SysFreeString(text);

        EXPECT_EQ(driver.SetProperty(3, VT_R8, 0.25), S_OK);
        double scale = 0;
        EXPECT_EQ(driver.GetProperty(3, VT_R8, &scale), S_OK);
        EXPECT_DOUBLE_EQ(scale, 0.25);

        // A failed call leaves the result alone and is kept.
        answer = 99;
        // No dispatch entry has DISPID 5, and the null list stands for a call without arguments.
        // The 99 set before makes any write to the answer visible.
        EXPECT_EQ(driver.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &answer, nullptr), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(answer, 99);
        EXPECT_EQ(driver.GetLastInvokeResult(), DISP_E_MEMBERNOTFOUND);
    }
    EXPECT_EQ(calc->GetReferenceCount(), 1u);
    calc->ExternalRelease();
    EXPECT_EQ(Calculator::destroyed, 1);
}

} // namespace
