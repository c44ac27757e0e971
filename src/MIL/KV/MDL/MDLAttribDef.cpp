/*
 * Creates string attribute definitions through host entities and writes, reads and removes the
 * texts stored under them. Three process-wide pointers hold the curve, surface and delete-mark
 * definitions, and the work on them goes through SetAttribText, GetAttribText and RemoveAttrib.
 * The prefix must be set before a definition is wanted, since creation answers null without one.
 * The curve and surface functions make their definitions on demand, while the delete mark relies
 * on an earlier DefineDelfasAttribDef.
 */
#include "MIL/KV/MDL/MDLAttribDef.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "mfc/KvTextConvert.h"
#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MDLEdge.h"
#include "MIL/KV/MDL/MDLFace.h"

namespace {

std::unique_ptr<char[]> g_prefix;
MDLAttribDef* g_curveDef = nullptr;
MDLAttribDef* g_surfaceDef = nullptr;
MDLAttribDef* g_delfasDef = nullptr;
// Covers the curve and surface definitions; the delete-mark definition has its own release call.
GeometryAttribDefsGuard g_geometryGuard;

// The text itself is not compared anywhere here: HasDelfasAttrib asks whether a value exists, not
// what it says.
constexpr char kDelfasValue[] = "NRX_PXD_DELFAS_ATTRIB";

std::unique_ptr<char[]> CopyText(const char* text) {
    std::unique_ptr<char[]> copy(new char[std::strlen(text) + 1]);
    std::strcpy(copy.get(), text);
    return copy;
}

// The host string of a narrow text, freed when it goes.
struct HostText {
    explicit HostText(const std::wstring& text) : bstr(SysAllocString(text.c_str())) {}
    ~HostText() { SysFreeString(bstr); }
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;
    BSTR bstr;
};

// Folds a missing wrapper and a wrapper whose names were all refused into one null, so callers
// need a single test.
IKvAttributeDef* DefinitionOf(const MDLAttribDef* definition) {
    return definition ? definition->GetDefinition() : nullptr;
}

// Takes the pointer by reference to null it, which makes a second release harmless and lets the
// next define call create a fresh definition.
void DeleteDefinition(MDLAttribDef*& definition) {
    delete definition;
    definition = nullptr;
}

} // namespace

// Keeps a copy of the text, or drops the prefix when given null. Definitions that exist already
// keep the names they were created with.
void SetAttribNamePrefix(const char* text) {
    g_prefix = text ? CopyText(text) : nullptr;
}

const char* GetAttribNamePrefix() {
    return g_prefix.get();
}

void ClearAttribNamePrefix() {
    g_prefix.reset();
}

MDLAttribDef::MDLAttribDef(const char* name, IKvAttributedEntity* entity) {
    if (!entity) return;
    const std::wstring base = KvUtf8ToWide(name);
    // The number is added to the base name, not to the last candidate: X, X1, X2 and so on up to
    // X999. Whether a pointer came back decides success, and a null entity leaves the definition
    // null.
    for (int n = 0; n < MaxNameAttempts && !m_definition; ++n) {
        const std::wstring candidate = n == 0 ? base : base + std::to_wstring(n);
        HostText text(candidate);
        IKvAttributeDef* created = nullptr;
        entity->ICreateStringAttributeDef(text.bstr, &created);
        m_definition = created;
    }
}

void MDLAttribDef::Destroy(MDLAttribDef*& definition) {
    DeleteDefinition(definition);
}

MOD_ATTRIB_DEF* MOD_ATTRIB_DEF::Create(const char* name, const MDLEntity& entity) {
    if (!g_prefix) return nullptr;
    const std::string full = std::string(g_prefix.get()) + name;
    std::unique_ptr<MOD_ATTRIB_DEF> definition(new MOD_ATTRIB_DEF(full.c_str(), entity.GetEntity()));
    // Running out of candidate names is a failure, not a definition without a host side.
    if (!definition->GetDefinition()) return nullptr;
    return definition.release();
}

void MOD_ATTRIB_DEF::Destroy(MOD_ATTRIB_DEF*& definition) {
    delete definition;
    definition = nullptr;
}

// Handing the object out as its base class is sound because the base destructor is virtual, so
// DeleteDefinition destroys the whole object.
MDLAttribDef* CreateAttribDef(const char* name, const MDLEntity& entity) {
    return MOD_ATTRIB_DEF::Create(name, entity);
}

void SetAttribText(const char* text, const MDLEntity& entity, const MDLAttribDef* definition) {
    IKvAttributeDef* def = DefinitionOf(definition);
    if (!entity.Get() || !def || !text) return;
    HostText value(KvUtf8ToWide(text));
    VARIANT_BOOL done = 0;
    entity.Get()->ISetStringAttribute(def, value.bstr, &done);
}

std::unique_ptr<char[]> GetAttribText(const MDLEntity& entity, const MDLAttribDef* definition) {
    IKvAttributeDef* def = DefinitionOf(definition);
    if (!entity.Get() || !def) return nullptr;
    BSTR value = nullptr;
    entity.Get()->IGetStringAttribute(def, &value);
    // Null means no value, while an empty host string still yields an array holding just the
    // terminator. HasDelfasAttrib depends on that difference.
    if (!value) return nullptr;
    const std::string narrow = KvWideToUtf8(value, SysStringLen(value));
    SysFreeString(value);
    return CopyText(narrow.c_str());
}

unsigned char RemoveAttrib(const MDLEntity& entity, const MDLAttribDef* definition) {
    IKvAttributeDef* def = DefinitionOf(definition);
    if (!entity.Get() || !def) return 0;
    VARIANT_BOOL removed = 0;
    entity.Get()->IRemoveStringAttribute(def, &removed);
    return removed != 0 ? 1 : 0;
}

void DefineGeometryAttribDefs(const MDLEntity& entity) {
    // The curve pointer is what tells later calls that the definitions exist. While it is null,
    // for instance because no prefix is set, each use tries again.
    if (g_curveDef) return;
    g_curveDef = CreateAttribDef("NRX_PXD_MIL_CURVE_ATTRIB_DEF", entity);
    g_surfaceDef = CreateAttribDef("NRX_PXD_MIL_SURFACE_ATTRIB_DEF", entity);
}

void SetCurveAttribText(const char* text, const MDLEntity& edge) {
    DefineGeometryAttribDefs(edge);
    SetAttribText(text, edge, g_curveDef);
}

std::unique_ptr<char[]> GetCurveAttribText(const MDLEntity& edge) {
    DefineGeometryAttribDefs(edge);
    return GetAttribText(edge, g_curveDef);
}

void RemoveCurveAttrib(const MDLEntity& edge) {
    DefineGeometryAttribDefs(edge);
    RemoveAttrib(edge, g_curveDef);
}

void SetSurfaceAttribText(const char* text, const MDLEntity& face) {
    DefineGeometryAttribDefs(face);
    SetAttribText(text, face, g_surfaceDef);
}

std::unique_ptr<char[]> GetSurfaceAttribText(const MDLEntity& face) {
    DefineGeometryAttribDefs(face);
    return GetAttribText(face, g_surfaceDef);
}

void RemoveSurfaceAttrib(const MDLEntity& face) {
    DefineGeometryAttribDefs(face);
    RemoveAttrib(face, g_surfaceDef);
}

void ReleaseGeometryAttribDefs() {
    DeleteDefinition(g_curveDef);
    DeleteDefinition(g_surfaceDef);
}

// Both lists are gathered before anything is removed. The removals go through
// DefineGeometryAttribDefs, so clearing a body can itself create the definitions.
void ClearGeometryAttribs(const MDLBody& body) {
    MDLEntityList faces, edges;
    body.GetAllFaces(faces);
    body.GetAllEdges(edges);
    for (int i = 0; i < faces.GetCount(); ++i)
        RemoveSurfaceAttrib(MDLFace(static_cast<IFace*>(faces.GetAt(i))).GetEntity().GetValue());
    for (int i = 0; i < edges.GetCount(); ++i)
        RemoveCurveAttrib(MDLEdge(static_cast<IEdge*>(edges.GetAt(i))).GetEntity().GetValue());
}

const MDLAttribDef* GetCurveAttribDef() {
    return g_curveDef;
}

const MDLAttribDef* GetSurfaceAttribDef() {
    return g_surfaceDef;
}

void DefineDelfasAttribDef(const MDLEntity& entity) {
    if (!g_delfasDef) g_delfasDef = CreateAttribDef("NRX_PXD_DELFAS_ATTRIB_DEF", entity);
}

void ReleaseDelfasAttribDef() {
    DeleteDefinition(g_delfasDef);
}

void MarkFaceForDeletion(const MDLFace& face) {
    SetAttribText(kDelfasValue, face.GetEntity().GetValue(), g_delfasDef);
}

bool HasDelfasAttrib(const MDLFace& face) {
    return GetAttribText(face.GetEntity().GetValue(), g_delfasDef) != nullptr;
}

void UnmarkFaceForDeletion(const MDLFace& face) {
    RemoveAttrib(face.GetEntity().GetValue(), g_delfasDef);
}

// Walks the faces the body has now, not a list of faces marked earlier, so marks left from other
// calls go too.
void UnmarkBodyFaces(const MDLBody& body) {
    MDLEntityList faces;
    body.GetAllFaces(faces);
    for (int i = 0; i < faces.GetCount(); ++i)
        UnmarkFaceForDeletion(MDLFace(static_cast<IFace*>(faces.GetAt(i))));
}

// The cast asks the host nothing: the entity must already hold a pointer to the attributed-entity
// interface, or calls through the result would be undefined.
MDLEntity MDLEntityFromMILEntity(const MILEntity& entity) {
    return MDLEntity(static_cast<IKvAttributedEntity*>(entity.GetIUnknown()));
}
