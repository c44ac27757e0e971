// Answers whether two host entities are the same: faces and bodies by shape through
// the body comparison, edges by the parameter arrays the host reports, vertices by
// their points. Also finds a feature's profile sketch and moves math objects between
// a component's space and its assembly's. Every answer is a boolean or a new host
// object (one reference for the caller); nothing here keeps state, and every face
// reference taken along the way is given back before the call returns.
#pragma once

#include "host/BrepInterfaces.h"
#include "host/kvhost.h"
#include "model/NRFpArray.h"

// The upper 32 bits of a double's 8 bytes: integers the host packs into a double.
struct PackedDouble {
    double value;
    int32_t HighWord() const;
};

// The same faces by shape. Sets of different counts differ; two empty sets are the
// same; a missing array, or a comparison that does not run, makes them different.
// Changed pairs count as the same face.
bool CompareFaceSets(LONG count1, IFace** faces1, LONG count2, IFace** faces2);
bool CompareTwoFaces(IFace* face1, IFace* face2);
// A second entry of the two-face comparison, answering as CompareTwoFaces.
bool CompareFacePair(IFace* face1, IFace* face2);
bool CompareFaceArrays(LONG count1, IFace** faces1, LONG count2, IFace** faces2);
bool CompareFaceArrayPair(IFace** faces1, LONG count1, IFace** faces2, LONG count2);
// Lists of different counts, and empty lists, differ.
bool CompareFaceLists(NRFpArray<IFace*>& list1, NRFpArray<IFace*>& list2);

// Bodies compare by all their faces.
bool CompareDispatchBodyArrays(LONG count1, IBody2** bodies1, LONG count2, IBody2** bodies2);
bool CompareDispatchBodyLists(NRFpArray<IBody2*>& list1, NRFpArray<IBody2*>& list2);
bool CompareBodyArraysSameCount(LONG count1, IBody2** bodies1, LONG count2, IBody2** bodies2);
// Each object is asked for its second body interface; an object that is no body has
// no faces, so it never compares the same.
bool CompareBodyPair(IDispatch* object1, IDispatch* object2);
// Appends every face of the body to the list; each appended face carries the
// reference the host gave, which the list's owner releases.
void CollectBodyFaces(IBody* body, NRFpArray<IFace*>& list);

// Values 1 to 8 of the curve parameters within the comparison tolerance, values 9
// and 11 equal as packed integers; value 10 is not compared. Missing: different.
bool CompareEntityParamArrays(IEdge* edge1, IEdge* edge2);
// x, y and z each within the comparison tolerance. Missing: different.
bool CompareVertexPoints(IVertex* vertex1, IVertex* vertex2);

// The sketch of the feature's first "ProfileFeature" or "3DProfileFeature"
// sub-feature that has one; null when none.
ISketch* FindProfileSketch(IFeature* feature);

// The sketch's placement (model to sketch) as a math transform, inverted when invert
// is 1; null when the utility makes none.
IKvMathTransform* GetSketchTransform(ISketch* sketch, IKvMathUtility* utility, int invert);
// A math point or vector carried from the sketch's space into model space (through
// the inverse of the sketch's transform); a new object, null when any argument is
// missing or no transform can be made.
IDispatch* TransformFromSketch(ISketch* sketch, IDispatch* object, IKvMathUtility* utility);
// The sketch point's position in model space, written as x, y, z; nothing is
// written when the point answers no sketch or no transform can be made.
void SketchPointToModel(ISketchPoint* point, IKvMathUtility* utility, double* xyz);

// The component's placement as a math transform (inverted when invert is 1); null
// when the utility makes none.
IKvMathTransform* GetComponentTransform(IKvComponent* component, IKvMathUtility* utility, int invert);
// A math point or vector (given as any of its interfaces) moved by the component's
// placement, or by its inverse; a new object of the same kind, null when any argument
// is missing or no transform can be made.
IDispatch* TransformByComponent(IKvComponent* component, IDispatch* object, IKvMathUtility* utility);
IDispatch* TransformByInverseComponent(IKvComponent* component, IDispatch* object, IKvMathUtility* utility);

// The point of a mate entity (its vertex or sketch point) moved by the inverse of
// its component's placement into the component's space, written as x, y, z. Nothing
// is written without an entity, a utility or a transform.
void PointToComponentSpace(IDispatch* entity, IKvMathUtility* utility, double* point);

// The vector from point a to point b.
IKvMathVector* MakeVectorBetween(const double* a, const double* b, IKvMathUtility* utility);
// Puts the point with the lower y (then the lower x) first.
void OrderPointPair(double& ax, double& ay, double& az, double& bx, double& by, double& bz);
void SwapPoints(double& ax, double& ay, double& az, double& bx, double& by, double& bz);
