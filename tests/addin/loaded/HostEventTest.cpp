// Host events reaching the loaded add-in: one wrapper per part or assembly, made and
// deleted by the host's events, and the closing event handled inside its Invoke.
#include "com/DispatchHelpers.h"
#include "support/LoadedAddinTest.h"

namespace {

class HostEvents : public LoadedAddinTest {
protected:
    // What the add-in holds of a document: its wrapper's reference and its event sink.
    static void ExpectWrapped(HsDocument* document, bool wrapped) {
        EXPECT_EQ(document->References(), wrapped ? 1u : 0u);
        EXPECT_EQ(document->Events().SinkCount(), wrapped ? 1u : 0u);
    }
    // The host's call of the add-in's application sink; answers the result variant.
    VARIANT CallAppSink(DISPID id) {
        VARIANT result;
        VariantInit(&result);
        std::vector<ComPtr<IDispatch>> sinks = fx_->App().Events().Sinks();
        EXPECT_EQ(sinks.size(), 1u);
        if (!sinks.empty()) {
            EXPECT_EQ(KvInvoke(sinks[0].Get(), id, DISPATCH_METHOD, {}, &result), S_OK);
        }
        return result;
    }
};

} // namespace

TEST_F(HostEvents, EachPartOrAssemblyGetsOneWrapperUntilItIsDestroyed) {
    ASSERT_EQ(LoadAndStart(), 0);
    HsDocument* part = fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    ExpectWrapped(part, true);
    HsDocument* assembly = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    ExpectWrapped(assembly, true);
    // Reported again: no second wrapper.
    fx_->App().Activate(part);
    ExpectWrapped(part, true);
    HsDocument* drawing = fx_->App().New(kvDocDrawing);
    ExpectWrapped(drawing, false);

    fx_->App().Close(part);
    ExpectWrapped(part, false);
    ExpectWrapped(assembly, true);
    fx_->App().Close(assembly);
    ExpectWrapped(assembly, false);
}

TEST_F(HostEvents, ClosingIsHandledInsideInvokeWhichAnswersFalseAsForAnUnknownEvent) {
    ASSERT_EQ(LoadAndStart(), 0);
    HsDocument* part = fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});

    // The handler answers itself for the event interface.
    {
        std::vector<ComPtr<IDispatch>> sinks = fx_->App().Events().Sinks();
        ASSERT_EQ(sinks.size(), 1u);
        void* self = nullptr;
        ASSERT_EQ(sinks[0]->QueryInterface(DIID_DKvAppEvents, &self), S_OK);
        EXPECT_EQ(self, static_cast<void*>(sinks[0].Get()));
        static_cast<IUnknown*>(self)->Release();
    }

    VARIANT unknown = CallAppSink(99);
    EXPECT_EQ(unknown.vt, VT_BOOL);
    EXPECT_EQ(unknown.boolVal, VARIANT_FALSE);
    EXPECT_EQ(api_.UpdateMenuState(), 1);

    VARIANT closing = CallAppSink(kvAppClosing);
    EXPECT_EQ(closing.vt, VT_BOOL);
    EXPECT_EQ(closing.boolVal, VARIANT_FALSE);
    // The application, its sink and the wrappers are gone; the host was given back.
    EXPECT_EQ(api_.UpdateMenuState(), 0);
    EXPECT_EQ(fx_->App().Events().SinkCount(), 0u);
    ExpectWrapped(part, false);
    EXPECT_EQ(fx_->App().References(), 0u);
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_TRUE(ReadAddinSetting(L"Category to find", type, data));
}

TEST_F(HostEvents, DocumentEventsAnswerFalseAndOnlyDestroyedEndsTheWrapper) {
    ASSERT_EQ(LoadAndStart(), 0);
    HsDocument* part = fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    HsDocument* assembly = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    auto call = [](HsDocument* document, DISPID id, std::vector<VARIANT> args) {
        std::vector<ComPtr<IDispatch>> sinks = document->Events().Sinks();
        EXPECT_EQ(sinks.size(), 1u);
        VARIANT result;
        VariantInit(&result);
        if (!sinks.empty()) {
            EXPECT_EQ(KvInvoke(sinks[0].Get(), id, DISPATCH_METHOD, std::move(args), &result), S_OK);
        }
        EXPECT_EQ(result.vt, VT_BOOL);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
    };
    for (DISPID id : {1, 3, 5, 27, 29, 99}) {
        SCOPED_TRACE(id);
        call(part, id, {});
        ExpectWrapped(part, true);
    }
    for (DISPID id : {14, 15}) {
        SCOPED_TRACE(id);
        call(assembly, id, {KvVariantDispatch(static_cast<IKvModelDoc*>(part)), KvVariantLong(1)});
    }
    for (DISPID id : {18, 20}) {
        SCOPED_TRACE(id);
        call(assembly, id, {KvVariantLong(2), KvVariantBstr(L"Bolt-1")});
    }
    for (DISPID id : {21, 3, 11, 5, 33}) {
        SCOPED_TRACE(id);
        call(assembly, id, {});
    }
    ExpectWrapped(assembly, true);
    call(assembly, kvAsmDestroyed, {});
    ExpectWrapped(assembly, false);
    call(part, kvPartDestroyed, {}); // the handler ends its own sink
    ExpectWrapped(part, false);
}
