// The items of a host-level entity list as the comparison walks them: faces and
// coedges, read in place (no reference taken).
#pragma once

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/KV/MDL/MDLEntityList.h"

inline MOD_FACE BodyDiffFaceAt(const MDLEntityList& list, int i) {
    return MOD_FACE(static_cast<IFace*>(list.GetAt(i)));
}

inline MOD_COEDGE BodyDiffCoEdgeAt(const MDLEntityList& list, int i) {
    return MOD_COEDGE(static_cast<ICoEdge*>(list.GetAt(i)));
}
