// Sketches and reference geometry: sketches with their entity data, curves and
// points, reference planes, axes and curves, and text formats.
#pragma once

#include "host/HostCommon.h"

// Values per entity of each entity data kind of a sketch (kind 1 = points).
enum KvSketchDataKind : LONG {
    kvSketchPoints = 1,   // 3 values each
    kvSketchLines = 2,    // 7
    kvSketchArcs = 3,     // 11
    kvSketchEllipses = 4, // 20
    kvSketchSplines = 5,  // 16
};
inline LONG KvSketchDataStride(LONG kind) {
    switch (kind) {
    case kvSketchPoints:
        return 3;
    case kvSketchLines:
        return 7;
    case kvSketchArcs:
        return 11;
    case kvSketchEllipses:
        return 20;
    case kvSketchSplines:
        return 16;
    default:
        return 0;
    }
}

// Kinds of sketch curves (IKvSketchCurve::GetKind).
enum KvSketchCurveKind : LONG {
    kvSketchCurveLine = 0,     // IKvSketchLine
    kvSketchCurveArc = 1,      // IKvSketchArc
    kvSketchCurveEllipse = 2,  // IKvSketchEllipse
    kvSketchCurveSpline = 3,   // IKvSketchSpline
    kvSketchCurveEdges = 4,    // IKvSketchEdgeCurve: a curve taken from model edges
    kvSketchCurveParabola = 5, // IKvSketchParabola
};

struct ISketch : IDispatch {
    // A 16-bit property: 0 for a 2D sketch, 1 for a 3D sketch.
    virtual HRESULT GetSketchKind(SHORT* kind) = 0;
    // Entity data of a KvSketchDataKind: the number of entities, then their values
    // (KvSketchDataStride values each) into caller storage of capacity doubles.
    virtual HRESULT GetEntityCount(LONG kind, LONG* count) = 0;
    virtual HRESULT GetEntityData(LONG kind, LONG capacity, double* values, LONG* filled) = 0;
    // The curves in creation order, and the curves in profile order.
    virtual HRESULT EnumCurves(IKvEnumSketchCurves** curves) = 0;
    virtual HRESULT EnumProfileCurves(IKvEnumSketchCurves** curves) = 0;
    virtual HRESULT GetPointCount(LONG* count) = 0;
    virtual HRESULT EnumPoints(IKvEnumSketchPoints** points) = 0;
    // Model-to-sketch placement: form 16 as IKvMathTransform::GetData, form 13 its first 13 values.
    virtual HRESULT GetTransform(LONG form, LONG capacity, double* values) = 0;
    // The feature that owns the sketch.
    virtual HRESULT GetFeature(IFeature** feature) = 0;
    // Three counts of a kind of sketch item; kind 20 (contours): all, closed, open.
    virtual HRESULT GetItemCounts(LONG kind, LONG* first, LONG* second, LONG* third) = 0;
};
KV_HOST_IID(ISketch, 0x0040);

struct ISketchPoint : IDispatch {
    // Coordinates in the sketch's own space.
    virtual HRESULT GetCoords(double* xyz) = 0;
    // The sketch the point belongs to; null for a point of no sketch.
    virtual HRESULT GetSketch(ISketch** sketch) = 0;
};
KV_HOST_IID(ISketchPoint, 0x0041);

// Any curve of a sketch; query it for the interface of its kind.
struct IKvSketchCurve : IDispatch {
    virtual HRESULT GetKind(LONG* kind) = 0;
    // The feature (sketch feature) that owns the curve.
    virtual HRESULT GetOwner(IDispatch** owner) = 0;
};
KV_HOST_IID(IKvSketchCurve, 0x0042);

struct IKvSketchLine : IDispatch {
    virtual HRESULT GetStartPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetEndPoint(ISketchPoint** point) = 0;
};
KV_HOST_IID(IKvSketchLine, 0x0043);

struct IKvSketchArc : IDispatch {
    virtual HRESULT GetCenterPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetStartPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetEndPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetRadius(double* radius) = 0;
    // 1 counter-clockwise, -1 clockwise.
    virtual HRESULT GetDirection(LONG* direction) = 0;
    // 1 for a full circle, 0 for an arc.
    virtual HRESULT GetClosed(LONG* closed) = 0;
    virtual HRESULT GetNormal(double* xyz) = 0;
};
KV_HOST_IID(IKvSketchArc, 0x0044);

struct IKvSketchEllipse : IDispatch {
    virtual HRESULT GetCenterPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetMajorPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetMinorPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetStartPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetEndPoint(ISketchPoint** point) = 0;
};
KV_HOST_IID(IKvSketchEllipse, 0x0045);

struct IKvSketchSpline : IDispatch {
    virtual HRESULT EnumPoints(IKvEnumSketchPoints** points) = 0;
};
KV_HOST_IID(IKvSketchSpline, 0x0046);

struct IKvSketchEdgeCurve : IDispatch {
    // Edges in curve order; the enumeration is the B-rep one (IEnumEdges).
    virtual HRESULT EnumEdges(IEnumEdges** edges) = 0;
};
KV_HOST_IID(IKvSketchEdgeCurve, 0x0047);

struct IKvSketchParabola : IDispatch {
    virtual HRESULT GetFocalPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetApexPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetStartPoint(ISketchPoint** point) = 0;
    virtual HRESULT GetEndPoint(ISketchPoint** point) = 0;
};
KV_HOST_IID(IKvSketchParabola, 0x0048);

// Enumerations hand out up to count items (each with a reference) and answer how
// many they gave; S_FALSE when fewer than asked (the end was reached).
struct IKvEnumSketchCurves : IDispatch {
    virtual HRESULT Next(ULONG count, IKvSketchCurve** items, ULONG* fetched) = 0;
    virtual HRESULT Reset() = 0;
};
KV_HOST_IID(IKvEnumSketchCurves, 0x0049);

struct IKvEnumSketchPoints : IDispatch {
    virtual HRESULT Next(ULONG count, ISketchPoint** items, ULONG* fetched) = 0;
    virtual HRESULT Reset() = 0;
};
KV_HOST_IID(IKvEnumSketchPoints, 0x004A);

// A reference plane: origin (3), normal (3), first in-plane direction (3).
struct IRefPlane : IDispatch {
    virtual HRESULT GetGeometry(LONG capacity, double* values) = 0;
};
KV_HOST_IID(IRefPlane, 0x004C);

// A reference axis: two points on it (3 + 3).
struct IRefAxis : IDispatch {
    virtual HRESULT GetGeometry(LONG capacity, double* values) = 0;
};
KV_HOST_IID(IRefAxis, 0x004D);

// A curve made of edge segments.
struct IReferenceCurve : IDispatch {
    virtual HRESULT GetSegmentCount(LONG* count) = 0;
    virtual HRESULT GetFirstSegment(IEdge** segment) = 0;
    // The segment after the given one; null after the last.
    virtual HRESULT GetNextSegment(IEdge* after, IEdge** segment) = 0;
};
KV_HOST_IID(IReferenceCurve, 0x004E);

// The specific object of a curve feature (composite or reference curve): how the
// curve closes. start and end tangency weights, then closed (non-zero when the
// curve closes on itself), periodic and reversed flags.
struct IKvCurveFeature : IDispatch {
    virtual HRESULT GetClosureData(double* startWeight, double* endWeight, SHORT* closed, SHORT* periodic,
                                   SHORT* reversed) = 0;
};
KV_HOST_IID(IKvCurveFeature, 0x004B);

// Properties of a text format by id: 16-bit ids kvTextShort*, doubles kvTextDouble*,
// the font name kvTextFont; the mode picks which further values apply.
enum KvTextFormatProperty : LONG {
    kvTextBold = 1,         // 16-bit
    kvTextItalic = 2,       // 16-bit
    kvTextHeight = 3,       // double
    kvTextUnderline = 4,    // 16-bit
    kvTextWidthFactor = 5,  // double
    kvTextObliqueAngle = 6, // double
    kvTextStrikeout = 7,    // 16-bit
    kvTextFont = 8,         // text
    kvTextVertical = 9,     // 16-bit
    kvTextBackward = 10,    // 16-bit
    kvTextUpsideDown = 11,  // 16-bit
    kvTextLineSpacing = 12, // double
    kvTextMode = 13,        // 16-bit: 0 sized by height, 1 sized by points
    kvTextCharSpacing = 14, // double (mode 0)
    kvTextLineLength = 15,  // double (mode 0)
    kvTextPoints = 16,      // 32-bit (mode 1)
};

struct ITextFormat : IDispatch {
    virtual HRESULT GetShort(LONG property, SHORT* value) = 0;
    virtual HRESULT GetLong(LONG property, LONG* value) = 0;
    virtual HRESULT GetDouble(LONG property, double* value) = 0;
    virtual HRESULT GetText(LONG property, BSTR* value) = 0;
};
KV_HOST_IID(ITextFormat, 0x004F);
