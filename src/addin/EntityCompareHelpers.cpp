/*
 * Compares faces, bodies, edges and vertices, and carries points and vectors between sketch,
 * component and assembly space. Every face and body comparison ends in CompareFaceSets: bodies are
 * first broken down into face lists, and lists into plain arrays. The space changes build a
 * transform from 16 values the host reports, invert it if asked, and multiply the math object by
 * it. Returned host objects carry a reference the caller must release.
 */
#include "addin/EntityCompareHelpers.h"

#include "bodydiff/BodyDiff.h"
#include "com/ComPtr.h"
#include "model/CompareSupport.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// The four result sets of one body comparison; gives back the faces and arrays the
// comparison handed out.
struct FaceDiffResult {
    // Matched and changed faces come in pairs, so one count serves both arrays of a pair; the
    // unpaired faces have a count for each side.
    LONG matched = 0, changed = 0, only1 = 0, only2 = 0;
    IFace** matched1 = nullptr;
    IFace** matched2 = nullptr;
    IFace** changed1 = nullptr;
    IFace** changed2 = nullptr;
    IFace** onlyIn1 = nullptr;
    IFace** onlyIn2 = nullptr;

    // Runs on every way out of CompareFaceSets once the result exists, including a failed
    // comparison; arrays still null are skipped.
    ~FaceDiffResult() {
        Free(matched1, matched);
        Free(matched2, matched);
        Free(changed1, changed);
        Free(changed2, changed);
        Free(onlyIn1, only1);
        Free(onlyIn2, only2);
    }
    static void Free(IFace** faces, LONG count) {
        if (!faces) return;
        for (LONG i = 0; i < count; ++i)
            if (faces[i]) faces[i]->Release();
        delete[] faces;
    }
};

// For lists whose entries each hold a reference, as CollectBodyFaces fills them. A borrowed list
// must not come here.
void ReleaseFaces(NRFpArray<IFace*>& list) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (IFace* face = list.GetAt(i)) face->Release();
    list.RemoveAll();
}

// Copies the pointers without taking references, so the result is valid only while the list's
// objects live. It gives the contiguous array that the count-and-pointer functions need.
template <class T> std::vector<T*> PlainArray(NRFpArray<T*>& list) {
    std::vector<T*> plain(static_cast<size_t>(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        plain[static_cast<size_t>(i)] = list.GetAt(i);
    return plain;
}

// object * transform, for a math point or a math vector.
IDispatch* MultiplyMathObject(IDispatch* object, IKvMathTransform* transform) {
    ComPtr<IDispatch> holder(object);
    // The object's own interface decides the kind of result: a point is tried first, then a
    // vector, and anything else gives null.
    if (ComPtr<IKvMathPoint> point = holder.As<IKvMathPoint>()) {
        IKvMathPoint* result = nullptr;
        point->MultiplyTransform(transform, &result);
        return result;
    }
    if (ComPtr<IKvMathVector> vector = holder.As<IKvMathVector>()) {
        IKvMathVector* result = nullptr;
        vector->MultiplyTransform(transform, &result);
        return result;
    }
    return nullptr;
}

IDispatch* TransformByComponentWith(IKvComponent* component, IDispatch* object, IKvMathUtility* utility,
                                    int invert) {
    if (!component || !object || !utility) return nullptr;
    // Attach takes over the reference GetComponentTransform returns, so the transform is released
    // when this call ends.
    ComPtr<IKvMathTransform> transform =
        ComPtr<IKvMathTransform>::Attach(GetComponentTransform(component, utility, invert));
    if (!transform) return nullptr;
    return MultiplyMathObject(object, transform.Get());
}

} // namespace

int32_t PackedDouble::HighWord() const {
    uint64_t bits = 0;
    // Copying the bytes reads the bit pattern without converting the number: 1.0 is
    // 0x3FF0000000000000, so its high word is 0x3FF00000.
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

bool CompareFaceSets(LONG count1, IFace** faces1, LONG count2, IFace** faces2) {
    if (count1 != count2) return false;
    // Tested before the arrays, so two empty sets are the same even with null pointers.
    if (count1 <= 0) return true;
    if (!faces1 || !faces2) return false;
    BodyDiffSetOptions(1e-6, 1e-9, true, false, false, false, false, -1.0);
    FaceDiffResult r;
    if (!BodyDiffCompareFaces(count1, faces1, count2, faces2, &r.matched, &r.matched1, &r.matched2,
                              &r.changed, &r.changed1, &r.changed2, &r.only1, &r.onlyIn1, &r.only2,
                              &r.onlyIn2))
        return false;
    // For a single face on each side, one matched or changed pair settles the answer without
    // looking at the unpaired counts.
    if (count1 == 1 && (r.matched == 1 || r.changed == 1)) return true;
    // Larger sets are the same when no face is left without a partner. With 6 faces each, 5
    // matched and 1 changed pass; 5 matched and 1 unpaired on each side fail.
    return r.only1 == 0 && r.only2 == 0;
}

bool CompareTwoFaces(IFace* face1, IFace* face2) {
    // The addresses of the parameters serve as arrays of one element.
    return CompareFaceSets(1, &face1, 1, &face2);
}

bool CompareFacePair(IFace* face1, IFace* face2) {
    return CompareTwoFaces(face1, face2);
}

bool CompareFaceArrays(LONG count1, IFace** faces1, LONG count2, IFace** faces2) {
    return CompareFaceSets(count1, faces1, count2, faces2);
}

// Takes each array before its count, the reverse of CompareFaceArrays.
bool CompareFaceArrayPair(IFace** faces1, LONG count1, IFace** faces2, LONG count2) {
    return CompareFaceSets(count1, faces1, count2, faces2);
}

bool CompareFaceLists(NRFpArray<IFace*>& list1, NRFpArray<IFace*>& list2) {
    // Empty lists must be refused here, because CompareFaceSets would call two empty sets the
    // same.
    if (list1.GetSize() != list2.GetSize() || list1.GetSize() == 0) return false;
    std::vector<IFace*> plain1 = PlainArray(list1);
    std::vector<IFace*> plain2 = PlainArray(list2);
    return CompareFaceSets(static_cast<LONG>(plain1.size()), plain1.data(), static_cast<LONG>(plain2.size()),
                           plain2.data());
}

void CollectBodyFaces(IBody* body, NRFpArray<IFace*>& list) {
    if (!body) return;
    LONG count = 0;
    body->GetFaceCount(&count);
    if (count <= 0) return;
    ComPtr<IEnumFaces> faces;
    body->EnumFaces(faces.ReleaseAndGetAddressOf());
    if (!faces) return;
    // Sized by the reported face count, while only the entries the enumerator says it fetched are
    // appended.
    std::vector<IFace*> fetchedFaces(static_cast<size_t>(count), nullptr);
    ULONG fetched = 0;
    faces->Next(static_cast<ULONG>(count), fetchedFaces.data(), &fetched);
    for (ULONG i = 0; i < fetched && i < fetchedFaces.size(); ++i)
        list.Add(fetchedFaces[i]);
}

// Faces of all bodies on a side are pooled, so the division into bodies plays no part: two bodies
// of 6 faces can equal one body of 12. A null array adds no faces.
bool CompareDispatchBodyArrays(LONG count1, IBody2** bodies1, LONG count2, IBody2** bodies2) {
    NRFpArray<IFace*> faces1, faces2;
    for (LONG i = 0; bodies1 && i < count1; ++i)
        CollectBodyFaces(bodies1[i], faces1);
    for (LONG i = 0; bodies2 && i < count2; ++i)
        CollectBodyFaces(bodies2[i], faces2);
    const bool same = CompareFaceLists(faces1, faces2);
    // The comparison only borrows the faces, so the references from CollectBodyFaces are given
    // back after it and before the return.
    ReleaseFaces(faces1);
    ReleaseFaces(faces2);
    return same;
}

bool CompareDispatchBodyLists(NRFpArray<IBody2*>& list1, NRFpArray<IBody2*>& list2) {
    // Pooling the faces would hide a different number of bodies, so the counts are compared first.
    if (list1.GetSize() != list2.GetSize()) return false;
    std::vector<IBody2*> plain1 = PlainArray(list1);
    std::vector<IBody2*> plain2 = PlainArray(list2);
    return CompareDispatchBodyArrays(static_cast<LONG>(plain1.size()), plain1.data(),
                                     static_cast<LONG>(plain2.size()), plain2.data());
}

bool CompareBodyArraysSameCount(LONG count1, IBody2** bodies1, LONG count2, IBody2** bodies2) {
    if (count1 != count2) return false;
    return CompareDispatchBodyArrays(count1, bodies1, count2, bodies2);
}

bool CompareBodyPair(IDispatch* object1, IDispatch* object2) {
    // body1 and body2 keep the interfaces alive while the plain pointers below are compared.
    ComPtr<IBody2> body1 = ComPtr<IDispatch>(object1).As<IBody2>();
    ComPtr<IBody2> body2 = ComPtr<IDispatch>(object2).As<IBody2>();
    IBody2* first = body1.Get();
    IBody2* second = body2.Get();
    return CompareDispatchBodyArrays(1, &first, 1, &second);
}

bool CompareEntityParamArrays(IEdge* edge1, IEdge* edge2) {
    if (!edge1 || !edge2) return false;
    double a[11] = {};
    double b[11] = {};
    edge1->IGetCurveParams(a);
    edge2->IGetCurveParams(b);
    int agreements = 0;
    // Eight tolerance tests and two integer tests each add one, so only a full 10 means the same
    // edge.
    for (int i = 0; i < 8; ++i)
        agreements += WithinCompareTolerance(a[i], b[i]);
    // These entries hold packed integers, for which a tolerance on the double would mean nothing.
    // Only the upper halves are compared; the lower ones are ignored.
    for (int i : {8, 10})
        agreements += PackedDouble{a[i]}.HighWord() == PackedDouble{b[i]}.HighWord();
    return agreements == 10;
}

bool CompareVertexPoints(IVertex* vertex1, IVertex* vertex2) {
    if (!vertex1 || !vertex2) return false;
    double a[3] = {};
    double b[3] = {};
    vertex1->IGetPoint(a);
    vertex2->IGetPoint(b);
    return AllWithinCompareTolerance(a, b, 3);
}

// Looks only at direct sub-features, in the host's order. One with a matching type name but no
// sketch does not end the search.
ISketch* FindProfileSketch(IFeature* feature) {
    if (!feature) return nullptr;
    ComPtr<IFeature> sub;
    feature->GetFirstSubFeature(sub.ReleaseAndGetAddressOf());
    while (sub) {
        BSTR typeName = nullptr;
        sub->GetTypeName(&typeName);
        const bool profile = typeName && (std::wcscmp(typeName, L"ProfileFeature") == 0 ||
                                          std::wcscmp(typeName, L"3DProfileFeature") == 0);
        // Freed only after both comparisons have read it; SysFreeString accepts null.
        SysFreeString(typeName);
        if (profile) {
            ComPtr<IDispatch> object;
            sub->GetSpecificObject(object.ReleaseAndGetAddressOf());
            // Detach passes the reference on to the caller; otherwise the sketch would be released
            // on return.
            if (ComPtr<ISketch> sketch = object.As<ISketch>()) return sketch.Detach();
        }
        // Fetched into a second pointer because sub must stay alive while it is asked for its
        // successor.
        ComPtr<IFeature> next;
        sub->GetNextSubFeature(next.ReleaseAndGetAddressOf());
        sub = std::move(next);
    }
    return nullptr;
}

IKvMathTransform* GetComponentTransform(IKvComponent* component, IKvMathUtility* utility, int invert) {
    if (!component || !utility) return nullptr;
    double values[16] = {};
    component->GetTransform(16, values);
    ComPtr<IKvMathTransform> transform;
    utility->CreateTransform(16, values, transform.ReleaseAndGetAddressOf());
    // Any invert value other than 1 returns the placement as it is; a transform that was not made
    // comes back as null.
    if (!transform || invert != 1) return transform.Detach();
    IKvMathTransform* inverse = nullptr;
    transform->Inverse(&inverse);
    // The caller gets the inverse alone; the forward transform is released here by its holder.
    return inverse;
}

// Works as GetComponentTransform does, from the sketch's own 16 values.
IKvMathTransform* GetSketchTransform(ISketch* sketch, IKvMathUtility* utility, int invert) {
    if (!sketch || !utility) return nullptr;
    double values[16] = {};
    sketch->GetTransform(16, 16, values);
    ComPtr<IKvMathTransform> transform;
    utility->CreateTransform(16, values, transform.ReleaseAndGetAddressOf());
    if (!transform || invert != 1) return transform.Detach();
    IKvMathTransform* inverse = nullptr;
    transform->Inverse(&inverse);
    return inverse;
}

IDispatch* TransformFromSketch(ISketch* sketch, IDispatch* object, IKvMathUtility* utility) {
    if (!sketch || !object || !utility) return nullptr;
    // The sketch's transform takes model space to the sketch's: its inverse brings points back.
    ComPtr<IKvMathTransform> transform = ComPtr<IKvMathTransform>::Attach(GetSketchTransform(sketch, utility, 1));
    if (!transform) return nullptr;
    return MultiplyMathObject(object, transform.Get());
}

// xyz is written only by the last step, so a caller that sets it beforehand keeps its values
// whenever an earlier step gives up.
void SketchPointToModel(ISketchPoint* point, IKvMathUtility* utility, double* xyz) {
    if (!point || !utility || !xyz) return;
    double local[3] = {};
    if (FAILED(point->GetCoords(local))) return;
    ComPtr<ISketch> sketch;
    point->GetSketch(sketch.ReleaseAndGetAddressOf());
    ComPtr<IKvMathPoint> mathPoint;
    utility->CreatePoint(local, mathPoint.ReleaseAndGetAddressOf());
    if (!sketch || !mathPoint) return;
    ComPtr<IDispatch> moved =
        ComPtr<IDispatch>::Attach(TransformFromSketch(sketch.Get(), static_cast<IKvMathPoint*>(mathPoint.Get()), utility));
    if (ComPtr<IKvMathPoint> result = moved.As<IKvMathPoint>()) result->GetCoords(xyz);
}

IDispatch* TransformByComponent(IKvComponent* component, IDispatch* object, IKvMathUtility* utility) {
    // 0 selects the placement itself, which takes component space to assembly space; the inverse
    // variant below goes the other way.
    return TransformByComponentWith(component, object, utility, 0);
}

IDispatch* TransformByInverseComponent(IKvComponent* component, IDispatch* object, IKvMathUtility* utility) {
    return TransformByComponentWith(component, object, utility, 1);
}

void PointToComponentSpace(IDispatch* entity, IKvMathUtility* utility, double* point) {
    if (!entity || !utility || !point) return;
    ComPtr<IKvMateEntity> mated = ComPtr<IDispatch>(entity).As<IKvMateEntity>();
    if (!mated) return;
    double xyz[3] = {};
    ComPtr<IDispatch> reference;
    mated->GetReference(reference.ReleaseAndGetAddressOf());
    // A vertex is tried before a sketch point. A reference that is neither leaves xyz at the
    // origin, which is then transformed like any other point.
    if (ComPtr<IVertex> vertex = reference.As<IVertex>())
        vertex->IGetPoint(xyz);
    else if (ComPtr<ISketchPoint> sketchPoint = reference.As<ISketchPoint>())
        sketchPoint->GetCoords(xyz);
    ComPtr<IKvComponent> component;
    mated->GetComponent(component.ReleaseAndGetAddressOf());
    ComPtr<IKvMathPoint> mathPoint;
    utility->CreatePoint(xyz, mathPoint.ReleaseAndGetAddressOf());
    if (!mathPoint) return;
    ComPtr<IDispatch> moved = ComPtr<IDispatch>::Attach(
        TransformByInverseComponent(component.Get(), static_cast<IKvMathPoint*>(mathPoint.Get()), utility));
    if (ComPtr<IKvMathPoint> result = moved.As<IKvMathPoint>()) result->GetCoords(point);
}

IKvMathVector* MakeVectorBetween(const double* a, const double* b, IKvMathUtility* utility) {
    if (!a || !b || !utility) return nullptr;
    // End minus start: from (1, 2, 3) to (4, 6, 3) gives (3, 4, 0).
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    IKvMathVector* vector = nullptr;
    utility->CreateVector(d, &vector);
    return vector;
}

void SwapPoints(double& ax, double& ay, double& az, double& bx, double& by, double& bz) {
    std::swap(ax, bx);
    std::swap(ay, by);
    std::swap(az, bz);
}

void OrderPointPair(double& ax, double& ay, double& az, double& bx, double& by, double& bz) {
    // Compares exactly, without a tolerance. (5, 2) and (1, 2) tie on y, and 1 < 5 swaps them. z
    // takes no part in the choice but moves with its point; points equal in x and y keep their
    // order.
    if (by < ay || (by == ay && bx < ax)) SwapPoints(ax, ay, az, bx, by, bz);
}
