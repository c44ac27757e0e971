// String attributes on host entities: definitions named by the process-wide
// attribute-name prefix, the string values of an entity, the simplified-geometry
// text cache on edges and faces, and the mark on faces a body operation is to delete.
//
// Host statuses of the attribute calls are not tested: a failed set leaves no value,
// a failed get reads as no value, a failed removal answers 0. Operations given no
// definition do nothing and read as no value.
#pragma once

#include <memory>

#include "MIL/KV/MDL/MDLEntity.h"

class MDLFace;

// Prefix: absent at load; every definition name begins with it.
void SetAttribNamePrefix(const char* text);
const char* GetAttribNamePrefix();
void ClearAttribNamePrefix();

// A host attribute definition created under a name that the host does not hold yet:
// the name itself, else the name followed by 1, 2, 3 ... up to MaxNameAttempts
// candidates. The object owns nothing of the host's.
class MDLAttribDef {
public:
    static constexpr int MaxNameAttempts = 1000;

    MDLAttribDef(const char* name, IKvAttributedEntity* entity);
    virtual ~MDLAttribDef() = default;
    MDLAttribDef(const MDLAttribDef&) = delete;
    MDLAttribDef& operator=(const MDLAttribDef&) = delete;

    // Null when every candidate name was refused.
    IKvAttributeDef* GetDefinition() const { return m_definition; }
    static void Destroy(MDLAttribDef*& definition);

private:
    IKvAttributeDef* m_definition = nullptr;
};

class MOD_ATTRIB_DEF : public MDLAttribDef {
public:
    using MDLAttribDef::MDLAttribDef;
    // The prefix followed by name, created through the entity; none without a prefix
    // or when no candidate name was accepted. The caller owns it.
    static MOD_ATTRIB_DEF* Create(const char* name, const MDLEntity& entity);
    static void Destroy(MOD_ATTRIB_DEF*& definition);
};

// As MOD_ATTRIB_DEF::Create, answering the base class.
MDLAttribDef* CreateAttribDef(const char* name, const MDLEntity& entity);

void SetAttribText(const char* text, const MDLEntity& entity, const MDLAttribDef* definition);
// The entity's value in a new array, or none.
std::unique_ptr<char[]> GetAttribText(const MDLEntity& entity, const MDLAttribDef* definition);
// The host's answer: nonzero when a value was removed.
unsigned char RemoveAttrib(const MDLEntity& entity, const MDLAttribDef* definition);

// The simplified-geometry cache. The definitions are made on the first use, on
// whatever entity it concerns, and serve every entity until released.
void DefineGeometryAttribDefs(const MDLEntity& entity);
void SetCurveAttribText(const char* text, const MDLEntity& edge);
std::unique_ptr<char[]> GetCurveAttribText(const MDLEntity& edge);
void RemoveCurveAttrib(const MDLEntity& edge);
void SetSurfaceAttribText(const char* text, const MDLEntity& face);
std::unique_ptr<char[]> GetSurfaceAttribText(const MDLEntity& face);
void RemoveSurfaceAttrib(const MDLEntity& face);
void ReleaseGeometryAttribDefs();
// Removes the surface value from every face of the body, then the curve value from every edge.
class MDLBody;
void ClearGeometryAttribs(const MDLBody& body);
const MDLAttribDef* GetCurveAttribDef();
const MDLAttribDef* GetSurfaceAttribDef();

// Releases the geometry definitions when the library is unloaded.
struct GeometryAttribDefsGuard {
    ~GeometryAttribDefsGuard() { ReleaseGeometryAttribDefs(); }
};

// The delete-faces mark. Without its definition (DefineDelfasAttribDef) marking does
// nothing and no face reads as marked.
void DefineDelfasAttribDef(const MDLEntity& entity);
void ReleaseDelfasAttribDef();
void MarkFaceForDeletion(const MDLFace& face);
bool HasDelfasAttrib(const MDLFace& face);
void UnmarkFaceForDeletion(const MDLFace& face);
void UnmarkBodyFaces(const MDLBody& body);

// The common level's entity handle as a host-level one (one more reference).
class MILEntity;
MDLEntity MDLEntityFromMILEntity(const MILEntity& entity);
