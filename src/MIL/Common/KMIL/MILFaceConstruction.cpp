/*
 * Builds new bodies from planar faces by sweeping and boolean operations. A face is swept loop by
 * loop: the outer loop gives the solid and the sweeps of the inner loops are subtracted from it.
 * Merging two sheets reuses that sweep, thickening copies of both, uniting the solids and lifting
 * the one face that looks the original way back out as a sheet. Bodies made on the way are owned
 * here and have to be discarded on success and failure alike. The output body is emptied first and
 * filled only once everything has succeeded.
 */
#include "MIL/Common/KMIL/MILFaceConstruction.h"

#include "MIL/Common/KMIL/MILFaceRelations.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"

namespace {

MOD_LOOP LoopAt(const MDLEntityList& list, int i) {
    return MOD_LOOP(static_cast<ILoop*>(list.GetAt(i)));
}

// Discards every body of the list but keep.
void DiscardAllBut(const MDLEntityList& bodies, const MOD_BODY& keep) {
    for (int i = 0; i < bodies.GetCount(); ++i) {
        if (bodies.GetAt(i) != keep.host_body()) MOD_BODY(static_cast<IBody*>(bodies.GetAt(i))).discard();
    }
}

}  // namespace

bool MILExtrudePlanarFace(const MOD_FACE& face, const MILVector& direction, double distance, MOD_BODY& body) {
    body = MOD_BODY();
    if (face.is_null() || MILSamePosition(direction, MILZeroVector)) return false;
    // A zero normal is how a face without a plane shows itself here.
    if (MILSamePosition(face.plane_normal(), MILZeroUnitVector)) return false;
    // The host's sweep takes the direction and the length apart: together they are
    // the sweep vector direction·distance.
    MDLEntityList outer, inner;
    face.outer_and_inner_loops(outer, inner);
    if (outer.GetCount() == 0 && inner.GetCount() == 0) return false;
    // With one of the lists empty there is nothing to cut from anything else, so the first valid
    // loop is swept on its own.
    if (outer.GetCount() == 0 || inner.GetCount() == 0) {
        const MOD_LOOP loop = face.first_valid_loop();
        if (loop.is_null()) return false;
        const MOD_BODY swept = loop.extrude_planar_loop(direction, distance, nullptr);
        if (swept.is_null()) return false;
        swept.remove_redundant_topology();
        body = swept;
        return true;
    }
    MOD_BODY result;
    for (int i = 0; i < outer.GetCount(); ++i) {
        const MOD_BODY swept = LoopAt(outer, i).extrude_planar_loop(direction, distance, nullptr);
        // Just one swept solid is held at a time: the previous one is discarded before it is
        // replaced, otherwise it would be left behind with no owner.
        if (!result.is_null()) result.discard();
        result = swept;
        if (result.is_null()) return false;
        result.remove_redundant_topology();
    }
    MDLEntityList tools;
    bool ok = true;
    for (int i = 0; ok && i < inner.GetCount(); ++i) {
        const MOD_LOOP loop = LoopAt(inner, i);
        const MOD_BODY tool = loop.is_null() ? MOD_BODY() : loop.extrude_planar_loop(direction, distance, nullptr);
        if (tool.is_null()) {
            // Leaves the loop instead of returning, because the tools gathered so far and the
            // outer solid still have to be discarded below.
            ok = false;
            break;
        }
        tool.remove_redundant_topology();
        tools.AppendUnique(tool.host_body());
    }
    for (int i = 0; ok && i < tools.GetCount(); ++i) {
        MDLEntityList pieces;
        ok = result.subtract_single(MOD_BODY(static_cast<IBody*>(tools.GetAt(i))), pieces);
    }
    // An empty body to keep matches none of the tools, so they are all discarded, whether the cuts
    // worked or not.
    DiscardAllBut(tools, MOD_BODY());
    if (!ok || result.is_null()) {
        if (!result.is_null()) result.discard();
        return false;
    }
    result.remove_redundant_topology();
    body = result;
    return true;
}

bool MergeCoplanarSheets(const MOD_BODY& a, const MOD_BODY& b, MOD_BODY& result) {
    result = MOD_BODY();
    if (a.is_null() || b.is_null() || a.num_faces() != 2 || b.num_faces() != 2) return false;
    if (!MILFacesCoplanar(a.first_face(), b.first_face())) return false;
    // The sweeps run on copies, which are discarded at the end; a and b stay as the caller's.
    const MOD_BODY ca = a.copy(), cb = b.copy();
    MILPosition q;
    MILUnitVector n;
    MOD_BODY t1, t2;
    bool ok = ca.first_face().plane_params(q, n);
    // Sweeping against the normal leaves the original plane as the outer side of the solid. With n
    // = (0,0,1) and sheets at z = 0, both solids fill z from -0.01 to 0, and the faces looking
    // along n lie at z = 0. The same m serves both sheets, so the solids lie on the same side even
    // if their first faces look opposite ways.
    const MILUnitVector m = MILNegateUnit(n);
    ok = ok && MILExtrudePlanarFace(ca.first_face(), m, 0.01, t1) && MILExtrudePlanarFace(cb.first_face(), m, 0.01, t2);
    // The union must give one body: sheets apart would leave the first one's alone.
    ok = ok && t1.combine_checked(t2);
    MOD_BODY sheet;
    if (ok) {
        MDLEntityList faces;
        t1.all_faces(faces);
        MOD_FACE top;
        int count = 0;
        for (int i = 0; i < faces.GetCount(); ++i) {
            const MOD_FACE f(static_cast<IFace*>(faces.GetAt(i)));
            if (MILSamePosition(f.plane_normal(), n)) {
                top = f;
                ++count;
            }
        }
        // Exactly one face may look along n: none or several would mean that the union has no
        // single face to stand for both sheets.
        if (count == 1) sheet = top.create_sheet_body();
        ok = count == 1 && !sheet.is_null() && sheet.check();
    }
    // Runs on both outcomes; a step that was not reached has left its body null, and that one is
    // skipped.
    for (const MOD_BODY* scratch : {&ca, &cb, static_cast<const MOD_BODY*>(&t1), static_cast<const MOD_BODY*>(&t2)}) {
        if (!scratch->is_null()) scratch->discard();
    }
    if (!ok) {
        if (!sheet.is_null()) sheet.discard();
        return false;
    }
    sheet.remove_redundant_topology();
    result = sheet;
    return true;
}
