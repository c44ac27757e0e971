/*
 * Wraps the body's first face for the user level and passes a value with its object to the host.
 */
#include "MIL/Common/KMIL/MOD_BODY.h"

#include "MIL/Common/KMIL/MOD_FACE.h"

MOD_FACE MOD_BODY::first_face() const {
    return MOD_FACE(m_body.GetFirstFace());
}

bool MOD_BODY::pass_to_host(LONG value, IUnknown* object) const {
    IBody* body = host_body();
    if (!body) return false;
    if (object) body->ISetUserValue(object, value);
    return true;
}
