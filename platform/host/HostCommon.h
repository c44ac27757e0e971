// Shared ground of the host's automation interfaces: the IID scheme, forward
// declarations and the enumerations several interfaces use.
//
// Every host interface derives from IDispatch (events and VARIANT arrays carry host
// objects as VT_DISPATCH). Calls follow one convention: the HRESULT is the result,
// answers come through out parameters, booleans are VARIANT_BOOL (any non-zero is
// true), texts are BSTRs that the receiver frees, every interface handed out holds
// one reference for the receiver, and a call that fails leaves its out values as
// the caller preset them. A null out pointer is E_POINTER; an index outside a list
// is E_INVALIDARG; a name that does not exist answers S_OK with a null object or a
// false flag, as the operation documents.
#pragma once

#include "com/kvcom.h"

// Host IIDs are our own: {4B56xxxx-4B48-4F53-8A11-00004B564853}. Number ranges:
// 0x0001-0x00FF application, documents, features, sketches, assemblies;
// 0x0100-0x01FF B-rep geometry; 0x0200-0x02FF event interfaces;
// 0x1000 and up: feature-data interfaces of the feature types.
#define KV_HOST_IID(Interface, n)                                                                            \
    KV_DEFINE_GUID(IID_##Interface, 0x4B560000u + (n), 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56,   \
                   0x48, 0x53);                                                                              \
    KV_INTERFACE_IID(Interface, IID_##Interface)

// The host's interfaces, declared here so that headers can refer to one another.
struct IKvApp;
struct IKvJournal;
struct IKvTaskPaneView;
struct IKvMathUtility;
struct IKvMathTransform;
struct IKvMathPoint;
struct IKvMathVector;
struct IKvUserUnits;
struct IKvModelDoc;
struct IKvModelDocExtension;
struct IKvDrawingSubObject;
struct IKvModelDocEx;
struct IKvDocAux2;
struct IKvTreeItem;
struct IKvDocOption;
struct IKvEnumBodies;
struct IBody;
struct IKvPartDoc;
struct IKvAssemblyDoc;
struct IKvDrawingDoc;
struct IKvSelectionMgr;
struct IKvFeatureManager;
struct IKvConfiguration;
struct IKvConfigurationManager;
struct IKvModelView;
struct IKvDrawingView;
struct IKvEntity;
struct IKvNamedEntity;
struct IKvCurveFeature;
struct IFeature;
struct IKvFeatureDefinition;
struct IKvSubObject;
struct IKvTexture;
struct IKvComponent;
struct IKvComponentEx;
struct IKvMate;
struct IKvMateEntity;
struct ISketch;
struct ISketchPoint;
struct IKvSketchCurve;
struct IKvEnumSketchCurves;
struct IKvEnumSketchPoints;
struct IRefPlane;
struct IRefAxis;
struct IReferenceCurve;
struct ITextFormat;
// B-rep geometry (declared in the B-rep interface header).
struct IBody2;
struct IFace;
struct IEdge;
struct IVertex;
struct IEnumEdges;

// Document types as the host answers them.
enum KvDocType : LONG {
    kvDocNone = 0,
    kvDocPart = 1,
    kvDocAssembly = 2,
    kvDocDrawing = 3,
};

// Entity selection types (IKvEntity::GetSelectionType).
enum KvSelectType : LONG {
    kvSelNothing = 0,
    kvSelEdge = 1,
    kvSelFace = 2,
    kvSelVertex = 3,
    kvSelRefPlane = 4,
    kvSelRefAxis = 5,
    kvSelSketch = 9,
    kvSelSketchPoint = 11,
    kvSelComponent = 20,
    kvSelDimension = 22,
    kvSelFeature = 23,
    kvSelBody = 24,
    kvSelReferenceCurve = 26,
    kvSelFeatureWithFaces = 27,
    kvSelMate = 30,
};

// Tree positions for IKvFeatureManager::SetTreePosition.
enum KvTreePosition : LONG {
    kvTreeEnd = 1,    // the whole tree, the name is ignored
    kvTreeBefore = 3, // just before the named feature
    kvTreeAfter = 4,  // just after the named feature
};

// Options of IFeature::GetSuppression.
enum KvConfigOption : LONG {
    kvConfigThis = 1,     // the active configuration
    kvConfigAll = 2,      // every configuration of the document
    kvConfigSpecific = 3, // the configurations named by the caller
};

// Operations of IFeature::SetSuppression.
enum KvSuppressAction : LONG {
    kvSuppress = 0,
    kvUnsuppress = 1,
};
