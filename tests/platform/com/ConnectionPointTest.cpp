/*
 * Follows event sinks through connecting, being called and disconnecting. Source owns a connection
 * point container with one point for DIID_Events, and the fixture holds both the source and that
 * point. Sinks are counted stack objects that connect through Advise and are called through Fire.
 * After each test the fixture drops its pointers and expects the live object count and both sinks'
 * references to be back where they began.
 */
#include "CountingObject.h"

#include <gtest/gtest.h>

namespace {

KV_DEFINE_GUID(DIID_Events, 0x3c3d1f0a, 0x7f55, 0x4a43, 0x8b, 0x1e, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x01);
KV_DEFINE_GUID(DIID_Other, 0x3c3d1f0a, 0x7f55, 0x4a43, 0x8b, 0x1e, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x02);

// An event source as the host's objects are built: it embeds the container and
// forwards to it.
class Source : public KvComObject<IConnectionPointContainer> {
public:
    // The container gets a pointer to its owner, which it can hand back from
    // GetConnectionPointContainer while the source lives.
    Source() : points_(this) { points_.AddConnectionPoint(DIID_Events); }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** e) override {
        return points_.EnumConnectionPoints(e);
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override {
        return points_.FindConnectionPoint(riid, cp);
    }
    KvConnectionPoint* Events() { return points_.Find(DIID_Events); }
    KvConnectionPointContainer& Points() { return points_; }

    // Calls every sink's Invoke with the given DISPID.
    void Fire(DISPID id) {
        // The snapshot holds a reference to each sink for the whole loop, so a sink may disconnect
        // during its own call without being lost or upsetting the iteration.
        for (const ComPtr<IDispatch>& sink : Events()->SnapshotSinksAs<IDispatch>()) {
            DISPPARAMS none = {nullptr, nullptr, 0, 0};
            sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        }
    }

private:
    KvConnectionPointContainer points_;
};

class ConnectionPoints : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = KvLiveComObjectCount();
        source_ = ComPtr<IConnectionPointContainer>::Attach(new Source);
        // The point is held separately from the source, which lets a test drop the source and keep
        // using the point.
        ASSERT_EQ(source_->FindConnectionPoint(DIID_Events, point_.ReleaseAndGetAddressOf()), S_OK);
        // Advise asks a sink for the event interface; without this entry the sinks would be turned
        // away.
        sinkA_.answers = {DIID_Events};
        sinkB_.answers = {DIID_Events};
    }
    void TearDown() override {
        // Both pointers must go before the counts are compared, since the point and the source are
        // live objects themselves.
        point_.Reset();
        source_.Reset();
        EXPECT_EQ(KvLiveComObjectCount(), live_);
        EXPECT_EQ(sinkA_.refs, 1u);
        EXPECT_EQ(sinkB_.refs, 1u);
    }
    Source* source() { return static_cast<Source*>(source_.Get()); }

    long live_ = 0;
    ComPtr<IConnectionPointContainer> source_;
    ComPtr<IConnectionPoint> point_;
    CountingObject sinkA_, sinkB_;
};

TEST_F(ConnectionPoints, AdviseHoldsOneReferenceAndCookiesCountUp) {
    DWORD a = 0, b = 0, c = 0;
    ASSERT_EQ(point_->Advise(&sinkA_, &a), S_OK);
    ASSERT_EQ(point_->Advise(&sinkB_, &b), S_OK);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(sinkA_.refs, 2u);
    // Cookies start at 1, and both connections are now counted.
    EXPECT_EQ(source()->Events()->SinkCount(), 2u);

    ASSERT_EQ(point_->Unadvise(a), S_OK);
    EXPECT_EQ(sinkA_.refs, 1u);
    // A cookie is good for one disconnect; a spent one is treated like 77, which was never issued.
    EXPECT_EQ(point_->Unadvise(a), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point_->Unadvise(77), CONNECT_E_NOCONNECTION);

    // Cookies are not reused.
    ASSERT_EQ(point_->Advise(&sinkA_, &c), S_OK);
    EXPECT_EQ(c, 3u);
    point_->Unadvise(b);
    point_->Unadvise(c);
}

TEST_F(ConnectionPoints, SinkWithoutTheOutgoingInterfaceCannotConnect) {
    CountingObject stranger;
    // The starting value 99 shows that a failed Advise sets the cookie to 0.
    DWORD cookie = 99;
    EXPECT_EQ(point_->Advise(&stranger, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(stranger.refs, 1u);
    EXPECT_EQ(point_->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(source()->Events()->SinkCount(), 0u);
}

TEST_F(ConnectionPoints, SinkMayUnadviseItselfWhileBeingCalled) {
    DWORD a = 0, b = 0;
    point_->Advise(&sinkA_, &a);
    point_->Advise(&sinkB_, &b);
    int callsA = 0, callsB = 0;
    sinkA_.onInvoke = [&](DISPID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*) {
        ++callsA;
        // Still held by the snapshot while it runs.
        EXPECT_EQ(point_->Unadvise(a), S_OK);
        // One reference is the sink's own and one is the snapshot's; the connection's was already
        // released by Unadvise.
        EXPECT_EQ(sinkA_.refs, 2u);
        return S_OK;
    };
    sinkB_.onInvoke = [&](DISPID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*) {
        ++callsB;
        return S_OK;
    };
    source()->Fire(1);
    EXPECT_EQ(callsA, 1);
    // The second sink is still called although the first left the list during the loop.
    EXPECT_EQ(callsB, 1);
    EXPECT_EQ(sinkA_.refs, 1u);
    EXPECT_EQ(source()->Events()->SinkCount(), 1u);

    // A new snapshot no longer contains the first sink, so its count stays at 1 while the second
    // reaches 2.
    source()->Fire(2);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 2);
    point_->Unadvise(b);
}

TEST_F(ConnectionPoints, ContainerFindsPointsByInterface) {
    IID iid = GUID_NULL;
    ASSERT_EQ(point_->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID_Events);

    IConnectionPointContainer* back = nullptr;
    ASSERT_EQ(point_->GetConnectionPointContainer(&back), S_OK);
    EXPECT_EQ(back, source_.Get());
    // The container came back with a reference for the caller, which would otherwise keep the
    // source alive past TearDown.
    back->Release();

    IConnectionPoint* none = reinterpret_cast<IConnectionPoint*>(0x1);
    EXPECT_EQ(source_->FindConnectionPoint(DIID_Other, &none), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(none, nullptr);
    // Adding an interface that already has a point returns the existing one instead of making a
    // second.
    EXPECT_EQ(source()->Points().AddConnectionPoint(DIID_Events), source()->Events());
}

TEST_F(ConnectionPoints, PointOutlivingItsSourceReleasesSinks) {
    DWORD a = 0;
    point_->Advise(&sinkA_, &a);
    source_.Reset(); // the point is still held by the test
    // Destroying the source releases its sinks at once, even though the point itself lives on.
    EXPECT_EQ(sinkA_.refs, 1u);
    IConnectionPointContainer* back = nullptr;
    EXPECT_EQ(point_->GetConnectionPointContainer(&back), E_UNEXPECTED);
    EXPECT_EQ(back, nullptr);
    // The earlier connection is already gone, so its cookie no longer matches anything.
    EXPECT_EQ(point_->Unadvise(a), CONNECT_E_NOCONNECTION);
    DWORD late = 9;
    // An orphaned point accepts no new sinks: the cookie is set to 0 and no reference is kept.
    EXPECT_EQ(point_->Advise(&sinkB_, &late), E_UNEXPECTED);
    EXPECT_EQ(late, 0u);
    EXPECT_EQ(sinkB_.refs, 1u);
}

} // namespace
