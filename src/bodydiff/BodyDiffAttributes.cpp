/*
 * Ties comparison objects to host faces and edges through attribute objects and keeps account of
 * each object in one process-wide ledger. A class's Define makes its host definition active;
 * Attach or Mark then creates an object, whose constructor enters it in the ledger, and Find reads
 * it back through the active definition. Detach takes the value off one entity, while
 * ClearBodyDiffAttributes works from the ledger and so also reaches objects whose definition was
 * released. The ledger, not the caller of Attach, keeps a new object from being lost.
 */
#include "bodydiff/BodyDiffAttributes.h"

#include <map>
#include <set>

#include "bodydiff/FaceDiff.h"

#include "MIL/KV/MDL/MDLEntityList.h"

namespace {

MDLEntity HostEntity(const MOD_ENTITY& entity) {
    return MDLEntity(static_cast<IKvAttributedEntity*>(entity.host_entity()));
}

// Live attribute objects with the entity and definition each is tied under.
struct LedgerEntry {
    MDLEntity entity;
    // The definition in use when the object was made, null if there was none. It is kept here
    // because the class may have released its own by the time of the clean-up.
    const MOD_ATTRIB_DEF* definition;
};
std::map<MOD_ATTRIB*, LedgerEntry>& Ledger() {
    // Built on first use, so it exists before the first attribute constructor writes to it.
    static std::map<MOD_ATTRIB*, LedgerEntry> ledger;
    return ledger;
}

// Null when the entity has no value under the definition, when the definition is not active, or
// when the object found is of another class.
template <class A, class H> A* FindOn(const H& handle, const BDiffAttribDefinition& definition) {
    return dynamic_cast<A*>(MOD_ATTRIB::find(handle.entity(), definition.Get()));
}

// The object is looked up before the value is removed, since afterwards the entity no longer leads
// to it. With deleteIt false the object stays in the ledger and lives until someone deletes it or
// ClearBodyDiffAttributes runs.
template <class A, class H> void DetachFrom(const H& handle, const BDiffAttribDefinition& definition,
                                             bool deleteIt) {
    const MOD_ENTITY entity = handle.entity();
    if (!entity.host_entity()) return;
    A* object = dynamic_cast<A*>(MOD_ATTRIB::find(entity, definition.Get()));
    if (!object) return;
    MOD_ATTRIB::remove(entity, definition.Get());
    if (deleteIt) delete object;
}

// The list is complete before the first call, so the callback may take attributes off the entities
// it is given.
template <class F> void ForEachOf(const MOD_BODY& body, bool faces, F each) {
    MDLEntityList list;
    faces ? body.all_faces(list) : body.all_edges(list);
    for (int i = 0; i < list.GetCount(); ++i)
        each(list.GetAt(i));
}

} // namespace

// Creates the host definition only the first time. After a Release, the next call just makes the
// same definition active again; while one is active the entity is not looked at.
void BDiffAttribDefinition::Define(const MOD_ENTITY& entity) {
    if (m_active) return;
    if (!m_created) m_created = MOD_ATTRIB_DEF::Create(m_name, HostEntity(entity));
    m_active = m_created;
}

// The active pointer is cleared first, so Get no longer hands out the definition once it is
// destroyed.
void BDiffAttribDefinition::Forget() {
    m_active = nullptr;
    MOD_ATTRIB_DEF::Destroy(m_created);
}

MOD_ATTRIB::MOD_ATTRIB(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition)
    : MILAttrib(HostEntity(entity), definition) {
    Ledger()[this] = {HostEntity(entity), definition};
}

// The base destructor does the erasing, so a delete from anywhere keeps the ledger right. The loop
// in ClearBodyDiffAttributes relies on this to come to an end.
MOD_ATTRIB::~MOD_ATTRIB() {
    Ledger().erase(this);
}

MOD_ATTRIB* MOD_ATTRIB::find(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition) {
    if (!entity.host_entity() || !definition) return nullptr;
    return dynamic_cast<MOD_ATTRIB*>(MILAttrib::Find(HostEntity(entity), definition));
}

void MOD_ATTRIB::remove(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition) {
    if (entity.host_entity() && definition) RemoveAttrib(HostEntity(entity), definition);
}

// Edge records are gathered first, because they can be reached only through the attributes deleted
// next. The set holds each pointer once: a record hung on two edges is found twice but deleted
// once. Pairs held by face attributes are not deleted here; they belong to others.
void ClearBodyDiffAttributes() {
    // Edge records still hung on edges (a run that did not finish) go with them.
    std::set<EdgeDiff*> records;
    for (const auto& entry : Ledger())
        if (auto* edge = dynamic_cast<EDGEDIFF_ATTRIBUTE*>(entry.first))
            for (int i = 0; i < edge->GetRecordCount(); ++i)
                records.insert(edge->GetRecord(i));
    while (!Ledger().empty()) {
        // Starts again from the beginning each round, because the delete below erases this entry
        // and would invalidate a running iterator. The entry is copied for the same reason.
        auto first = Ledger().begin();
        MOD_ATTRIB* object = first->first;
        const LedgerEntry entry = first->second;
        // Only the value that still names this object comes off the entity.
        if (entry.definition && MILAttrib::Find(entry.entity, entry.definition) == object)
            RemoveAttrib(entry.entity, entry.definition);
        delete object;
    }
    for (EdgeDiff* record : records)
        delete record;
}

int BodyDiffAttributeCount() {
    return static_cast<int>(Ledger().size());
}

// Edge records.
EDGEDIFF_ATTRIBUTE::EDGEDIFF_ATTRIBUTE(const MOD_ENTITY& entity) : MOD_ATTRIB(entity, Definition().Get()) {}

BDiffAttribDefinition& EDGEDIFF_ATTRIBUTE::Definition() {
    static BDiffAttribDefinition definition("NRX_PXD_EDGEDIFF_ATTRIBUTE");
    return definition;
}

EDGEDIFF_ATTRIBUTE* EDGEDIFF_ATTRIBUTE::Find(const MOD_EDGE& edge) {
    return FindOn<EDGEDIFF_ATTRIBUTE>(edge, Definition());
}

// Makes a new object on each call without looking for an earlier one; to add to an attribute
// already there, use Find and AddRecord. A null record gives an attribute with an empty list, and
// an edge without host entity gives null.
EDGEDIFF_ATTRIBUTE* EDGEDIFF_ATTRIBUTE::Attach(const MOD_EDGE& edge, EdgeDiff* record) {
    const MOD_ENTITY entity = edge.entity();
    if (!entity.host_entity()) return nullptr;
    auto* attribute = new EDGEDIFF_ATTRIBUTE(entity);
    if (record) attribute->AddRecord(record);
    return attribute;
}

void EDGEDIFF_ATTRIBUTE::Detach(const MOD_EDGE& edge, bool deleteIt) {
    DetachFrom<EDGEDIFF_ATTRIBUTE>(edge, Definition(), deleteIt);
}

// Searches the ledger instead of the edges and only drops pointers; the records themselves stay
// alive. ClearBodyDiffAttributes deletes each record still listed, so one that is deleted
// elsewhere has to be out of the lists by then.
void EDGEDIFF_ATTRIBUTE::ForgetRecords(const std::set<EdgeDiff*>& records) {
    if (records.empty()) return;
    for (const auto& entry : Ledger()) {
        auto* edge = dynamic_cast<EDGEDIFF_ATTRIBUTE*>(entry.first);
        if (!edge) continue;
        PtrList kept;
        for (int i = 0; i < edge->GetRecordCount(); ++i)
            if (!records.count(edge->GetRecord(i))) kept.Append(edge->GetRecord(i));
        edge->m_records = kept;
    }
}

void EDGEDIFF_ATTRIBUTE::DetachAll(const MOD_BODY& body, bool deleteIt) {
    ForEachOf(body, false, [&](IUnknown* e) { Detach(MOD_EDGE(static_cast<IEdge*>(e)), deleteIt); });
}

// Resolved-edges marks.
EDGE_RESOLVED_ATTRIBUTE::EDGE_RESOLVED_ATTRIBUTE(const MOD_ENTITY& entity)
    : MOD_ATTRIB(entity, Definition().Get()) {}

BDiffAttribDefinition& EDGE_RESOLVED_ATTRIBUTE::Definition() {
    static BDiffAttribDefinition definition("NRX_PXD_EDGE_RESOLVED_ATTRIBUTE");
    return definition;
}

EDGE_RESOLVED_ATTRIBUTE* EDGE_RESOLVED_ATTRIBUTE::Find(const MOD_FACE& face) {
    return FindOn<EDGE_RESOLVED_ATTRIBUTE>(face, Definition());
}

// The new object's pointer is not kept here: the ledger holds it until Detach or
// ClearBodyDiffAttributes deletes it.
void EDGE_RESOLVED_ATTRIBUTE::Mark(const MOD_FACE& face) {
    const MOD_ENTITY entity = face.entity();
    if (!entity.host_entity() || Find(face)) return;
    new EDGE_RESOLVED_ATTRIBUTE(entity);
}

void EDGE_RESOLVED_ATTRIBUTE::Detach(const MOD_FACE& face, bool deleteIt) {
    DetachFrom<EDGE_RESOLVED_ATTRIBUTE>(face, Definition(), deleteIt);
}

void EDGE_RESOLVED_ATTRIBUTE::DetachAll(const MOD_BODY& body, bool deleteIt) {
    ForEachOf(body, true, [&](IUnknown* f) { Detach(MOD_FACE(static_cast<IFace*>(f)), deleteIt); });
}

// Pairs of a face.
FACEDIFF_ATTRIBUTE::FACEDIFF_ATTRIBUTE(const MOD_ENTITY& entity) : MOD_ATTRIB(entity, Definition().Get()) {}

BDiffAttribDefinition& FACEDIFF_ATTRIBUTE::Definition() {
    static BDiffAttribDefinition definition("NRX_PXD_FACEDIFF_ATTRIBUTE");
    return definition;
}

FACEDIFF_ATTRIBUTE* FACEDIFF_ATTRIBUTE::Find(const MOD_FACE& face) {
    return FindOn<FACEDIFF_ATTRIBUTE>(face, Definition());
}

// The attribute lists the pair without owning it, so removing the attribute leaves the pair alive.
// A null pair gives an attribute with no pairs yet.
FACEDIFF_ATTRIBUTE* FACEDIFF_ATTRIBUTE::Attach(const MOD_FACE& face, FaceDiff* pair) {
    const MOD_ENTITY entity = face.entity();
    if (!entity.host_entity()) return nullptr;
    auto* attribute = new FACEDIFF_ATTRIBUTE(entity);
    if (pair) attribute->AddPair(pair);
    return attribute;
}

void FACEDIFF_ATTRIBUTE::Detach(const MOD_FACE& face, bool deleteIt) {
    DetachFrom<FACEDIFF_ATTRIBUTE>(face, Definition(), deleteIt);
}

void FACEDIFF_ATTRIBUTE::DetachAll(const MOD_BODY& body, bool deleteIt) {
    ForEachOf(body, true, [&](IUnknown* f) { Detach(MOD_FACE(static_cast<IFace*>(f)), deleteIt); });
}

// Result records of a face.
BDF_FACEDIFF_ATTRIBUTE::BDF_FACEDIFF_ATTRIBUTE(const MOD_ENTITY& entity)
    : MOD_ATTRIB(entity, Definition().Get()) {}

BDiffAttribDefinition& BDF_FACEDIFF_ATTRIBUTE::Definition() {
    static BDiffAttribDefinition definition("NRX_PXD_BDFFACEDIFF_ATTRIBUTE");
    return definition;
}

BDF_FACEDIFF_ATTRIBUTE* BDF_FACEDIFF_ATTRIBUTE::Find(const MOD_FACE& face) {
    return FindOn<BDF_FACEDIFF_ATTRIBUTE>(face, Definition());
}

// A null pair is accepted, which lets a face be tagged as open before it has a partner.
BDF_FACEDIFF_ATTRIBUTE* BDF_FACEDIFF_ATTRIBUTE::Attach(const MOD_FACE& face, BdfFacePair* pair) {
    const MOD_ENTITY entity = face.entity();
    if (!entity.host_entity()) return nullptr;
    auto* attribute = new BDF_FACEDIFF_ATTRIBUTE(entity);
    if (pair) attribute->AddPair(pair);
    attribute->SetStatus(0);
    return attribute;
}

void BDF_FACEDIFF_ATTRIBUTE::Detach(const MOD_FACE& face, bool deleteIt) {
    if (!Definition().Get()) return;
    DetachFrom<BDF_FACEDIFF_ATTRIBUTE>(face, Definition(), deleteIt);
}
