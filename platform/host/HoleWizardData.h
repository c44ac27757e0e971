// Data interfaces of the hole-wizard hole ("HoleWzd"): a hole type code (0 to 55),
// three descriptive texts, an end condition and thirty numeric dimensions, each
// read and written by its own property. Which dimensions a type uses is the type's.
// Lengths in metres, angles in radians.
#pragma once

#include "host/HostCommon.h"

// The numeric dimension properties, by role.
#define KV_HOLE_WIZARD_DIMENSIONS(X)                                                                         \
    X(Diameter)                                                                                              \
    X(Depth)                                                                                                 \
    X(MinorDiameter)                                                                                         \
    X(MajorDiameter)                                                                                         \
    X(CBoreDiameter)                                                                                         \
    X(CBoreDepth)                                                                                            \
    X(CSinkAngle)                                                                                            \
    X(CSinkDiameter)                                                                                         \
    X(CDrillDiameter)                                                                                        \
    X(CDrillDepth)                                                                                           \
    X(CDrillAngle)                                                                                           \
    X(DrillAngle)                                                                                            \
    X(HoleDiameter)                                                                                          \
    X(HoleDepth)                                                                                             \
    X(MidCSinkDiameter)                                                                                      \
    X(MidCSinkAngle)                                                                                         \
    X(NearCSinkDiameter)                                                                                     \
    X(NearCSinkAngle)                                                                                        \
    X(ThruHoleDiameter)                                                                                      \
    X(ThruHoleDepth)                                                                                         \
    X(FarCSinkDiameter)                                                                                      \
    X(FarCSinkAngle)                                                                                         \
    X(HeadClearance)                                                                                         \
    X(TapDrillDiameter)                                                                                      \
    X(TapDrillDepth)                                                                                         \
    X(ThreadDiameter)                                                                                        \
    X(ThreadDepth)                                                                                           \
    X(ThruTapDrillDiameter)                                                                                  \
    X(ThruTapDrillDepth)                                                                                     \
    X(ThreadAngle)

// Expands one entry of the dimension list into a getter and a setter. Pasting gives the names:
// X(Depth) becomes GetDepth(double*) followed by PutDepth(double), so an entry has to be a bare
// identifier that forms a valid method name after either prefix.
#define KV_HOLE_WIZARD_DECLARE_DIMENSION(name)                                                               \
    virtual HRESULT Get##name(double* value) = 0;                                                            \
    virtual HRESULT Put##name(double value) = 0;

// Abstract interface whose binary contract is its method order. Callers reach methods by vtable
// position, so inserting, removing or reordering one shifts those after it and breaks code built
// against the old layout. The type code tells a caller how to read the dimensions, since they are
// declared alike for all hole types.
struct IKvHoleWizardData : IDispatch {
    virtual HRESULT GetType(LONG* type) = 0;
    virtual HRESULT PutType(LONG type) = 0;
    // Each text comes back as its own BSTR, so a caller reading all three has three strings to
    // free.
    virtual HRESULT GetText1(BSTR* text) = 0;
    // By COM's rule for in parameters the BSTR stays the caller's, to be freed after the call.
    virtual HRESULT PutText1(BSTR text) = 0;
    virtual HRESULT GetText2(BSTR* text) = 0;
    virtual HRESULT PutText2(BSTR text) = 0;
    virtual HRESULT GetText3(BSTR* text) = 0;
    virtual HRESULT PutText3(BSTR text) = 0;
    // Takes no direction argument, unlike the extrusions' end condition, so a hole carries a
    // single code.
    virtual HRESULT GetEndCondition(LONG* code) = 0;
    virtual HRESULT PutEndCondition(LONG code) = 0;
    // Adds two methods per list entry, 60 for the thirty dimensions, behind the ten declared
    // above. Their vtable order is the list's order: GetDiameter, PutDiameter, GetDepth, PutDepth
    // and so on to PutThreadAngle. Reordering the list therefore changes this interface, even
    // though nothing in the struct itself is edited.
    KV_HOLE_WIZARD_DIMENSIONS(KV_HOLE_WIZARD_DECLARE_DIMENSION)
};
// The number is added to 0x4B560000, so this IID begins 4B561030. It must stay unique among host
// interfaces, because QueryInterface tells them apart by IID alone.
KV_HOST_IID(IKvHoleWizardData, 0x1030);

// The second hole-wizard interface: codes of countersink and tapped holes.
struct IKvHoleWizardData2 : IDispatch {
    // Read-only here, as is the tap code: neither has a Put method. This interface derives from
    // IDispatch and not from the first one, so a pointer to it comes from QueryInterface, not from
    // a cast.
    virtual HRESULT GetCountersinkCode(LONG* code) = 0;
    virtual HRESULT GetTapCode(LONG* code) = 0;
};
// Gives an IID beginning 4B561031, one above the first interface's.
KV_HOST_IID(IKvHoleWizardData2, 0x1031);
