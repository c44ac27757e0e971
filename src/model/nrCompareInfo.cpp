/*
 * Turns compared values into report text. nrTplCompareInfo calls nrCompareValueText, and the
 * parameter's type picks the overload. Numbers are formatted, flags come from the message table,
 * and entities and points read as a dash.
 */
#include "model/nrCompareInfo.h"

#include "model/TextLookup.h"

namespace {
const wchar_t kNoValue[] = L"-";
}

void nrTplCompareStringInfo::GetValueText(CString& text, int side) {
    if (side == 0)
        text = text0;
    else if (side == 1)
        text = text1;
    else
        text.Empty();
}

CString nrCompareValueText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// The cast selects the int overload; without it the call would resolve to this function again and
// recurse without end.
CString nrCompareValueText(short value) {
    return nrCompareValueText(static_cast<int>(value));
}

CString nrCompareValueText(long value) {
    CString text;
    text.Format(L"%ld", value);
    return text;
}

CString nrCompareValueText(double value) {
    // Values within the tolerance of zero read as no value.
    if (-CompareTolerance < value && value < CompareTolerance) return kNoValue;
    CString text;
    // Six decimals are printed, so 2.5 reads 2.500000.
    text.Format(L"%lf", value);
    return text;
}

CString nrCompareValueText(bool value) {
    return GetMessageText(value ? 1 : 2);
}

CString nrCompareValueText(const CString& value) {
    return value;
}

// The pointer is not used, so null reads the same.
CString nrCompareValueText(ISketch*) {
    return kNoValue;
}
CString nrCompareValueText(IEdge*) {
    return kNoValue;
}
CString nrCompareValueText(IRefAxis*) {
    return kNoValue;
}
CString nrCompareValueText(IRefPlane*) {
    return kNoValue;
}
CString nrCompareValueText(IFace*) {
    return kNoValue;
}
CString nrCompareValueText(IVertex*) {
    return kNoValue;
}
CString nrCompareValueText(IReferenceCurve*) {
    return kNoValue;
}
CString nrCompareValueText(const nrposition&) {
    return kNoValue;
}
