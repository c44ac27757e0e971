/*
 * Carries out queries, checks, transforms, face deletion and boolean operations on a host body,
 * answering with results that pair a value and a code. Face deletion, union and intersection run
 * first on copies, and the body itself is touched after that trial has passed; subtraction and
 * transforms act on it directly. The delete mark carries a choice of faces from the body to its
 * copy, where the face pointers differ. Pointers fetched from the host are released once they are
 * in a list or handle, which therefore has to hold its own reference.
 */
#include "MIL/KV/MDL/MDLBody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLArrayHelpers.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MDLSurface.h"
#include "MIL/KV/MDL/MDLVertex.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLBody.cpp";

// The answer of one IOperations call. Every result body the host handed out carries
// a reference, given back when the answer goes.
struct BooleanAnswer {
    // A null target makes no call and keeps the E_POINTER status, so a copy that could not be made
    // reads as a failed operation.
    BooleanAnswer(IBody* target, LONG operation, IBody* tool) {
        if (target) status = target->IOperations(operation, tool, MDLBody::MaxBooleanResults, bodies, &count);
    }
    ~BooleanAnswer() {
        for (int i = 0; i < Count(); ++i)
            SafeRelease(bodies[i]);
    }
    BooleanAnswer(const BooleanAnswer&) = delete;
    BooleanAnswer& operator=(const BooleanAnswer&) = delete;
    // Clamps the host's number to the array, since the destructor and the callers index bodies by
    // it; a negative count becomes 0.
    int Count() const { return std::max<LONG>(0, std::min<LONG>(count, MDLBody::MaxBooleanResults)); }
    // Asks for at least one result body. Unite tests the status instead, because it takes its
    // result from the target.
    bool Produced() const { return status == S_OK && count > 0; }

    HRESULT status = E_POINTER;
    IBody* bodies[MDLBody::MaxBooleanResults] = {};
    LONG count = 0;
};

bool Sound(IBody* body) {
    return MDLBody(body).Check().GetValue();
}

// Adds no references, so the list must outlive the array. The cast is unchecked, so the list must
// hold faces and nothing else.
std::vector<IFace*> FaceArray(const MDLEntityList& faces) {
    std::vector<IFace*> array(static_cast<size_t>(faces.GetCount()));
    for (int i = 0; i < faces.GetCount(); ++i)
        array[static_cast<size_t>(i)] = static_cast<IFace*>(faces.GetAt(i));
    return array;
}

// The faces of body that carry the delete-faces mark, each once.
void MarkedFaces(const MDLBody& body, MDLEntityList& marked) {
    MDLEntityList faces;
    body.GetAllFaces(faces);
    for (int i = 0; i < faces.GetCount(); ++i)
        if (HasDelfasAttrib(MDLFace(static_cast<IFace*>(faces.GetAt(i)))))
            marked.AppendUnique(faces.GetAt(i));
}
} // namespace
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MILBox> MDLBody::GetBox() const {
    MILResult<MILBox> r;
    if (!Get()) return MDL_NULL(r);
    double v[6];
    if (Get()->IGetBodyBox(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IBody::IGetBodyBox in MDLBody::GetBox() ]");
    r.SetValue(MILBox(MILPosition(v), MILPosition(v + 3)));
    return r;
}

// The host fills twelve doubles: the first three become the centre, and output i, counted from 0,
// takes v[3 + i], so v4 gets v[6]. Null outputs are skipped, and nothing is written when the call
// fails.
MILResult<bool> MDLBody::GetMassProperties(MILPosition* centre, double* v1, double* v2, double* v3,
                                           double* v4, double* v5, double* v6, double* v7, double* v8,
                                           double* v9) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[12] = {};
    if (Get()->IGetMassProperties(1.0, v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IBody::IGetMassProperties in MDLBody::GetMassProperties() ]");
    if (centre) *centre = MILPosition(v);
    double* outputs[9] = {v1, v2, v3, v4, v5, v6, v7, v8, v9};
    for (int i = 0; i < 9; ++i)
        if (outputs[i]) *outputs[i] = v[3 + i];
    r.SetValue(true);
    return r;
}

MILResult<int> MDLBody::GetNumFaces() const {
    return MDL_SCALAR(int, LONG, Get()->GetFaceCount(out),
                      "KV API Failure: [ IBody::GetFaceCount in MDLBody::GetNumFaces() ]");
}

MILResult<MDLFace> MDLBody::GetFirstFace() const {
    return MDL_FETCH(MDLFace, IFace, Get()->IGetFirstFace(out),
                     "KV API Failure: [ IBody::IGetFirstFace in MDLBody::GetFirstFace() ]");
}

MILResult<MDLEdge> MDLBody::GetNullEdge() const {
    MILResult<MDLEdge> r;
    if (!Get()) return MDL_NULL(r);
    return r;
}

MILResult<int> MDLBody::GetAllFaces(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    const int n = GetNumFaces().GetValue();
    if (n <= 0) return r;
    IEnumFaces* faces = nullptr;
    if (Get()->EnumFaces(&faces) != S_OK || !faces)
        return MDL_FAIL(r, "KV API Failure: [ IBody::EnumFaces in MDLBody::GetAllFaces() ]");
    std::vector<IFace*> fetched(static_cast<size_t>(n), nullptr);
    ULONG got = 0;
    // All n faces are asked for in one call. COM enumerators answer S_FALSE when they deliver
    // fewer, and that counts as a failure here: the list stays as it was, but the faces that did
    // arrive are still released below.
    const HRESULT hr = faces->Next(static_cast<ULONG>(n), fetched.data(), &got);
    faces->Release();
    got = std::min<ULONG>(got, static_cast<ULONG>(n));
    if (hr == S_OK)
        for (ULONG i = 0; i < got; ++i)
            if (fetched[i]) list.Append(fetched[i]);
    for (ULONG i = 0; i < got; ++i)
        SafeRelease(fetched[i]);
    if (hr != S_OK)
        return MDL_FAIL(r, "Korvane API Failure : [ IEnumFaces::Next() in MOD_BODY::all_faces() ]");
    // Counts the faces fetched by this call, unlike GetAllEdges and GetAllVertices, which answer
    // the length of the whole list, including what the caller had in it.
    r.SetValue(static_cast<int>(got));
    return r;
}

MILResult<int> MDLBody::GetAllEdges(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    IBody2* second = nullptr;
    // The edge array call belongs to the second body interface, while the count comes from the
    // first. A host body without that interface gives an unset result and no failure report.
    if (Get()->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&second)) != S_OK || !second) return r;
    LONG count = 0;
    if (Get()->GetEdgeCount(&count) == S_OK && count > 0) {
        std::vector<IEdge*> edges(static_cast<size_t>(count), nullptr);
        LONG written = 0;
        if (second->IGetEdges(count, edges.data(), &written) != S_OK) written = 0;
        // The host's number is held between 0 and the size of the array before it is used as a
        // loop bound.
        written = std::max<LONG>(0, std::min(written, count));
        for (LONG i = 0; i < written; ++i) {
            if (!edges[i]) continue;
            list.AppendUnique(edges[i]);
            edges[i]->Release();
        }
        r.SetValue(list.GetCount());
    }
    second->Release();
    return r;
}

MILResult<int> MDLBody::GetAllVertices(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    // Vertices are reached through the edges, so one that bounds no edge is not found. A box has
    // 12 edges and thus 24 ends, which AppendUnique brings down to 8 vertices as long as the host
    // hands out the same pointer for the same vertex.
    MDLEntityList edges;
    GetAllEdges(edges);
    for (int i = 0; i < edges.GetCount(); ++i) {
        const MDLEdge edge(static_cast<IEdge*>(edges.GetAt(i)));
        // A closed edge has no end vertices.
        const MDLVertex ends[2] = {edge.GetStartVertex().GetValue(), edge.GetEndVertex().GetValue()};
        for (const MDLVertex& vertex : ends)
            if (vertex.Get()) list.AppendUnique(vertex.Get());
    }
    r.SetValue(list.GetCount());
    return r;
}

MILResult<bool> MDLBody::GetIntersectionEdges(const MDLBody& other, MDLEntityList& list) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    if (!other.Get()) return r;
    LONG n = 0;
    if (Get()->IGetIntersectionEdgeCount(other.Get(), &n) != S_OK)
        return MDL_FAIL(
            r, "KV API Failure: [ IBody::IGetIntersectionEdgeCount in MDLBody::GetIntersectionEdges() ]");
    if (n > 0) {
        // Two entries per intersection: n = 3 gives six pointers, with the edges at 0, 2 and 4.
        std::vector<IDispatch*> pairs(2 * static_cast<size_t>(n), nullptr);
        if (Get()->IGetIntersectionEdges(other.Get(), pairs.data()) != S_OK)
            return MDL_FAIL(
                r, "KV API Failure: [ IBody::IGetIntersectionEdges in MDLBody::GetIntersectionEdges() ]");
        // The first entry of each pair is the edge; every entry came with a reference.
        for (size_t i = 0; i < pairs.size(); i += 2) {
            IEdge* edge = nullptr;
            // The query adds a reference of its own, released once the edge is in the list. The
            // reference that came with the pair is given back by the loop after this one.
            if (pairs[i] && pairs[i]->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&edge)) == S_OK &&
                edge) {
                list.Append(edge);
                edge->Release();
            }
        }
        for (IDispatch* p : pairs)
            SafeRelease(p);
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLBody::RemoveRedundantTopology() const {
    return MDL_ANSWER(
        Get()->RemoveRedundantTopology(out), [](VARIANT_BOOL v) { return v == 1; },
        "KV API Failure: [ IBody::RemoveRedundantTopology in MDLBody::RemoveRedundantTopology() ]");
}

MILResult<bool> MDLBody::Trandform(MILTransform transform) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Layout for the host: the 3 by 3 matrix row by row in v[0] to v[8], so row 1, column 2 lands
    // in v[5]; then the translation in v[9] to v[11] and the scale in v[12]. The last three stay
    // zero.
    double v[16] = {};
    const MILMatrix affine = MILTransform::Affine(&transform);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            v[3 * row + column] = affine.GetElement(row, column);
    const MILVector translation = MILTransform::Translation(&transform);
    v[9] = translation.X();
    v[10] = translation.Y();
    v[11] = translation.Z();
    v[12] = MILTransform::GetScaling(&transform);
    VARIANT_BOOL done = 0;
    if (Get()->ISetXform(v, &done) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IBody::ISetXformin MDLBody::Trandform() ]");
    r.SetValue(done == 1);
    return r;
}

MILResult<MDLBody> MDLBody::Copy() const {
    return MDL_FETCH(MDLBody, IBody, Get()->ICopy(out),
                     "KV API Failure: [ IBody::ICopy in MDLBody::Copy() ]");
}

// The result tells whether the check could be run, and the argument what it found. The argument is
// set to false first, so it holds a definite value on every failure path.
MILResult<bool> MDLBody::MILCheck(bool& answer) const {
    answer = false;
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    VARIANT_BOOL valid = 0;
    if (Get()->Check(&valid) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IBody::Check in MDLBody::MILCheck() ]");
    answer = valid != 0;
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLBody::CheckFaceSurfaces() const {
    MILResult<bool> r;
    MDLEntityList faces;
    // A body with no faces, or whose faces could not be fetched, does not pass.
    if (GetAllFaces(faces).GetValue() <= 0) return r;
    for (int i = 0; i < faces.GetCount(); ++i)
        if (!MDLFace(static_cast<IFace*>(faces.GetAt(i))).GetSurface().GetValue().IsValid()) return r;
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLBody::Check() const {
    // Starts at 1 so that the face test is used if the option call writes nothing. The choice
    // reaches Sound, Unite and CreateBodyFromFaces too, which all judge bodies through this
    // method.
    unsigned char byFaces = 1;
    MILGetOption(MIL_OPTION_BODY_CHECK_BY_FACES, &byFaces);
    if (byFaces) return CheckFaceSurfaces();
    bool answer = false;
    const bool checked = MILCheck(answer).GetValue();
    // The code is OK even when the host check could not be run; that case shows as a plain false.
    return MILResult<bool>(checked && answer, MIL_RESULT_OK);
}

// Deletes faces with the given host call, first on a copy and then on this body. The faces come
// from the marks, not straight from the list: duplicates collapse, faces of other bodies drop out,
// and a face marked before the call is deleted as well. The delete-mark definition must exist,
// otherwise both lists are empty. The caller passes its own line so that a report points to the
// public method.
template <class Delete>
MILResult<bool> MDLBody::DeleteMarked(const MDLEntityList& faces, Delete call, const char* failure,
                                      int line) const {
    MILResult<bool> r;
    for (int i = 0; i < faces.GetCount(); ++i)
        MarkFaceForDeletion(MDLFace(static_cast<IFace*>(faces.GetAt(i))));
    MDLEntityList own;
    // Has to come after the marking and before UnmarkBodyFaces, which wipes the marks this search
    // reads.
    MarkedFaces(*this, own);
    const MILResult<MDLBody> copied = Copy();
    // The copy carries the marks; this body's faces lose them on every path.
    UnmarkBodyFaces(*this);
    if (copied.GetCode() != MIL_RESULT_OK) {
        r.SetCode(copied.GetCode());
        return r;
    }
    const MDLBody copy = copied.GetValue();
    MDLEntityList onCopy;
    MarkedFaces(copy, onCopy);
    // The trial on the copy first: a refused deletion leaves this body as it was.
    for (const auto& [body, list] : {std::make_pair(copy.Get(), &onCopy), std::make_pair(Get(), &own)}) {
        std::vector<IFace*> array = FaceArray(*list);
        VARIANT_BOOL done = 0;
        // A call that succeeds but leaves done at 0 counts as refused. The first pass works on the
        // copy, so returning there skips the pass over this body.
        if (!body || call(body, static_cast<LONG>(array.size()), array.data(), &done) != S_OK || done == 0)
            return MDLFail(r, MIL_RESULT_HOST_FAILED, failure, kMdlSourceFile, line);
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLBody::DeleteFaces(const MDLEntityList& faces, bool option) const {
    // Captured by the lambda, because the call signature DeleteMarked expects has no place for an
    // extra argument.
    const LONG how = option ? 1 : 0;
    return DeleteMarked(
        faces,
        [how](IBody* body, LONG n, IFace** array, VARIANT_BOOL* done) {
            return body->IDeleteFaces2(n, array, how, 1, done);
        },
        "KV API Failure: [ IBody::IDeleteFaces2 in MDLBody::DeleteFaces() ]", __LINE__);
}

MILResult<bool> MDLBody::AnswerFalse(int) const {
    return MILResult<bool>(false, MIL_RESULT_OK);
}

// Shares the marking, trial and clean-up of DeleteMarked with DeleteFaces; just the host call and
// the failure text differ.
MILResult<bool> MDLBody::DeleteBlends(const MDLEntityList& faces) const {
    return DeleteMarked(
        faces,
        [](IBody* body, LONG n, IFace** array, VARIANT_BOOL* done) {
            return body->IDeleteBlends(n, array, done);
        },
        "KV API Failure: [ IBody::IDeleteBlends in MDLBody::DeleteBlends() ]", __LINE__);
}

MILResult<MDLBody> MDLBody::CreateBodyFromFaces(const MDLEntityList& faces) {
    MILResult<MDLBody> r;
    const int n = faces.GetCount();
    if (n == 0) return r;
    std::vector<IDispatch*> array(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        array[static_cast<size_t>(i)] = static_cast<IFace*>(faces.GetAt(i));
    VARIANT list;
    MakeDispatchArrayVariant(&list, array.data(), n);
    // The host call needs a body to be made on, and the one owning the first face serves. The
    // array exists by now, so the early return must destroy it too.
    const MDLBody owner = MDLFace(static_cast<IFace*>(faces.GetAt(0))).GetBody().GetValue();
    if (!owner.Get()) {
        DestroyVariantArray(&list);
        return r;
    }
    IBody* made = nullptr;
    const HRESULT hr = owner.Get()->ICreateBodyFromFaces(n, list, &made);
    DestroyVariantArray(&list);
    // The handle takes its own reference before the one from the host is released; in the other
    // order the new body could be gone before it is checked.
    const MDLBody body(made);
    SafeRelease(made);
    if (hr != S_OK || !body.Get() || !body.Check().GetValue())
        return MDL_FAIL(r,
                        "KV API Failure: [ IBody::ICreateBodyFromFaces in MDLBody::CreateBodyFromFaces() ]");
    r.SetValue(body);
    return r;
}

MILResult<MDLBody> MDLBody::Unite(const MDLBody& other) const {
    MILResult<MDLBody> r;
    if (!Get()) return MDL_NULL(r);
    constexpr char failure[] = "KV API Failure: [ IBody::IOperations in MDLBody::Unite() ]";
    {
        // Both operands are copied so that the trial touches neither. The copies and the trial's
        // result bodies are released when this block ends, before the real operation starts.
        const MDLBody copyA = Copy().GetValue();
        const MDLBody copyB = other.Copy().GetValue();
        const BooleanAnswer trial(copyA.Get(), kvBodyOperationUnite, copyB.Get());
        // A union that leaves several bodies would keep one of them here and lose the rest.
        if (trial.status != S_OK || trial.Count() > 1 || !copyA.Check().GetValue()) return MDL_FAIL(r, failure);
    }
    // The same operation on the real bodies, tested again in the same way. A failure reported from
    // here on comes after the host has worked on this body, unlike one from the trial. No result
    // body at all is accepted, since the union is read from this body.
    const BooleanAnswer real(Get(), kvBodyOperationUnite, other.Get());
    if (real.status != S_OK || real.Count() > 1 || !Check().GetValue()) return MDL_FAIL(r, failure);
    r.SetValue(*this);
    return r;
}

MILResult<bool> MDLBody::CollectResults(IBody* const* bodies, int count, MDLEntityList& results,
                                        const char* failure, int line) const {
    MILResult<bool> r;
    // A failed check takes back what this call added; the caller's items stay.
    std::vector<IUnknown*> added;
    // With three bodies of which the third is unsound, the first two are taken out again before
    // the failure is reported. The bodies still belong to the caller's BooleanAnswer, which
    // releases them when it goes.
    for (int i = 0; i < count; ++i) {
        if (!Sound(bodies[i])) {
            for (IUnknown* item : added)
                results.Remove(item);
            return MDLFail(r, MIL_RESULT_HOST_FAILED, failure, kMdlSourceFile, line);
        }
        // Only a body that was new to the list is noted, so undoing cannot remove one the caller
        // had already put there.
        if (results.AppendUnique(bodies[i])) added.push_back(bodies[i]);
    }
    r.SetValue(true);
    return r;
}

// Works on this body at once, without a trial on copies, so an unsound result is found after the
// host operation has run. An operation that fails or yields no body gives an unset result and no
// report.
MILResult<bool> MDLBody::Subtract(const MDLBody& other, MDLEntityList& results) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    const BooleanAnswer answer(Get(), kvBodyOperationSubtract, other.Get());
    if (!answer.Produced()) return r;
    return CollectResults(answer.bodies, answer.Count(), results,
                          "KV API Failure: [ IBody::IOperations in MDLBody::Subtract() ]", __LINE__);
}

MILResult<bool> MDLBody::Intersect(const MDLBody& other, MDLEntityList& results) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    constexpr char failure[] = "KV API Failure: [ IBody::IOperations in MDLBody::Intersect() ]";
    {
        const MDLBody copyA = Copy().GetValue();
        const MDLBody copyB = other.Copy().GetValue();
        const BooleanAnswer trial(copyA.Get(), kvBodyOperationIntersect, copyB.Get());
        // A trial without result bodies ends here quietly, before this body is touched; unsound
        // results are reported as a failure instead.
        if (!trial.Produced()) return r;
        bool sound = true;
        for (int i = 0; i < trial.Count(); ++i)
            sound = Sound(trial.bodies[i]) && sound;
        if (!sound) return MDL_FAIL(r, failure);
    }
    // The trial bodies were cut from copies and are gone by now, so the results handed out come
    // from this second call and are checked afresh.
    const BooleanAnswer answer(Get(), kvBodyOperationIntersect, other.Get());
    if (!answer.Produced()) return r;
    return CollectResults(answer.bodies, answer.Count(), results, failure, __LINE__);
}

// Moves the body so that point lies at the origin and direction runs along +X, and answers that
// transform and its inverse. With right-handed rotations, a turns the direction about X until its
// Y part is zero, and b turns it about Y onto the axis. For (0, 3, 4), s is 5, a about 0.6435 and
// b a quarter turn: the direction becomes (0, 0, 5), then (5, 0, 0). One already along +X gives
// zero angles.
MILResult<bool> MDLBody::AlignWithAxis(const MILPosition& point, const MILVector& direction,
                                       MILTransform& forward, MILTransform& inverse) const {
    const double s = std::sqrt(direction.Y() * direction.Y() + direction.Z() * direction.Z());
    const double a = std::atan2(direction.Y(), direction.Z());
    const double b = std::atan2(s, direction.X());
    const MILTransform rotateX = MILRotationTransform(a, MILXAxis);
    const MILTransform rotateY = MILRotationTransform(b, MILYAxis);
    forward = MILTranslationTransform(MILVector(-point.X(), -point.Y(), -point.Z()));
    forward *= &rotateX;
    forward *= &rotateY;
    const MILTransform unrotateX = MILRotationTransform(-a, MILXAxis);
    const MILTransform back = MILTranslationTransform(point.AsVector());
    // Undoes the steps of forward in reverse order with opposite signs: about Y, about X, then
    // back to point. Changing the order of the products above means changing it here as well.
    inverse = MILRotationTransform(-b, MILYAxis);
    inverse *= &unrotateX;
    inverse *= &back;
    // Both transforms are filled in even if the host refuses the move; the value tells whether it
    // was made, and the code is OK either way.
    return MILResult<bool>(Trandform(forward).GetValue(), MIL_RESULT_OK);
}

// Does nothing to the body and calls no host method; the answer is a constant true, also for a
// null body.
MILResult<bool> MDLBody::Discard() const {
    return MILResult<bool>(true, MIL_RESULT_OK);
}
