// Attribute definitions named by the prefix with numbered suffixes, string values on
// entities, the geometry text cache, objects tied to entities, the delete-faces mark.
#include "mdl/wrappers/WrapperWorld.h"

#include "MIL/KV/MDL/MILAttrib.h"

namespace {

std::string NameOf(const MDLAttribDef* definition) {
    BSTR name = nullptr;
    definition->GetDefinition()->GetName(&name);
    std::string out;
    for (UINT i = 0; name && i < SysStringLen(name); ++i)
        out += static_cast<char>(name[i]);
    SysFreeString(name);
    return out;
}

std::string Text(std::unique_ptr<char[]> text) {
    return text ? std::string(text.get()) : std::string("<none>");
}

class Attributes : public WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        edge = w.edge.GetEntity().GetValue();
        face = w.face.GetEntity().GetValue();
    }
    void TearDown() override {
        edge = face = MDLEntity();
        WrapperTest::TearDown();
    }
    void TakeName(const std::wstring& name) {
        BSTR text = SysAllocString(name.c_str());
        IKvAttributeDef* definition = nullptr;
        ASSERT_EQ(edge.Get()->ICreateStringAttributeDef(text, &definition), S_OK);
        SysFreeString(text);
    }
    MDLEntity edge, face;
};

TEST_F(Attributes, PrefixKeepsTheLastCopy) {
    EXPECT_EQ(GetAttribNamePrefix(), nullptr);
    std::string first = "First";
    SetAttribNamePrefix(first.c_str());
    SetAttribNamePrefix("BodyDiff");
    first[0] = 'X';
    EXPECT_STREQ(GetAttribNamePrefix(), "BodyDiff");
    ClearAttribNamePrefix();
    EXPECT_EQ(GetAttribNamePrefix(), nullptr);
    EXPECT_EQ(CreateAttribDef("NAME", edge), nullptr);
    EXPECT_EQ(MOD_ATTRIB_DEF::Create("NAME", edge), nullptr);
}

TEST_F(Attributes, TakenNamesGetTheNextNumberedSuffix) {
    SetAttribNamePrefix("BodyDiff");
    TakeName(L"BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE");
    TakeName(L"BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE1");
    std::unique_ptr<MOD_ATTRIB_DEF> definition(MOD_ATTRIB_DEF::Create("NRX_PXD_FACEDIFF_ATTRIBUTE", edge));
    ASSERT_TRUE(definition);
    EXPECT_EQ(NameOf(definition.get()), "BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE2");
    std::unique_ptr<MDLAttribDef> fresh(CreateAttribDef("OTHER", edge));
    EXPECT_EQ(NameOf(fresh.get()), "BodyDiffOTHER");
    MOD_ATTRIB_DEF* raw = definition.release();
    MOD_ATTRIB_DEF::Destroy(raw);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(Attributes, DefinitionFailsWhenTheHostRefusesEveryName) {
    SetAttribNamePrefix("BodyDiff");
    HsFaults::Instance().ArmFrom("IEdge::ICreateStringAttributeDef", 1);
    EXPECT_EQ(CreateAttribDef("NAME", edge), nullptr);
    EXPECT_EQ(HsFaults::Instance().CallCount("IEdge::ICreateStringAttributeDef"),
              MDLAttribDef::MaxNameAttempts);
}

TEST_F(Attributes, GeometryTextCacheOnEdgesAndFaces) {
    SetAttribNamePrefix("BodyDiff");
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    ASSERT_NE(GetCurveAttribDef(), nullptr);
    EXPECT_EQ(NameOf(GetCurveAttribDef()), "BodyDiffNRX_PXD_MIL_CURVE_ATTRIB_DEF");
    EXPECT_EQ(NameOf(GetSurfaceAttribDef()), "BodyDiffNRX_PXD_MIL_SURFACE_ATTRIB_DEF");

    SetCurveAttribText("LINE 0 0 0.06 1 0 0", edge);
    SetSurfaceAttribText("0", face);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "LINE 0 0 0.06 1 0 0");
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "0");
    EXPECT_EQ(Text(GetSurfaceAttribText(edge)), "<none>");
    EXPECT_EQ(Text(GetAttribText(MDLEntity(), GetCurveAttribDef())), "<none>");

    RemoveSurfaceAttrib(face);
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "<none>");
    RemoveCurveAttrib(face); // carries no curve value: nothing changes
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "LINE 0 0 0.06 1 0 0");

    // Released definitions are made again, under the next free names.
    ReleaseGeometryAttribDefs();
    EXPECT_EQ(GetCurveAttribDef(), nullptr);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    EXPECT_EQ(NameOf(GetCurveAttribDef()), "BodyDiffNRX_PXD_MIL_CURVE_ATTRIB_DEF1");
}

TEST_F(Attributes, ClearingABodyRemovesEveryGeometryText) {
    SetAttribNamePrefix("BodyDiff");
    SetCurveAttribText("c", edge);
    SetSurfaceAttribText("s", face);
    ClearGeometryAttribs(w.body);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "<none>");
}

TEST_F(Attributes, HostStatusesAreNotFailures) {
    SetAttribNamePrefix("BodyDiff");
    DefineGeometryAttribDefs(edge);
    HsFaults::Instance().Arm("IEdge::ISetStringAttribute", 1);
    SetCurveAttribText("lost", edge);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    SetCurveAttribText("kept", edge);
    HsFaults::Instance().Arm("IEdge::IGetStringAttribute", 1);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    HsFaults::Instance().Arm("IEdge::IRemoveStringAttribute", 1);
    EXPECT_EQ(RemoveAttrib(edge, GetCurveAttribDef()), 0);
    EXPECT_EQ(RemoveAttrib(edge, GetCurveAttribDef()), 1);
    EXPECT_EQ(RemoveAttrib(edge, nullptr), 0);
    EXPECT_TRUE(MdlReports().empty());
}

class Tied : public MILAttrib {
public:
    using MILAttrib::MILAttrib;
    static int deleted;
    ~Tied() override { ++deleted; }
};
int Tied::deleted = 0;

class TiedObjects : public Attributes {
protected:
    void SetUp() override {
        Attributes::SetUp();
        SetAttribNamePrefix("BodyDiff");
        definition.reset(MOD_ATTRIB_DEF::Create("NRX_PXD_FACEDIFF_ATTRIBUTE", face));
        Tied::deleted = 0;
    }
    void TearDown() override {
        definition.reset();
        Attributes::TearDown();
    }
    std::unique_ptr<MOD_ATTRIB_DEF> definition;
};

TEST_F(TiedObjects, ObjectIsFoundAgainThroughItsHandle) {
    std::vector<std::unique_ptr<Tied>> objects;
    for (int i = 0; i < 3; ++i)
        objects.emplace_back(new Tied(face, definition.get()));
    // The last one written is what the face carries.
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), objects.back().get());
    char expected[16];
    std::snprintf(expected, sizeof expected, "%x", objects.back()->GetHandle());
    EXPECT_EQ(Text(GetAttribText(face, definition.get())), expected);
    EXPECT_NE(std::strtoull(expected, nullptr, 16), reinterpret_cast<std::uintptr_t>(objects.back().get()));
    EXPECT_EQ(MILAttrib::Find(edge, definition.get()), nullptr);
}

TEST_F(TiedObjects, ValueOutlivingItsObjectFindsNothing) {
    delete new Tied(face, definition.get());
    EXPECT_NE(Text(GetAttribText(face, definition.get())), "<none>");
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), nullptr);
}

TEST_F(TiedObjects, ValueThatIsNoHexadecimalNumberFindsNothing) {
    Tied object(face, definition.get());
    SetAttribText("zz", face, definition.get());
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), nullptr);
}

TEST_F(TiedObjects, DetachRemovesTheValueAndDeletesWhenAsked) {
    Tied* kept = new Tied(face, definition.get());
    unsigned char removed = 0;
    EXPECT_EQ(MILAttrib::Detach(face, definition.get(), false, &removed), kept);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), nullptr);
    delete kept;

    new Tied(face, definition.get());
    HsFaults::Instance().Arm("IFace::IRemoveStringAttribute", 1);
    removed = 0;
    EXPECT_EQ(MILAttrib::Detach(face, definition.get(), true, &removed), nullptr);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Tied::deleted, 2);

    Tied last(face, definition.get());
    EXPECT_EQ(MILAttrib::Remove(face, definition.get()), 1);
    EXPECT_EQ(MILAttrib::Remove(face, definition.get()), 0);
}

TEST_F(Attributes, DeleteFacesMarkNeedsItsDefinition) {
    MarkFaceForDeletion(w.face);
    EXPECT_FALSE(HasDelfasAttrib(w.face));
    SetAttribNamePrefix("BodyDiff");
    DefineDelfasAttribDef(face);
    MarkFaceForDeletion(w.face);
    EXPECT_TRUE(HasDelfasAttrib(w.face));
    EXPECT_EQ(Text(GetAttribText(face, nullptr)), "<none>");
    UnmarkBodyFaces(w.body);
    EXPECT_FALSE(HasDelfasAttrib(w.face));
}

} // namespace
