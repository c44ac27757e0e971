/*
 * Decides whether two host entities agree in their geometry and turns that verdict into a
 * condition code. The public TestCondition functions differ only in the comparison they hand to
 * TestEntities, which settles missing entities itself, runs the comparison on two present ones and
 * passes the verdict to EntityConditionResult. The comparisons keep no state: they read both
 * entities through host calls and answer a plain bool, knowing nothing of the condition.
 */
#include "model/EntityConditions.h"

#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "model/CompareSupport.h"
#include "host/BrepInterfaces.h"

namespace {

// Applies the presence rule and, for two present entities, the geometric test.
template <class T, class Test>
int TestEntities(const modParam<T*>& criterion, const modParam<T*>& candidate, Test same) {
    T* a = criterion.value;
    T* b = candidate.value;
    // With either pointer null, a == b holds just when both are, so same is never called with a
    // null and the comparisons below need no null checks. A null criterion against a present
    // candidate gives false, which condition 4 turns into 1.
    const bool equal = (!a || !b) ? a == b : same(a, b);
    return EntityConditionResult(equal, criterion.condition);
}

// N is both the array length and the count passed to GetGeometry, so the buffers and the host call
// cannot disagree on the size.
template <class T, int N> bool SameGeometry(T* a, T* b) {
    double va[N] = {};
    double vb[N] = {};
    a->GetGeometry(N, va);
    b->GetGeometry(N, vb);
    return AllWithinCompareTolerance(va, vb, N);
}

bool SamePoint(ISketchPoint* a, ISketchPoint* b) {
    double pa[3] = {};
    double pb[3] = {};
    a->GetCoords(pa);
    b->GetCoords(pb);
    return AllWithinCompareTolerance(pa, pb, 3);
}

// Edges are paired by position, first with first and so on; there is no search for a match
// elsewhere in the other curve.
bool SameSegments(IReferenceCurve* a, IReferenceCurve* b) {
    LONG count1 = 0, count2 = 0;
    a->GetSegmentCount(&count1);
    b->GetSegmentCount(&count2);
    // Zero and negative counts alike mean nothing to walk: 0 against -1 is equal, while 0 against
    // 3 goes on to the next line and differs.
    if (count1 <= 0 && count2 <= 0) return true;
    if (count1 != count2) return false;
    ComPtr<IEdge> s1, s2;
    a->GetFirstSegment(s1.ReleaseAndGetAddressOf());
    b->GetFirstSegment(s2.ReleaseAndGetAddressOf());
    for (LONG i = 0; i < count1; ++i) {
        if (!CompareEntityParamArrays(s1.Get(), s2.Get())) return false;
        // The next segment is found from the current one, so it goes into a fresh pointer first;
        // ReleaseAndGetAddressOf on s1 itself would let go of the segment being passed in.
        ComPtr<IEdge> n1, n2;
        a->GetNextSegment(s1.Get(), n1.ReleaseAndGetAddressOf());
        b->GetNextSegment(s2.Get(), n2.ReleaseAndGetAddressOf());
        s1 = std::move(n1);
        s2 = std::move(n2);
    }
    return true;
}

bool SameShort(ITextFormat* a, ITextFormat* b, LONG property) {
    SHORT va = 0, vb = 0;
    // Any answer but S_OK, S_FALSE included, counts as a difference, so two failed reads are not
    // taken for two equal zeros.
    return a->GetShort(property, &va) == S_OK && b->GetShort(property, &vb) == S_OK && va == vb;
}

bool SameLong(ITextFormat* a, ITextFormat* b, LONG property) {
    LONG va = 0, vb = 0;
    return a->GetLong(property, &va) == S_OK && b->GetLong(property, &vb) == S_OK && va == vb;
}

bool SameDouble(ITextFormat* a, ITextFormat* b, LONG property) {
    double va = 0.0, vb = 0.0;
    return a->GetDouble(property, &va) == S_OK && b->GetDouble(property, &vb) == S_OK &&
           WithinCompareTolerance(va, vb);
}

bool SameText(ITextFormat* a, ITextFormat* b, LONG property) {
    BSTR ta = nullptr, tb = nullptr;
    // b is not read when reading a fails, which leaves tb null; SysFreeString accepts null, so
    // both strings can be freed without a test.
    const bool read = a->GetText(property, &ta) == S_OK && b->GetText(property, &tb) == S_OK;
    const bool same = read && CString(ta).CompareNoCase(CString(tb)) == 0;
    SysFreeString(ta);
    SysFreeString(tb);
    return same;
}

bool SameTextFormat(ITextFormat* a, ITextFormat* b) {
    // The kind picks the getter, so it must fit the property's type. Whatever is neither Short nor
    // Double goes to SameText, so a new kind needs its own branch in the loop.
    enum Kind { Short, Double, Text };
    static const struct {
        LONG property;
        Kind kind;
    } properties[] = {
        {kvTextBold, Short},      {kvTextItalic, Short},       {kvTextHeight, Double},
        {kvTextUnderline, Short}, {kvTextWidthFactor, Double}, {kvTextObliqueAngle, Double},
        {kvTextStrikeout, Short}, {kvTextFont, Text},          {kvTextVertical, Short},
        {kvTextBackward, Short},  {kvTextUpsideDown, Short},   {kvTextLineSpacing, Double},
    };
    for (const auto& p : properties) {
        const bool same = p.kind == Short    ? SameShort(a, b, p.property)
                          : p.kind == Double ? SameDouble(a, b, p.property)
                                             : SameText(a, b, p.property);
        if (!same) return false;
    }
    SHORT mode1 = -1, mode2 = -1;
    if (a->GetShort(kvTextMode, &mode1) != S_OK || b->GetShort(kvTextMode, &mode2) != S_OK || mode1 != mode2)
        return false;
    // Only the properties tied to the shared mode are compared: two formats in mode 0 with
    // different kvTextPoints still agree, as that value is not read. Modes other than 0 and 1 add
    // no further test.
    if (mode1 == 0) return SameDouble(a, b, kvTextCharSpacing) && SameDouble(a, b, kvTextLineLength);
    if (mode1 == 1) return SameLong(a, b, kvTextPoints);
    return true;
}

} // namespace

// Unequal entities give 0 under condition 3 and 1 under condition 4. The two special codes are not
// zero either, so a caller looking for a match has to compare with 1.
int EntityConditionResult(bool equal, int condition) {
    switch (condition) {
    case 0:
        return kConditionNotTested;
    case 3:
        return equal ? 1 : 0;
    case 4:
        return equal ? 0 : 1;
    default:
        return kConditionUndefined;
    }
}

int TestConditionFace(modParam<IFace*> criterion, modParam<IFace*> candidate) {
    return TestEntities(criterion, candidate, CompareTwoFaces);
}

int TestConditionEdge(modParam<IEdge*> criterion, modParam<IEdge*> candidate) {
    return TestEntities(criterion, candidate, CompareEntityParamArrays);
}

int TestConditionVertex(modParam<IVertex*> criterion, modParam<IVertex*> candidate) {
    return TestEntities(criterion, candidate, CompareVertexPoints);
}

int TestConditionSketchPoint(modParam<ISketchPoint*> criterion, modParam<ISketchPoint*> candidate) {
    return TestEntities(criterion, candidate, SamePoint);
}

int TestConditionRefPlane(modParam<IRefPlane*> criterion, modParam<IRefPlane*> candidate) {
    // N appears in no parameter of SameGeometry, so it cannot be deduced and has to be written
    // out.
    return TestEntities(criterion, candidate, SameGeometry<IRefPlane, 9>);
}

int TestConditionRefAxis(modParam<IRefAxis*> criterion, modParam<IRefAxis*> candidate) {
    return TestEntities(criterion, candidate, SameGeometry<IRefAxis, 6>);
}

int TestConditionReferenceCurve(modParam<IReferenceCurve*> criterion, modParam<IReferenceCurve*> candidate) {
    return TestEntities(criterion, candidate, SameSegments);
}

int TestConditionTextFormat(modParam<ITextFormat*> criterion, modParam<ITextFormat*> candidate) {
    return TestEntities(criterion, candidate, SameTextFormat);
}
