// Host attributes that tie the comparison's objects to faces and edges: the pairs of
// a face, the edge records of an edge, the mark that a face's edges were paired, and
// the records a caller's result hangs on faces.
//
// Every attribute object is entered in one process-wide ledger when it is made and
// leaves it when it is deleted. A comparison run ends with ClearBodyDiffAttributes,
// which takes every value still on an entity off it and deletes its object, so no run
// leaves values behind on any way out. The four host definitions are created once per
// process and reused: a host cannot delete a definition, and a new one per run would
// take a new numbered name each time. ReleaseDefinition only stops a class from using
// its definition until the next Define.
#pragma once

#include <set>

#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MILAttrib.h"
#include "MIL/KV/MDL/PtrList.h"

class EdgeDiff;
class FaceDiff;
class BdfFacePair;

// One definition of a comparison attribute class: the process's host definition and
// whether the class uses it now.
class BDiffAttribDefinition {
public:
    explicit BDiffAttribDefinition(const char* name) : m_name(name) {}
    void Define(const MOD_ENTITY& entity);
    void Release() { m_active = nullptr; }
    // Forgets the host definition too (tests, after resetting the host's table).
    void Forget();
    const MOD_ATTRIB_DEF* Get() const { return m_active; }

private:
    const char* m_name;
    MOD_ATTRIB_DEF* m_created = nullptr;
    const MOD_ATTRIB_DEF* m_active = nullptr;
};

class MOD_ATTRIB : public MILAttrib {
public:
    MOD_ATTRIB(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition);
    ~MOD_ATTRIB() override;
    static MOD_ATTRIB* find(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition);
    // The host value of the definition taken off the entity; the object stays.
    static void remove(const MOD_ENTITY& entity, const MOD_ATTRIB_DEF* definition);
};

// Takes every comparison value off its entity and deletes every attribute object.
void ClearBodyDiffAttributes();
// Attribute objects alive now.
int BodyDiffAttributeCount();

class EDGEDIFF_ATTRIBUTE : public MOD_ATTRIB {
public:
    explicit EDGEDIFF_ATTRIBUTE(const MOD_ENTITY& entity);
    static void Define(const MOD_ENTITY& entity) { Definition().Define(entity); }
    static void ReleaseDefinition() { Definition().Release(); }
    static BDiffAttribDefinition& Definition();
    static EDGEDIFF_ATTRIBUTE* Find(const MOD_EDGE& edge);
    static EDGEDIFF_ATTRIBUTE* Attach(const MOD_EDGE& edge, EdgeDiff* record);
    static void Detach(const MOD_EDGE& edge, bool deleteIt);
    static void DetachAll(const MOD_BODY& body, bool deleteIt);
    // Takes the records out of every live edge attribute, without asking the host (for
    // an attribute that its edge could not name).
    static void ForgetRecords(const std::set<EdgeDiff*>& records);

    void AddRecord(EdgeDiff* record) { m_records.Append(record); }
    bool RemoveRecord(EdgeDiff* record) { return m_records.Remove(record); }
    int GetRecordCount() const { return m_records.GetCount(); }
    EdgeDiff* GetRecord(int i) { return static_cast<EdgeDiff*>(m_records.ItemAt(i)); }
    PtrList GetRecords() const { return m_records; }

private:
    PtrList m_records;
};

class EDGE_RESOLVED_ATTRIBUTE : public MOD_ATTRIB {
public:
    explicit EDGE_RESOLVED_ATTRIBUTE(const MOD_ENTITY& entity);
    static void Define(const MOD_ENTITY& entity) { Definition().Define(entity); }
    static void ReleaseDefinition() { Definition().Release(); }
    static BDiffAttribDefinition& Definition();
    static EDGE_RESOLVED_ATTRIBUTE* Find(const MOD_FACE& face);
    // Nothing when the face is marked already.
    static void Mark(const MOD_FACE& face);
    static void Detach(const MOD_FACE& face, bool deleteIt);
    static void DetachAll(const MOD_BODY& body, bool deleteIt);
};

class FACEDIFF_ATTRIBUTE : public MOD_ATTRIB {
public:
    explicit FACEDIFF_ATTRIBUTE(const MOD_ENTITY& entity);
    static void Define(const MOD_ENTITY& entity) { Definition().Define(entity); }
    static void ReleaseDefinition() { Definition().Release(); }
    static BDiffAttribDefinition& Definition();
    static FACEDIFF_ATTRIBUTE* Find(const MOD_FACE& face);
    static FACEDIFF_ATTRIBUTE* Attach(const MOD_FACE& face, FaceDiff* pair);
    static void Detach(const MOD_FACE& face, bool deleteIt);
    static void DetachAll(const MOD_BODY& body, bool deleteIt);

    void AddPair(FaceDiff* pair) { m_pairs.Append(pair); }
    bool RemovePair(FaceDiff* pair) { return m_pairs.Remove(pair); }
    int GetPairCount() const { return m_pairs.GetCount(); }
    FaceDiff* GetPair(int i) { return static_cast<FaceDiff*>(m_pairs.ItemAt(i)); }
    PtrList GetPairs() const { return m_pairs; }

private:
    PtrList m_pairs;
};

class BDF_FACEDIFF_ATTRIBUTE : public MOD_ATTRIB {
public:
    explicit BDF_FACEDIFF_ATTRIBUTE(const MOD_ENTITY& entity);
    static void Define(const MOD_ENTITY& entity) { Definition().Define(entity); }
    static void ReleaseDefinition() { Definition().Release(); }
    static BDiffAttribDefinition& Definition();
    static BDF_FACEDIFF_ATTRIBUTE* Find(const MOD_FACE& face);
    static BDF_FACEDIFF_ATTRIBUTE* Attach(const MOD_FACE& face, BdfFacePair* pair);
    // Nothing while the class has no definition.
    static void Detach(const MOD_FACE& face, bool deleteIt);

    void AddPair(BdfFacePair* pair) { m_pairs.Append(pair); }
    int GetPairCount() const { return m_pairs.GetCount(); }
    BdfFacePair* GetPair(int i) { return static_cast<BdfFacePair*>(m_pairs.ItemAt(i)); }
    void SetStatus(int status) { m_status = status; }
    int GetStatus() const { return m_status; }

private:
    PtrList m_pairs;
    int m_status = 0;
};
