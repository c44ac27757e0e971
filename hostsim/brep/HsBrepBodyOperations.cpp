// Bodies: the operations that make a new shape of a body (deleting faces, Booleans
// with another body, bodies sewn from faces) and the extreme point of a body.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepTools_History.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Solid.hxx>

#include <functional>
#include <memory>
#include <vector>

// Computes a new kernel shape for a body and swaps it in through Replace, or builds a separate
// body from loose faces. DeleteFaces is the common path of IDeleteFaces2, IDeleteBlends and
// IRemoveFaces, which differ in whether the neighbours close the gap and whether the result must
// pass a validity check. Arguments and kernel results are tested before Replace, so a refusal
// leaves the old shape and its entities in place. In DeleteFaces bad arguments give an error code,
// while a kernel failure gives S_OK with done at 0.
HRESULT HsBrepBody::DeleteFaces(const char* op, LONG count, IFace** faces, bool heal, bool checkResult,
                                VARIANT_BOOL* done) {
    Settle();
    HS_CHECK_OUT(done);
    if (count > 0 && !faces) return E_POINTER;
    HS_FAULT(op);
    // All faces are resolved before any work starts; one that is foreign or from an earlier shape
    // of this body fails the call.
    std::vector<HsBrepFace*> gone;
    for (LONG i = 0; i < count; ++i) {
        HsBrepFace* f = OwnFace(faces[i]);
        if (!f) return E_INVALIDARG;
        gone.push_back(f);
    }
    if (gone.empty()) {
        *done = 0;
        return S_OK;
    }
    try {
        if (heal) {
            // Defeaturing removes the faces and extends their neighbours until they meet. The
            // object is shared because the history function passed to Replace needs it.
            auto d = std::make_shared<BRepAlgoAPI_Defeaturing>();
            d->SetShape(shape_);
            for (HsBrepFace* f : gone)
                d->AddFaceToRemove(f->Shape());
            d->SetRunParallel(false);
            d->Build();
            if (!d->IsDone() || d->HasErrors()) {
                *done = 0;
                return S_OK;
            }
            const TopoDS_Shape result = d->Shape();
            // Checked before Replace, so an invalid result is dropped and the body stays as it
            // was.
            if (checkResult && !BRepCheck_Analyzer(result).IsValid()) {
                *done = 0;
                return S_OK;
            }
            Replace(result, [d](const TopoDS_Shape& s) { return d->Modified(s); });
        } else {
            // The remaining faces, sewn into an open shell.
            BRep_Builder builder;
            TopoDS_Shell shell;
            builder.MakeShell(shell);
            for (HsBrepFace* f : Topo().faces)
                if (std::find(gone.begin(), gone.end(), f) == gone.end()) builder.Add(shell, f->Shape());
            // No history is needed: the kept faces are the same kernel shapes, and Successors
            // lists each old shape as its own successor. A box that loses one face becomes a shell
            // of five, which GetBodyKind reports as 1.
            Replace(shell);
        }
        *done = 1;
    } catch (const Standard_Failure&) {
        *done = 0;
    }
    return S_OK;
}

// The result check applies only to healing; leaving the body open ignores checkResult.
HRESULT HsBrepBody::IDeleteFaces2(LONG count, IFace** faces, LONG option, VARIANT_BOOL checkResult,
                                  VARIANT_BOOL* done) {
    if (option != kvDeleteFacesHeal && option != kvDeleteFacesLeaveOpen) return E_INVALIDARG;
    return DeleteFaces("IBody::IDeleteFaces2", count, faces, option == kvDeleteFacesHeal, checkResult != 0,
                       done);
}

HRESULT HsBrepBody::IDeleteBlends(LONG count, IFace** faces, VARIANT_BOOL* done) {
    return DeleteFaces("IBody::IDeleteBlends", count, faces, true, true, done);
}

HRESULT HsBrepBody::ICreateBodyFromFaces(LONG count, VARIANT faces, IBody** body) {
    Settle();
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("IBody::ICreateBodyFromFaces", body);
    if (faces.vt != (VT_ARRAY | VT_DISPATCH) || !faces.parray || count <= 0) return E_INVALIDARG;
    // These starting bounds describe an empty array, so if the bounds cannot be read the size
    // comes out as 0 and the test below refuses it.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(faces.parray, 1, &low);
    SafeArrayGetUBound(faces.parray, 1, &high);
    // The array may start at any index and be longer than count: bounds 1 to 6 with count 4 use
    // elements 1 to 4.
    if (high - low + 1 < count) return E_INVALIDARG;
    try {
        BRepBuilderAPI_Sewing sewing(1e-6);
        for (LONG i = 0; i < count; ++i) {
            LONG at = low + i;
            IDispatch* item = nullptr;
            if (FAILED(SafeArrayGetElement(faces.parray, &at, &item)) || !item) return E_INVALIDARG;
            HsBrepFace* face = HsBrepFaceOf(item);
            // SafeArrayGetElement added a reference. It can go before the face is used, because
            // the array still holds its own.
            item->Release();
            if (!face) return E_INVALIDARG;
            // Copied so that the new body shares no sub-shapes with the source. Copied singly,
            // neighbouring faces lose their common edges, and sewing joins them again within 1e-6.
            sewing.Add(BRepBuilderAPI_Copy(face->Shape()).Shape());
        }
        sewing.Perform();
        TopoDS_Shape sewn = sewing.SewedShape();
        // Only a single closed shell becomes a solid; an open shell or several separate pieces
        // stay as sewn.
        if (sewn.ShapeType() == TopAbs_SHELL && BRep_Tool::IsClosed(sewn)) {
            BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(sewn));
            if (solid.IsDone()) sewn = solid.Solid();
        }
        *body = HsBrepBody::NewTransient(sewn);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// Combines this body with the tool and takes the first resulting piece as its own new shape;
// further pieces become new bodies, without names or attributes. The tool body's shape is not
// replaced.
HRESULT HsBrepBody::IOperations(LONG operation, IBody* tool, LONG capacity, IBody** results, LONG* count) {
    Settle();
    HS_CHECK_OUT(count);
    if (capacity > 0 && !results) return E_POINTER;
    HS_FAULT("IBody::IOperations");
    HsBrepBody* other = HsBrepBodyOf(tool);
    if (!other || other == this) return E_INVALIDARG;
    // Declared outside the try and shared, since the history functions below ask it for modified
    // shapes later.
    std::shared_ptr<BRepAlgoAPI_BooleanOperation> op;
    try {
        // These two-argument constructors run the operation at once, so the result can be tested
        // right after the switch.
        switch (operation) {
        case kvBodyOperationIntersect:
            op = std::make_shared<BRepAlgoAPI_Common>(shape_, other->Shape());
            break;
        case kvBodyOperationSubtract:
            op = std::make_shared<BRepAlgoAPI_Cut>(shape_, other->Shape());
            break;
        case kvBodyOperationUnite:
            op = std::make_shared<BRepAlgoAPI_Fuse>(shape_, other->Shape());
            break;
        default:
            return E_INVALIDARG;
        }
        if (!op->IsDone() || op->HasErrors()) return E_FAIL;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    TopoDS_Shape shape = op->Shape();
    Modified history = [op](const TopoDS_Shape& s) { return op->Modified(s); };
    if (operation == kvBodyOperationUnite) {
        // A union leaves no seam between faces that lie on one surface: the pieces of
        // coplanar faces of the two bodies become one face.
        try {
            auto unify = std::make_shared<ShapeUpgrade_UnifySameDomain>(shape, true, true, false);
            unify->Build();
            shape = unify->Shape();
            Handle(BRepTools_History) merged = unify->History();
            // Chains two histories. If the union splits face A into A1 and A2 and merging turns A1
            // into M, the list holds A1, A2 and M, and only those present in the final shape are
            // found there. A itself is also looked up in the second history, because a face the
            // union left alone can still be merged.
            history = [op, merged](const TopoDS_Shape& s) {
                TopTools_ListOfShape out = op->Modified(s);
                TopTools_ListOfShape before = out;
                before.Append(s);
                for (const TopoDS_Shape& piece : before)
                    for (const TopoDS_Shape& m : merged->Modified(piece))
                        out.Append(m);
                return out;
            };
        } catch (const Standard_Failure&) {
            return E_FAIL;
        }
    }
    // Each solid of the result is a body; a result without solids (sheets) is one body.
    std::vector<TopoDS_Shape> lumps;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next())
        lumps.push_back(e.Current());
    if (lumps.empty()) {
        // A result without faces adds no piece, so the body becomes empty and the count is 0.
        TopExp_Explorer anyFace(shape, TopAbs_FACE);
        if (anyFace.More()) lumps.push_back(shape);
    }
    // This happens whatever the capacity, so the body changes even when the caller takes no
    // results.
    Replace(lumps.empty() ? HsBrepUtil::EmptyCompound() : lumps.front(), history);
    // Counts the bodies written, not the pieces found: 3 solids with capacity 2 report 2. The
    // first slot is this body itself.
    LONG n = 0;
    for (size_t k = 0; k < lumps.size() && n < capacity; ++k, ++n)
        results[n] = k == 0 ? Hand<IBody>() : static_cast<IBody*>(HsBrepBody::NewTransient(lumps[k]));
    *count = n;
    return S_OK;
}

// Only the direction of the vector matters, not its length: (0, 0, 5) and (0, 0, 1) ask for the
// same point. A vector shorter than 1e-12 is refused; a body without faces gives S_OK with found
// at 0.
HRESULT HsBrepBody::GetFacePoint(double dx, double dy, double dz, double* point, VARIANT_BOOL* found) {
    Settle();
    HS_CHECK_OUT(found);
    if (!point) return E_POINTER;
    HS_FAULT("IBody::GetFacePoint");
    const gp_Vec d(dx, dy, dz);
    if (d.Magnitude() < 1e-12) return E_INVALIDARG;
    if (Topo().faces.empty()) {
        *found = 0;
        return S_OK;
    }
    gp_Pnt p;
    if (!HsBrepMeasure::ExtremeOnShape(shape_, gp_Dir(d), p)) return E_FAIL;
    HsBrepUtil::Put(p.XYZ(), point);
    *found = 1;
    return S_OK;
}

// Takes the faces out without closing the gap, so the rest is left as a shell and no validity
// check is made.
HRESULT HsBrepBody::IRemoveFaces(LONG count, IFace** faces, VARIANT_BOOL* done) {
    return DeleteFaces("IBody::IRemoveFaces", count, faces, false, false, done);
}
