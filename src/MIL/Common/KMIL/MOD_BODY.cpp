#include "MIL/Common/KMIL/MOD_BODY.h"

#include "MIL/Common/KMIL/MOD_FACE.h"

MOD_FACE MOD_BODY::first_face() const {
    return MOD_FACE(m_body.GetFirstFace());
}

HRESULT MOD_BODY::pass_to_host(LONG value) const {
    return host_body()->ISetUserValue(value);
}
