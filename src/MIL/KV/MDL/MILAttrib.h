// An object in memory tied to a host entity through a string attribute. The value
// written on the entity is a run-local handle that a table maps to the live object,
// never the object's address. Host attributes outlive the run and handles restart in
// every run, so the handle is written after a mark chosen once per run: "%x:%x"
// (mark, handle). Only that exact form with this run's mark finds anything; a value
// that outlives its object, or one written by another run, finds nothing.
//
// The host value must be removed (Detach) before the object is deleted; deleting the
// object never touches the host.
#pragma once

#include <cstdint>
#include <string>

#include "MIL/KV/MDL/MDLAttribDef.h"

class MILAttrib {
public:
    // Writes this object's handle as the entity's value of the definition.
    MILAttrib(const MDLEntity& entity, const MDLAttribDef* definition);
    virtual ~MILAttrib();
    MILAttrib(const MILAttrib&) = delete;
    MILAttrib& operator=(const MILAttrib&) = delete;

    // The live object whose handle the entity carries, or none.
    static MILAttrib* Find(const MDLEntity& entity, const MDLAttribDef* definition);
    // Finds the object and removes the host value; removed (when given) gets the
    // host's nonzero answer. With deleteIt the object is deleted and none answered.
    static MILAttrib* Detach(const MDLEntity& entity, const MDLAttribDef* definition, bool deleteIt,
                             unsigned char* removed);
    // Detach without deleting; answers whether the host removed a value.
    static unsigned char Remove(const MDLEntity& entity, const MDLAttribDef* definition);

    std::uint32_t GetHandle() const { return m_handle; }

    // The value this run writes for a handle, and the handle of a value in exactly
    // that form (false for any other text).
    static std::string HandleText(std::uint32_t handle);
    static bool ReadHandle(const char* text, std::uint32_t& handle);

private:
    std::uint32_t m_handle;
};
