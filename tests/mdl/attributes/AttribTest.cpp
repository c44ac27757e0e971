// Attribute definitions named by the prefix with numbered suffixes, string values on
// entities, the geometry text cache, objects tied to entities, the delete-faces mark.
#include "mdl/wrappers/WrapperWorld.h"

#include "MIL/KV/MDL/MILAttrib.h"

namespace {

// Reads the name the host actually registered, including any numbered suffix. The wide characters
// are narrowed one by one, which holds for the ASCII names used here. A null name gives an empty
// string, and the BSTR belongs to the caller, so it is freed.
std::string NameOf(const MDLAttribDef* definition) {
    BSTR name = nullptr;
    definition->GetDefinition()->GetName(&name);
    std::string out;
    for (UINT i = 0; name && i < SysStringLen(name); ++i)
        out += static_cast<char>(name[i]);
    SysFreeString(name);
    return out;
}

// Takes over the buffer and frees it on return. A missing value becomes a visible marker, so it
// cannot be confused with a value that is present but empty.
std::string Text(std::unique_ptr<char[]> text) {
    return text ? std::string(text.get()) : std::string("<none>");
}

// Gives every test one edge and one face as entity handles, the form the attribute functions take.
class Attributes : public WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        edge = w.edge.GetEntity().GetValue();
        face = w.face.GetEntity().GetValue();
    }
    void TearDown() override {
        // The handles hold host references, so they are emptied before the base teardown rather
        // than with the members afterwards, when a reference audit would already have counted
        // them.
        edge = face = MDLEntity();
        WrapperTest::TearDown();
    }
    // Registers a name straight with the host, without the prefix, to make it unavailable to later
    // definitions. A failed ASSERT ends only this helper, not the calling test.
    void TakeName(const std::wstring& name) {
        BSTR text = SysAllocString(name.c_str());
        IKvAttributeDef* definition = nullptr;
        ASSERT_EQ(edge.Get()->ICreateStringAttributeDef(text, &definition), S_OK);
        SysFreeString(text);
    }
    MDLEntity edge, face;
};

// A second prefix replaces the first, and clearing brings back null. Without a prefix both ways of
// creating a definition give null.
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

// The plain name is tried first, then the name with 1, 2 and so on. With the plain name and 1 both
// taken, the result ends in 2; a free name gets no number.
TEST_F(Attributes, TakenNamesGetTheNextNumberedSuffix) {
    SetAttribNamePrefix("BodyDiff");
    TakeName(L"BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE");
    TakeName(L"BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE1");
    std::unique_ptr<MOD_ATTRIB_DEF> definition(MOD_ATTRIB_DEF::Create("NRX_PXD_FACEDIFF_ATTRIBUTE", edge));
    ASSERT_TRUE(definition);
    EXPECT_EQ(NameOf(definition.get()), "BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE2");
    std::unique_ptr<MDLAttribDef> fresh(CreateAttribDef("OTHER", edge));
    EXPECT_EQ(NameOf(fresh.get()), "BodyDiffOTHER");
    // Destroy takes the pointer by reference and sets it to null. Ownership must leave the
    // unique_ptr first, or the definition would be deleted twice.
    MOD_ATTRIB_DEF* raw = definition.release();
    MOD_ATTRIB_DEF::Destroy(raw);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(Attributes, DefinitionFailsWhenTheHostRefusesEveryName) {
    SetAttribNamePrefix("BodyDiff");
    // Every call from the first onwards fails, so no suffix can ever succeed. The search must stop
    // at MaxNameAttempts instead of counting on forever.
    HsFaults::Instance().ArmFrom("IEdge::ICreateStringAttributeDef", 1);
    EXPECT_EQ(CreateAttribDef("NAME", edge), nullptr);
    EXPECT_EQ(HsFaults::Instance().CallCount("IEdge::ICreateStringAttributeDef"),
              MDLAttribDef::MaxNameAttempts);
}

TEST_F(Attributes, GeometryTextCacheOnEdgesAndFaces) {
    SetAttribNamePrefix("BodyDiff");
    // Reading a text also makes the definitions if there are none, using the entity passed in.
    // That is why the curve and the surface definition both exist on the next lines.
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    ASSERT_NE(GetCurveAttribDef(), nullptr);
    EXPECT_EQ(NameOf(GetCurveAttribDef()), "BodyDiffNRX_PXD_MIL_CURVE_ATTRIB_DEF");
    EXPECT_EQ(NameOf(GetSurfaceAttribDef()), "BodyDiffNRX_PXD_MIL_SURFACE_ATTRIB_DEF");

    SetCurveAttribText("LINE 0 0 0.06 1 0 0", edge);
    SetSurfaceAttribText("0", face);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "LINE 0 0 0.06 1 0 0");
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "0");
    // The edge carries a curve text only; a text is found solely through the definition it was
    // written with.
    EXPECT_EQ(Text(GetSurfaceAttribText(edge)), "<none>");
    EXPECT_EQ(Text(GetAttribText(MDLEntity(), GetCurveAttribDef())), "<none>");

    RemoveSurfaceAttrib(face);
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "<none>");
    RemoveCurveAttrib(face); // carries no curve value: nothing changes
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "LINE 0 0 0.06 1 0 0");

    // Released definitions are made again, under the next free names.
    ReleaseGeometryAttribDefs();
    // The getter alone does not create a definition. It stays null until the text is read on the
    // next line.
    EXPECT_EQ(GetCurveAttribDef(), nullptr);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    // The host still knows the name of the released definition, so the new one gets suffix 1. The
    // old text belongs to the old definition and is no longer found.
    EXPECT_EQ(NameOf(GetCurveAttribDef()), "BodyDiffNRX_PXD_MIL_CURVE_ATTRIB_DEF1");
}

TEST_F(Attributes, ClearingABodyRemovesEveryGeometryText) {
    SetAttribNamePrefix("BodyDiff");
    SetCurveAttribText("c", edge);
    SetSurfaceAttribText("s", face);
    // The body is enough to reach the texts on both its edges and its faces.
    ClearGeometryAttribs(w.body);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    EXPECT_EQ(Text(GetSurfaceAttribText(face)), "<none>");
}

TEST_F(Attributes, HostStatusesAreNotFailures) {
    SetAttribNamePrefix("BodyDiff");
    // The definitions are made beforehand, so each fault below hits the call it is meant for.
    DefineGeometryAttribDefs(edge);
    // Each armed fault strikes the next call once. The failed write is dropped, leaving no value.
    HsFaults::Instance().Arm("IEdge::ISetStringAttribute", 1);
    SetCurveAttribText("lost", edge);
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    SetCurveAttribText("kept", edge);
    HsFaults::Instance().Arm("IEdge::IGetStringAttribute", 1);
    // A failed read looks the same as a missing value, but the text is still on the edge.
    EXPECT_EQ(Text(GetCurveAttribText(edge)), "<none>");
    HsFaults::Instance().Arm("IEdge::IRemoveStringAttribute", 1);
    // The result is 0 when the host refuses and 1 when a value was really removed. The second call
    // returning 1 proves that the text survived both the failed read and the failed removal.
    EXPECT_EQ(RemoveAttrib(edge, GetCurveAttribDef()), 0);
    EXPECT_EQ(RemoveAttrib(edge, GetCurveAttribDef()), 1);
    EXPECT_EQ(RemoveAttrib(edge, nullptr), 0);
    EXPECT_TRUE(MdlReports().empty());
}

// Counts its destructor runs, so a test can tell whether an object was deleted through its base
// class.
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
        // The counter is static and would otherwise carry deletions over from an earlier test.
        Tied::deleted = 0;
    }
    void TearDown() override {
        // The definition goes while the base fixture is still set up, before the entity handles
        // and the host objects.
        definition.reset();
        Attributes::TearDown();
    }
    std::unique_ptr<MOD_ATTRIB_DEF> definition;
};

TEST_F(TiedObjects, ObjectIsFoundAgainThroughItsHandle) {
    std::vector<std::unique_ptr<Tied>> objects;
    // Each constructor writes its own handle to the same face under the same definition, so each
    // new object replaces the value of the one before.
    for (int i = 0; i < 3; ++i)
        objects.emplace_back(new Tied(face, definition.get()));
    // The last one written is what the face carries: the run's mark, then the handle.
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), objects.back().get());
    const std::string text = Text(GetAttribText(face, definition.get()));
    const size_t colon = text.find(':');
    ASSERT_NE(colon, std::string::npos);
    char handle[16];
    std::snprintf(handle, sizeof handle, "%x", objects.back()->GetHandle());
    EXPECT_EQ(text.substr(colon + 1), handle);
    // The text has the form mark:handle. The first character that is not a lowercase hexadecimal
    // digit must be the colon, so the mark has neither prefix nor sign.
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), colon);
    EXPECT_NE(text.substr(0, colon), "0");
    EXPECT_EQ(MILAttrib::Find(edge, definition.get()), nullptr);
}

TEST_F(TiedObjects, OnlyThisRunsExactHandleTextFindsItsObject) {
    Tied object(face, definition.get());
    const std::string own = Text(GetAttribText(face, definition.get()));
    const std::string mark = own.substr(0, own.find(':'));
    const std::string h = own.substr(own.find(':') + 1);
    char nine[16], other[16];
    // A handle of 2a gives 10000002a: nine digits whose low 32 bits are 2a. A reader that cuts the
    // number to 32 bits would wrongly accept it.
    std::snprintf(nine, sizeof nine, "1%08x", object.GetHandle()); // reads as the handle in 32 bits
    // One above this run's mark, so the text is well formed but belongs to another run.
    std::snprintf(other, sizeof other, "%x", static_cast<unsigned>(std::strtoul(mark.c_str(), nullptr, 16) + 1));
    // Each loose form, bare (as values were written before marks) and after the run's mark.
    const std::string loose[] = {" " + h, h + " ", "+" + h, "0x" + h, h + "zz", nine, "", "0" + h, h + ":"};
    std::vector<std::string> texts = {h, " " + own, own + " ", "0" + own, mark.substr(1) + ":" + h,
                                      std::string(other) + ":" + h, mark + "-" + h, mark + "::" + h};
    // Each of the nine loose forms is tried twice, bare and after the mark. With the eight texts
    // above that makes 26.
    for (const std::string& form : loose) {
        texts.push_back(form);
        texts.push_back(mark + ":" + form);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        SetAttribText(text.c_str(), face, definition.get());
        EXPECT_EQ(MILAttrib::Find(face, definition.get()), nullptr);
        // Detach is asked to delete, but object lives on the stack. Accepting one of these texts
        // would destroy it here and again at the end of the scope.
        EXPECT_EQ(MILAttrib::Detach(face, definition.get(), true, nullptr), nullptr);
    }
    EXPECT_EQ(Tied::deleted, 0);
    // With the exact text back, the object is found, so the refusals above came from the text and
    // not from a lost object.
    SetAttribText(own.c_str(), face, definition.get());
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), &object);
}

TEST_F(TiedObjects, ValueOutlivingItsObjectFindsNothing) {
    // Deleting the object leaves its text on the face. The handle in it no longer leads to an
    // object, so Find gives null rather than a dangling pointer.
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
    // With false the object is returned and the caller owns it, hence the delete below.
    EXPECT_EQ(MILAttrib::Detach(face, definition.get(), false, &removed), kept);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(MILAttrib::Find(face, definition.get()), nullptr);
    delete kept;

    // No pointer is kept, so the value on the face is the only way to this object.
    new Tied(face, definition.get());
    HsFaults::Instance().Arm("IFace::IRemoveStringAttribute", 1);
    removed = 0;
    // The object is deleted even though the host refuses to remove the value; removed tells of the
    // value alone. Together with kept, that makes two deletions.
    EXPECT_EQ(MILAttrib::Detach(face, definition.get(), true, &removed), nullptr);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Tied::deleted, 2);

    Tied last(face, definition.get());
    // The object is on the stack, so Remove may take only the value. The second call finds none
    // and returns 0.
    EXPECT_EQ(MILAttrib::Remove(face, definition.get()), 1);
    EXPECT_EQ(MILAttrib::Remove(face, definition.get()), 0);
}

TEST_F(Attributes, DeleteFacesMarkNeedsItsDefinition) {
    // Marking before the definition exists has no effect and leaves the face unmarked.
    MarkFaceForDeletion(w.face);
    EXPECT_FALSE(HasDelfasAttrib(w.face));
    SetAttribNamePrefix("BodyDiff");
    // The face serves only to reach the host for creating the definition; the mark itself is set
    // by the next call.
    DefineDelfasAttribDef(face);
    MarkFaceForDeletion(w.face);
    EXPECT_TRUE(HasDelfasAttrib(w.face));
    EXPECT_EQ(Text(GetAttribText(face, nullptr)), "<none>");
    UnmarkBodyFaces(w.body);
    EXPECT_FALSE(HasDelfasAttrib(w.face));
}

} // namespace
