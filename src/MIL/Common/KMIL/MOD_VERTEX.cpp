/*
 * Walks the host's coedge enumerator one item at a time, releasing each item after the list has
 * taken it. The count includes repeats, so it can exceed the entries added.
 */
#include "MIL/Common/KMIL/MOD_VERTEX.h"

int MOD_VERTEX::enumerate(MDLEntityList& list) const {
    IVertex* vertex = host_vertex();
    if (!vertex) return 0;
    IEnumCoEdges* walk = nullptr;
    if (vertex->EnumCoEdges(&walk) != S_OK || !walk) return 0;
    int count = 0;
    for (;;) {
        ICoEdge* item = nullptr;
        ULONG fetched = 0;
        walk->Next(1, &item, &fetched);
        if (fetched < 1 || !item) break;
        ++count;
        list.AppendUnique(item);
        item->Release();
    }
    walk->Release();
    return count;
}
