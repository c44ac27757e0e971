// Comparison report entries. A comparison that is handed a report list appends one
// entry per failed check; an entry names what was compared (label, optional label2,
// a caller's tag) and renders each compared value as text, side 0 the criterion's and
// side 1 the candidate's. A report is an NRFpArray<nrCompareInfo*> that its owner
// empties and deletes; entries are deleted through the base pointer, so the base
// destructor is virtual.
#pragma once

#include "model/NRFpArray.h"
#include "model/modParam.h"

struct IEdge;
struct IFace;
struct IRefAxis;
struct IRefPlane;
struct IReferenceCurve;
struct ISketch;
struct IVertex;

class nrCompareInfo {
public:
    nrCompareInfo() : tag(0) {}
    virtual ~nrCompareInfo() = default;

    // Side 0 or 1; any other side gives empty text.
    virtual void GetValueText(CString& text, int side) = 0;
    void SetTagValue(int value) { tag = value; }

    CString label;
    CString label2;
    int tag;
};

// The two compared values, already as texts.
class nrTplCompareStringInfo : public nrCompareInfo {
public:
    nrTplCompareStringInfo(const CString& first, const CString& second) : text0(first), text1(second) {}
    void GetValueText(CString& text, int side) override;

    CString text0;
    CString text1;
};

// How a value of each reportable type reads. Entities and points are not described.
CString nrCompareValueText(int value);
CString nrCompareValueText(short value);
CString nrCompareValueText(long value);
CString nrCompareValueText(double value);
CString nrCompareValueText(bool value);
CString nrCompareValueText(const CString& value);
CString nrCompareValueText(ISketch* value);
CString nrCompareValueText(IEdge* value);
CString nrCompareValueText(IRefAxis* value);
CString nrCompareValueText(IRefPlane* value);
CString nrCompareValueText(IFace* value);
CString nrCompareValueText(IVertex* value);
CString nrCompareValueText(IReferenceCurve* value);
CString nrCompareValueText(const nrposition& value);

// The two compared parameters themselves; T is one of the types above.
template <class T> class nrTplCompareInfo : public nrCompareInfo {
public:
    nrTplCompareInfo(const modParam<T>& criterion, const modParam<T>& candidate)
        : side0(criterion), side1(candidate) {}

    void GetValueText(CString& text, int side) override {
        if (side == 0)
            text = nrCompareValueText(side0.value);
        else if (side == 1)
            text = nrCompareValueText(side1.value);
        else
            text.Empty();
    }

    modParam<T> side0;
    modParam<T> side1;
};
