// The common and user levels of the handles: one reference per live handle at every
// level, identity by pointer, raw accessors with and without a reference, and the
// user-level entity list.
#include "mdl/wrappers/WrapperWorld.h"

#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/Common/KMIL/MOD_SURFACE.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"
#include "MIL/KV/MDL/MDLAttribDef.h"

namespace {

// These tests mostly note the host's reference count, create handles in an inner scope, compare
// the count there, and expect the first count again once the scope has ended.
class HandleLevels : public WrapperTest {};

TEST_F(HandleLevels, EveryLiveHandleHoldsOneReference) {
    IFace* raw = w.face.GetIFace();
    // The fixture's own handles already hold references, so only differences from this number mean
    // anything.
    const ULONG base = MdlRefs(raw);
    {
        MILFace common(raw);
        MOD_FACE user(common);
        MOD_FACE copy(user);
        // The three handles at two levels each hold their own reference; converting does not pass
        // one on.
        EXPECT_EQ(MdlRefs(raw), base + 3);
        {
            // Going down to MDLFace adds a fourth reference for as long as that handle lives.
            const MDLFace down = common;
            EXPECT_EQ(MdlRefs(raw), base + 4);
            EXPECT_TRUE(down == raw);
        }
        // This accessor lends the pointer without counting, so the caller must not release it.
        EXPECT_EQ(user.host_face(), raw);
        EXPECT_EQ(MdlRefs(raw), base + 3);
        // This one adds a reference that the caller owns and has to release.
        IFace* owned = user.host_face_addref();
        EXPECT_EQ(MdlRefs(raw), base + 4);
        owned->Release();

        // Assigning a handle to itself, its own raw pointer or an equal handle must leave the
        // count unchanged. Releasing the old reference before taking the new one could destroy the
        // object in between.
        MILFace& self = common;
        common = self;
        common = raw;
        copy = user;
        EXPECT_EQ(MdlRefs(raw), base + 3);
        // Pointing common at another face gives back its reference to the first, leaving user and
        // copy: base + 2.
        common = w.lateral.GetIFace();
        EXPECT_EQ(MdlRefs(raw), base + 2);
    }
    EXPECT_EQ(MdlRefs(raw), base);
}

TEST_F(HandleLevels, NullHandlesAreValidStatesWithoutHostCalls) {
    MOD_FACE face;
    MOD_EDGE edge;
    MOD_BODY body;
    MOD_SURFACE surface;
    MILLoop loop;
    MILCoEdge coedge;
    MILVertex vertex;
    MILCurve curve;
    EXPECT_TRUE(face.is_null());
    EXPECT_TRUE(edge.is_null());
    EXPECT_TRUE(body.is_null());
    EXPECT_TRUE(surface.is_null());
    EXPECT_FALSE(MILFace().IsValid());
    EXPECT_FALSE(static_cast<bool>(loop));
    EXPECT_TRUE(!loop);
    EXPECT_FALSE(static_cast<bool>(coedge));
    EXPECT_FALSE(static_cast<bool>(vertex));
    EXPECT_TRUE(!curve);
    EXPECT_EQ(face.host_face(), nullptr);
    // A null handle has nothing to count, so there is nothing to release either.
    EXPECT_EQ(face.host_face_addref(), nullptr);
    // Copying and assigning must also work for null, without touching a reference.
    MOD_FACE copy(face);
    copy = face;
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(HandleLevels, IdentityIsThePointer) {
    // Two separate handles on one edge are equal because they hold the same pointer; the geometry
    // is not compared.
    const MILEdge a(w.edge.GetIEdge()), b(w.edge.GetIEdge()), c(w.circle.GetIEdge());
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a == w.edge.GetIEdge());
    EXPECT_TRUE(a != w.circle.GetIEdge());
    EXPECT_TRUE(MILBody(w.body.GetIBody()) == MILBody(w.body.GetIBody()));
    EXPECT_TRUE(MILLoop(w.loop.GetILoop()) == MILLoop(w.loop.GetILoop()));
    EXPECT_TRUE(MILCoEdge(w.coedge.GetICoEdge()) != MILCoEdge());
}

TEST_F(HandleLevels, EachKindCountsItsReferences) {
    struct Case {
        const char* kind;
        IUnknown* raw;
        // Each function creates its handles locally, so all of them are gone when it returns and
        // the count must be back where it was.
        std::function<void()> hold;
    } cases[] = {
        {"body", w.body.GetIBody(),
         [&] {
             MOD_BODY h(MILBody(w.body.GetIBody()));
             EXPECT_EQ(h.host_body(), w.body.GetIBody());
         }},
        {"loop", w.loop.GetILoop(),
         [&] {
             MOD_LOOP h(MILLoop(w.loop.GetILoop()));
             EXPECT_EQ(h.host_loop(), w.loop.GetILoop());
         }},
        {"coedge", w.coedge.GetICoEdge(),
         [&] {
             // Here the user level is built directly from the raw pointer. The assignment below
             // replaces an equal handle, which must not change the count.
             MOD_COEDGE h(w.coedge.GetICoEdge());
             MOD_COEDGE g(h);
             g = h;
         }},
        {"edge", w.edge.GetIEdge(),
         [&] {
             MOD_EDGE h(MILEdge(w.edge.GetIEdge()));
             IEdge* owned = h.host_edge_addref();
             owned->Release();
             EXPECT_EQ(h.host_edge(), w.edge.GetIEdge());
         }},
        {"vertex", w.vertex.GetIVertex(),
         [&] {
             MOD_VERTEX h(MILVertex(w.vertex.GetIVertex()));
             EXPECT_EQ(h.host_vertex(), w.vertex.GetIVertex());
         }},
        {"surface", w.surface.GetISurface(),
         [&] {
             MILSurface s(w.surface.GetISurface());
             // Assigns the pointer the handle already holds, the case where a wrong order of
             // release and add would show.
             s = w.surface.GetISurface();
             MOD_SURFACE h(s);
             EXPECT_EQ(h.host_surface(), w.surface.GetISurface());
             EXPECT_TRUE(static_cast<MDLSurface>(s).IsValid());
         }},
        {"curve", w.curve.GetICurve(),
         [&] {
             // Starts from the lower-level handle instead of a raw pointer, so this conversion is
             // counted too.
             MILCurve c(w.curve);
             MILCurve d(c);
             MOD_CURVE h(d);
             EXPECT_EQ(h.host_curve(), w.curve.GetICurve());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ULONG base = MdlRefs(c.raw);
        c.hold();
        EXPECT_EQ(MdlRefs(c.raw), base);
    }
}

TEST_F(HandleLevels, EntityHandlesConvertBetweenLevels) {
    // This handle exists before the count is taken, so its own reference is part of base.
    const MDLEntity entity = w.face.GetEntity().GetValue();
    const ULONG base = MdlRefs(entity.GetIUnknown());
    {
        MILEntity common(entity.GetEntity());
        MOD_ENTITY user(common);
        EXPECT_EQ(user.host_entity(), entity.GetIUnknown());
        const MDLEntity back = MDLEntityFromMILEntity(common);
        EXPECT_TRUE(back == entity);
        // The three are common, user and back; converting down again adds a reference like any
        // other handle.
        EXPECT_EQ(MdlRefs(entity.GetIUnknown()), base + 3);
    }
    EXPECT_EQ(MdlRefs(entity.GetIUnknown()), base);
}

TEST_F(HandleLevels, UserListHoldsAReferencePerOccurrence) {
    IUnknown* face = w.face.GetIFace();
    const ULONG base = MdlRefs(face);
    {
        MOD_ENTITY_LIST list;
        list.append(face);
        // A plain append accepts duplicates, and each occurrence holds its own reference.
        list.append(face);
        EXPECT_EQ(list.count(), 2);
        EXPECT_EQ(MdlRefs(face), base + 2);
        EXPECT_FALSE(list.append_unique(face));
        MOD_ENTITY_LIST unique;
        EXPECT_TRUE(unique.append_unique(face));
        EXPECT_FALSE(unique.append_unique(face));
        EXPECT_EQ(unique.count(), 1);
        // The list holds the face twice, but unique already has it, so nothing is added.
        unique.append_all_unique(list);
        EXPECT_EQ(unique.count(), 1);
        // Inserting at 0 moves the face to index 1, where find reports it below.
        unique.insert_at(w.lateral.GetIFace(), 0);
        EXPECT_EQ(unique[0], w.lateral.GetIFace());
        EXPECT_EQ(unique.item_at(1), face);
        int at = 0;
        EXPECT_TRUE(unique.find(face, &at));
        EXPECT_EQ(at, 1);
        // Takes the other face out again, leaving one occurrence of face in unique.
        EXPECT_TRUE(unique.remove_at(0));
        MOD_ENTITY_LIST copy(list);
        copy.append_all(unique);
        // Two entries copied from list and one appended from unique.
        EXPECT_EQ(copy.count(), 3);
        EXPECT_TRUE(copy.remove(face));
        copy.remove_all();
        // The emptied copy holds nothing more, so two references from list and one from unique
        // remain.
        EXPECT_EQ(MdlRefs(face), base + 3);
    }
    EXPECT_EQ(MdlRefs(face), base);
}

} // namespace
