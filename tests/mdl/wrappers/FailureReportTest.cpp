// Every host call of the wrappers, made to fail: code 1 and exactly its report. And
// every operation on empty handles: code 2 and "Accessing Null Entity", no host call.
#include "WrapperWorld.h"

#include <functional>

namespace {

// Drives a table of wrapper calls through two parameterised tests. Each row pairs a host operation
// with a lambda that calls a wrapper on whatever world it is given and returns only the result
// code. The first test arms the row's fault and runs the lambda on the fixture's world, expecting
// the host-failure code and one report with the row's text and source file. The second runs the
// same lambda on a default-built world of empty handles, expecting the row's null code and number
// of null-entity reports, with the host operation not called. A new row is thus covered by both
// tests.
struct WrapperCase {
    // Becomes the last part of the GoogleTest test name, so it must be unique in the table and
    // hold only characters that GoogleTest accepts there.
    const char* name;
    // The key given to HsFaults both for arming and for counting calls. Rows may share a key when
    // several wrappers rest on the same host operation.
    std::string fault;   // the host operation made to fail
    // The class whose source file makes the report, which can differ from the class of the handle
    // called: Edge's GetLength row for ICurve::GetLength names MDLCurve.
    const char* source;  // the reporting class
    // Compared as a whole string, so spacing, tabs and spelling have to match the wrapper's text
    // exactly.
    const char* message; // its failure text
    // Takes the world as an argument instead of capturing one, which lets the same call run on
    // filled and on empty handles.
    std::function<std::uint32_t(const WrapperWorld&)> call;
    // Rows are filled in member order, so a row that sets nullReports has to spell this value out
    // as well, even when it keeps the default.
    std::uint32_t nullCode = MIL_RESULT_NULL_ENTITY;
    // How many null-entity messages the call leaves on an empty world. GetPartnerFace expects 3,
    // because its chain of handle calls goes on past the first empty handle.
    size_t nullReports = 1;
};

// The fault key for querying the attributed-entity interface, shared by the GetEntity rows of
// edge, face, loop, vertex, surface and curve. The reports still differ, as each names its own
// class.
std::string EntityQuery() {
    return HsQueryOp(IID_IKvAttributedEntity);
}

// Joins adjacent string literals, so the argument must itself be a literal. KV("IEdge::IGetCurve
// in MDLEdge::GetCurve()") gives "KV API Failure: [ IEdge::IGetCurve in MDLEdge::GetCurve() ]".
// Texts with a tab or another wording are written out in full in their rows.
#define KV(text) "KV API Failure: [ " text " ]"
// For calls that need no local outputs. The expression has to reach its handles through the name
// w, which is the lambda's parameter; nothing is captured.
#define CALL(expr) [](const WrapperWorld& w) -> std::uint32_t { return (expr).GetCode(); }

// Shared by the four EvalAtUVParam rows. It has a tab after KV and no "in" before the method, so
// the KV macro can't produce it.
constexpr char kEvalText[] = "KV\tAPI Failure: [ ISurface::IEvaluate MDLSurface::EvalAtUVParam() ]";
// The argument is an expression on w, such as w.surface or w.cylSurface. The outputs are left
// unset because only the code is returned. Three rows use it, one for each host call at which
// GetConeParams is made to fail.
#define CONE(s)                                                                                              \
    [](const WrapperWorld& w) -> std::uint32_t {                                                             \
        MILPosition root;                                                                                    \
        double r, a;                                                                                         \
        MILUnitVector axis;                                                                                  \
        return (s).GetConeParams(root, r, a, axis).GetCode();                                                \
    }
// Serves the two GetBSurfParams rows, which fail the parameter range and the size query in turn on
// the same surface.
#define BSURF(s)                                                                                             \
    [](const WrapperWorld& w) -> std::uint32_t {                                                             \
        MDLBSurfParams data;                                                                                 \
        return (s).GetBSurfParams(data).GetCode();                                                           \
    }
// Serves both GetCurvatures rows: one fails the plain evaluation, the other the evaluation at a
// point. The method makes both host calls, so each needs its own row.
#define CURVATURES(s)                                                                                        \
    [](const WrapperWorld& w) -> std::uint32_t {                                                             \
        double k1, k2;                                                                                       \
        return (s).GetCurvatures(k1, k2).GetCode();                                                          \
    }
// Gives GetBCurveParams three vectors to fill. The two rows that use it fail the size query and
// then the data query.
#define BCURVE(c)                                                                                            \
    [](const WrapperWorld& w) -> std::uint32_t {                                                             \
        std::vector<int> h;                                                                                  \
        std::vector<double> k, v;                                                                            \
        return (c).GetBCurveParams(h, k, v).GetCode();                                                       \
    }

// The centre of the box's 0.1 x 0.08 top face, at its height of 0.06. Rows that need some position
// to query with share it.
MILPosition Pt() {
    return MILPosition(0.05, 0.04, 0.06);
}

// Grouped by wrapper class. A method that makes several host calls has a row for each listed one,
// and the fault decides how far the method gets: GetLength on the edge fails first in its own
// IGetCurveParams call, reported by MDLEdge, and in the next row inside MDLCurve::GetLength. A row
// works only if its handle leads the method to the armed operation, since the test demands exactly
// one call of it. Keep that in mind when changing which handle a row uses.
const WrapperCase
    kCases
        [] =
            {
                // Edge.
                {"EdgeGetEntity", EntityQuery(), "MDLEdge",
                 KV("IEdge::QueryInterface in MDLEdge::GetEntity()"), CALL(w.edge.GetEntity())},
                {"EdgeGetCurve", "IEdge::IGetCurve", "MDLEdge", KV("IEdge::IGetCurve in MDLEdge::GetCurve()"),
                 CALL(w.edge.GetCurve())},
                {"EdgeGetCurveParams", "IEdge::IGetCurveParams", "MDLEdge",
                 KV("IEdge::IGetCurveParams in MDLEdge::GetCurveParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The method writes into the caller's array, which must have room for
                     // CurveParamsSize doubles. The row after this one expects the same text,
                     // because GetStartEndParamsPos reads through GetCurveParams and leaves the
                     // report to it.
                     double p[MDLEdge::CurveParamsSize];
                     return w.edge.GetCurveParams(p).GetCode();
                 }},
                {"EdgeGetStartEndParamsPos", "IEdge::IGetCurveParams", "MDLEdge",
                 KV("IEdge::IGetCurveParams in MDLEdge::GetCurveParams()"),
                 CALL(w.edge.GetStartEndParamsPos(nullptr, nullptr, nullptr, nullptr))},
                {"EdgeGetParamInfo", "IEdge::IEvaluate", "MDLEdge",
                 KV("IEdge::IEvaluate in MDLEdge::GetParamInfo()"),
                 CALL(w.edge.GetParamInfo(0.0, nullptr, nullptr))},
                {"EdgeGetLengthParams", "IEdge::IGetCurveParams", "MDLEdge",
                 KV("IEdge::IGetCurveParams in MDLEdge::GetLength()"), CALL(w.edge.GetLength())},
                {"EdgeGetLengthCurve", "ICurve::GetLength", "MDLCurve",
                 KV("ICurve::GetLength in MDLCurve::GetLength()"), CALL(w.edge.GetLength())},
                {"EdgeGetFirstCoEdgeEnum", "IEdge::EnumCoEdges", "MDLEdge",
                 KV("IEdge::EnumCoEdges in MDLEdge::GetFirstCoEdge()"), CALL(w.edge.GetFirstCoEdge())},
                {"EdgeGetFirstCoEdgeNext", "IEnumCoEdges::Next", "MDLEdge",
                 KV("IEnumCoEdges::Next in MDLEdge::GetFirstCoEdge()"), CALL(w.edge.GetFirstCoEdge())},
                {"EdgeGetAllCoEdges", "IEdge::EnumCoEdges", "MDLEdge",
                 KV("IEdge::EnumCoEdges in MDLEdge::GetAllCoEdges()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Asking for the enumerator fails here, inside GetAllCoEdges. GetFirstCoEdge
                     // makes the same host call but reports under its own name, so the two need
                     // separate rows.
                     MDLEntityList list;
                     return w.edge.GetAllCoEdges(list).GetCode();
                 }},
                {"EdgeGetAdjFaces", "IEdge::IGetTwoAdjacentFaces2", "MDLEdge",
                 KV("IEdge::IGetTwoAdjacentFaces2 in MDLEdge::GetAdjFaces()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Failing the host's adjacency call gives the host-failure code. That differs
                     // from a failed face query inside the same method, which ends as code OK with
                     // the value false.
                     MDLFace a, b;
                     return w.edge.GetAdjFaces(a, b).GetCode();
                 }},
                {"EdgeGetClosestPointOn", "IEdge::IGetClosestPointOn", "MDLEdge",
                 KV("IEdge::IGetClosesePointOn in MDLEdge::GetClosestPointOn()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The message is matched letter for letter as it stands, and the operation
                     // name inside it need not be spelled like the fault key. Don't derive one
                     // from the other.
                     MILPosition p;
                     double t;
                     return w.edge.GetClosestPointOn(Pt(), p, t).GetCode();
                 }},
                {"EdgeInFaceSense", "IEdge::IEdgeInFaceSense", "MDLEdge",
                 KV("IEdge::IEdgeInFaceSense in MDLEdge::EdgeInFaceSense()"),
                 CALL(w.edge.EdgeInFaceSense(w.face))},
                {"EdgeGetStartVertex", "IEdge::IGetStartVertex", "MDLEdge",
                 KV("IEdge::IGetStartVertex in MDLEdge::GetStartVertex()"), CALL(w.edge.GetStartVertex())},
                {"EdgeGetEndVertex", "IEdge::IGetEndVertex", "MDLEdge",
                 KV("IEdge::IGetEndVertex in MDLEdge::GetEndVertex()"), CALL(w.edge.GetEndVertex())},
                // Face.
                {"FaceGetEntity", EntityQuery(), "MDLFace",
                 KV("IFace::QueryInterface in MDLFace::GetEntity()"), CALL(w.face.GetEntity())},
                {"FaceGetSense", "IFace::FaceInSurfaceSense", "MDLFace",
                 KV("IFace::FaceInSurfaceSense in MDLFace::GetSense()"), CALL(w.face.GetSense())},
                {"FaceGetBox", "IFace::IGetBox", "MDLFace", KV("IFace::IGetBox in MDLFace::GetBox()"),
                 CALL(w.face.GetBox())},
                {"FaceGetUVBounds", "IFace::IGetUVBounds", "MDLFace",
                 KV("IFace::IGetUVBoundsin MDLFace::GetUVBounds()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Room for low and high u, then low and high v.
                     double b[4];
                     return w.face.GetUVBounds(b).GetCode();
                 }},
                {"FaceGetClosestPointOn", "IFace::IGetClosestPointOn", "MDLFace",
                 KV("IFace::IGetClosestPointOn in MDLFace::GetClosestPointOn()"),
                 CALL(w.face.GetClosestPointOn(Pt()))},
                {"FaceIsOnFace", "IFace::IGetClosestPointOn", "MDLFace",
                 KV("IFace::IGetClosestPointOn in MDLFace::IsOnFace()"), CALL(w.face.IsOnFace(Pt(), 0))},
                {"FaceGetArea", "IFace::GetArea", "MDLFace", KV("IFace::GetArea in MDLFace::GetArea()"),
                 CALL(w.face.GetArea())},
                {"FaceGetSurface", "IFace::IGetSurface", "MDLFace",
                 KV("IFace::IGetSurface in MDLFace::GetSurface()"), CALL(w.face.GetSurface())},
                {"FaceGetNext", "IFace::IGetNextFace", "MDLFace",
                 KV("IFace::IGetNextFace in MDLFace::GetNext()"), CALL(w.face.GetNext())},
                {"FaceGetBody", "IFace::IGetBody", "MDLFace", KV("IFace::IGetBody in MDLFace::GetBody()"),
                 CALL(w.face.GetBody())},
                {"FaceGetFirstLoop", "IFace::IGetFirstLoop", "MDLFace",
                 KV("IFace::IGetFirstLoop in MDLFace::GetFirstLoop()"), CALL(w.face.GetFirstLoop())},
                {"FaceGetAllLoopsCount", "IFace::GetLoopCount", "MDLFace",
                 KV("IFace::GetLoopCount in MDLFace::GetAllLoops()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // First of three rows for GetAllLoops, which asks for the loop count, then
                     // for an enumerator, then for the loops. Each row fails one step and expects
                     // that step's text.
                     MDLEntityList l;
                     return w.face.GetAllLoops(l).GetCode();
                 }},
                {"FaceGetAllLoopsEnum", "IFace::EnumLoops", "MDLFace",
                 KV("IFace::EnumLoops in MDLFace::GetAllLoops()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Reached only because the face has a loop: with a count of zero the method
                     // returns before asking for the enumerator. A torus face would not do here.
                     MDLEntityList l;
                     return w.face.GetAllLoops(l).GetCode();
                 }},
                {"FaceGetAllLoopsNext", "IEnumLoops::Next", "MDLFace",
                 KV("IFace::Next in MDLFace::GetAllLoops()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The armed operation belongs to the enumerator, while the expected text
                     // names IFace::Next. The call count goes by the key, the message by the text.
                     MDLEntityList l;
                     return w.face.GetAllLoops(l).GetCode();
                 }},
                {"FaceGetNumEdges", "IFace::GetEdgeCount", "MDLFace",
                 KV("IFace::GetEdgeCount in MDLFace::GetNumEdges()"), CALL(w.face.GetNumEdges())},
                {"FaceGetEdgesCount", "IFace::GetEdgeCount", "MDLFace",
                 KV("IFace::GetEdgeCount in MDLFace::GetNumEdges()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // GetEdges gets its count through GetNumEdges, so the report names
                     // GetNumEdges. Only one message is allowed, which means that GetEdges passes
                     // the failure on without adding its own.
                     MDLEntityList l;
                     return w.face.GetEdges(l).GetCode();
                 }},
                {"FaceGetEdges", "IFace::GetEdges", "MDLFace", KV("IFace::GetEdges in MDLFace::GetEdges()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Here the count succeeds and the fetch after it fails, so this time the
                     // report names GetEdges itself.
                     MDLEntityList l;
                     return w.face.GetEdges(l).GetCode();
                 }},
                {"FaceRemoveRedundantTopology", "IFace::RemoveRedundantTopology", "MDLFace",
                 KV("IFace::RemoveRedundantTopology in MDLFace::RemoveRedundantTopology()"),
                 CALL(w.face.RemoveRedundantTopology())},
                {"FaceCreateSheetBody", "IFace::ICreateSheetBody", "MDLFace",
                 KV("IFace::ICreateSheetBody in MDLFace::CreateSheetBody()"), CALL(w.face.CreateSheetBody())},
                {"FaceGetTessTrianglesCount", "IFace::GetTessTriangleCount", "MDLFace",
                 KV("IFace::GetTessTriangleCount in MDLFace::GetTessTriangles()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The method counts the triangles before it fetches them. This row stops it
                     // at the count, the next one at the fetch.
                     std::unique_ptr<MILPosition[]> p;
                     return w.face.GetTessTriangles(&p).GetCode();
                 }},
                {"FaceGetTessTriangles", "IFace::IGetTessTriangles", "MDLFace",
                 KV("IFace::IGetTessTriangles in MDLFace::GetTessTriangles()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The pointer starts empty and its address is passed, so the method can hand
                     // over an array that the caller then owns.
                     std::unique_ptr<MILPosition[]> p;
                     return w.face.GetTessTriangles(&p).GetCode();
                 }},
                {"FaceGetFaceExtreme", "IBody::GetFacePoint", "MDLFace",
                 KV("IBody::GetFacePoint in MDLFace::GetFaceExtreme()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The extreme point is a query on the host's body, not on its face, which is
                     // why the key starts with IBody although a face handle makes the report.
                     MILPosition p;
                     return w.face.GetFaceExtreme(MILVector(1, 0, 0), 0, 0, p).GetCode();
                 }},
                // Body.
                {"BodyGetBox", "IBody::IGetBodyBox", "MDLBody", KV("IBody::IGetBodyBox in MDLBody::GetBox()"),
                 CALL(w.body.GetBox())},
                {"BodyGetMassProperties", "IBody::IGetMassProperties", "MDLBody",
                 KV("IBody::IGetMassProperties in MDLBody::GetMassProperties()"),
                 CALL(w.body.GetMassProperties(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr))},
                {"BodyGetNumFaces", "IBody::GetFaceCount", "MDLBody",
                 KV("IBody::GetFaceCount in MDLBody::GetNumFaces()"), CALL(w.body.GetNumFaces())},
                {"BodyGetFirstFace", "IBody::IGetFirstFace", "MDLBody",
                 KV("IBody::IGetFirstFace in MDLBody::GetFirstFace()"), CALL(w.body.GetFirstFace())},
                {"BodyGetAllFacesEnum", "IBody::EnumFaces", "MDLBody",
                 KV("IBody::EnumFaces in MDLBody::GetAllFaces()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Covers the request for the enumerator; the row below covers stepping
                     // through it.
                     MDLEntityList l;
                     return w.body.GetAllFaces(l).GetCode();
                 }},
                {"BodyGetAllFacesNext", "IEnumFaces::Next", "MDLBody",
                 "Korvane API Failure : [ IEnumFaces::Next() in MOD_BODY::all_faces() ]",
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The text for the stepping call has its own wording and names neither
                     // MDLBody nor GetAllFaces. The report's file is still MDLBody.cpp, so the
                     // source field stays the same as in the row above.
                     MDLEntityList l;
                     return w.body.GetAllFaces(l).GetCode();
                 }},
                {"BodyIntersectionEdgeCount", "IBody::IGetIntersectionEdgeCount", "MDLBody",
                 KV("IBody::IGetIntersectionEdgeCount in MDLBody::GetIntersectionEdges()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The box is intersected with the cylinder. The method first asks how many
                     // edges there are, and that count is what fails here.
                     MDLEntityList l;
                     return w.body.GetIntersectionEdges(w.cylinder, l).GetCode();
                 }},
                {"BodyIntersectionEdges", "IBody::IGetIntersectionEdges", "MDLBody",
                 KV("IBody::IGetIntersectionEdges in MDLBody::GetIntersectionEdges()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The same call with the count succeeding, so that the failure comes from
                     // fetching the edges. Both steps report under GetIntersectionEdges, told
                     // apart by the host operation in the text.
                     MDLEntityList l;
                     return w.body.GetIntersectionEdges(w.cylinder, l).GetCode();
                 }},
                {"BodyRemoveRedundantTopology", "IBody::RemoveRedundantTopology", "MDLBody",
                 KV("IBody::RemoveRedundantTopology in MDLBody::RemoveRedundantTopology()"),
                 CALL(w.body.RemoveRedundantTopology())},
                {"BodyTrandform", "IBody::ISetXform", "MDLBody",
                 KV("IBody::ISetXformin MDLBody::Trandform()"), CALL(w.body.Trandform(MILTransform()))},
                {"BodyCopy", "IBody::ICopy", "MDLBody", KV("IBody::ICopy in MDLBody::Copy()"),
                 CALL(w.body.Copy())},
                {"BodyMILCheck", "IBody::Check", "MDLBody", KV("IBody::Check in MDLBody::MILCheck()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // MILCheck gives its verdict through this argument, apart from the result
                     // code. The row looks at the code alone, as a failed host call leaves no
                     // verdict to read.
                     bool answer = true;
                     return w.body.MILCheck(answer).GetCode();
                 }},
                {"BodyUnite", "IBody::IOperations", "MDLBody", KV("IBody::IOperations in MDLBody::Unite()"),
                 CALL(w.body.Unite(w.cylinder))},
                // Loop.
                {"LoopGetEntity", EntityQuery(), "MDLLoop",
                 KV("ILoop::QueryInterface in MDLLoop::GetEntity()"), CALL(w.loop.GetEntity())},
                {"LoopGetNumEdges", "ILoop::GetEdgeCount", "MDLLoop",
                 KV("ILoop::GetEdgeCount in MDLLoop::GetNumEdges()"), CALL(w.loop.GetNumEdges())},
                {"LoopGetFace", "ILoop::IGetFace", "MDLLoop", KV("ILoop::IGetFace in MDLLoop::GetFace()"),
                 CALL(w.loop.GetFace())},
                {"LoopGetFirstCoEdge", "ILoop::IGetFirstCoEdge", "MDLLoop",
                 KV("ILoop::IGetFirstCoEdge in MDLLoop::GetFirstCoEdge()"), CALL(w.loop.GetFirstCoEdge())},
                {"LoopGetNext", "ILoop::IGetNext", "MDLLoop", KV("ILoop::IGetNext in MDLLoop::GetNext()"),
                 CALL(w.loop.GetNext())},
                {"LoopRevolvePlanarLoop", "ILoop::IRevolvePlanarLoop", "MDLLoop",
                 KV("ILoop::IRevolvePlanarLoop in MDLLoop::RevolvePlanarLoop()"),
                 CALL(w.loop.RevolvePlanarLoop(MILPosition(0.2, 0, 0), MILVector(0, 1, 0), 1.0))},
                {"LoopIsExternal", "ILoop::IsOuter", "MDLLoop", KV("ILoop::IsOuter in MDLLoop::IsExternal()"),
                 CALL(w.loop.IsExternal())},
                // Coedge.
                {"CoEdgeGetStartEndParamsPos", "ICoEdge::IGetCurveParams", "MDLCoEdge",
                 KV("ICoEdge::IGetCurveParams in MDLCoEdge::GetStartEndParamsPos()"),
                 CALL(w.coedge.GetStartEndParamsPos(nullptr, nullptr, nullptr, nullptr))},
                {"CoEdgeGetParamInfo", "ICoEdge::IEvaluate", "MDLCoEdge",
                 KV("ICoEdge::IEvaluate in MDLCoEdge::GetParamInfo()"),
                 CALL(w.coedge.GetParamInfo(0.0, nullptr, nullptr))},
                {"CoEdgeGetSense", "ICoEdge::GetSense", "MDLCoEdge",
                 KV("ICoEdge::GetSense in MDLCoEdge::GetSense()"), CALL(w.coedge.GetSense())},
                {"CoEdgeGetNext", "ICoEdge::IGetNext", "MDLCoEdge",
                 KV("ICoEdge::IGetNext in MDLCoEdge::GetNext()"), CALL(w.coedge.GetNext())},
                {"CoEdgeGetPartner", "ICoEdge::IGetPartner", "MDLCoEdge",
                 KV("ICoEdge::IGetPartner in MDLCoEdge::GetPartner()"), CALL(w.coedge.GetPartner())},
                {"CoEdgeGetLoop", "ICoEdge::IGetLoop", "MDLCoEdge",
                 KV("ICoEdge::IGetLoop in MDLCoEdge::GetLoop()"), CALL(w.coedge.GetLoop())},
                {"CoEdgeGetEdge", "ICoEdge::IGetEdge", "MDLCoEdge",
                 KV("ICoEdge::IGetEdge in MDLCoEdge::GetEdge()"), CALL(w.coedge.GetEdge())},
                {"CoEdgeGetPartnerFace", "ILoop::IGetFace", "MDLLoop",
                 KV("ILoop::IGetFace in MDLLoop::GetFace()"), CALL(w.coedge.GetPartnerFace()),
                 MIL_RESULT_NULL_ENTITY, 3},
                // Vertex.
                {"VertexGetEntity", EntityQuery(), "MDLVertex",
                 KV("IVertex::QueryInterface in MDLVertex::GetEntity()"), CALL(w.vertex.GetEntity())},
                {"VertexGetPoint", "IVertex::IGetPoint", "MDLVertex",
                 KV("IVertex::IGetPoint in MDLVertex::GetPoint()"), CALL(w.vertex.GetPoint())},
                // Surface.
                {"SurfaceGetEntity", EntityQuery(), "MDLSurface",
                 KV("ISurface::QueryInterface in MDLSurface::GetEntity()"), CALL(w.surface.GetEntity())},
                {"SurfaceCopy", "ISurface::ICopy", "MDLSurface", KV("ISurface::ICopy in MDLSurface::Copy()"),
                 CALL(w.surface.Copy())},
                {"SurfaceEvaluate", "ISurface::IEvaluate", "MDLSurface",
                 KV("ISurface::IEvaluate in MDLSurface::Evaluate()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Evaluate and the EvalAtUVParam family below rest on the same host operation
                     // but have different texts. The two null pointers show that the last outputs
                     // may be left out.
                     MILPosition p;
                     return w.surface.Evaluate(0, 0, 2, 2, p, nullptr, nullptr).GetCode();
                 }},
                {"SurfaceEvalAtUVParam", "ISurface::IEvaluate", "MDLSurface", kEvalText,
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The basic form, whose name the shared text carries.
                     MILPosition p;
                     MILUnitVector n;
                     return w.surface.EvalAtUVParam(0, 0, p, n).GetCode();
                 }},
                {"SurfaceEvalAtUVParamWithDerivs", "ISurface::IEvaluate", "MDLSurface", kEvalText,
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Asks for both derivatives, yet the expected report still names
                     // EvalAtUVParam. A report with this text therefore doesn't tell which of the
                     // four variants was called.
                     MILPosition p;
                     MILVector du, dv;
                     MILUnitVector n;
                     return w.surface.EvalAtUVParamWithDerivs(0, 0, du, dv, p, n).GetCode();
                 }},
                {"SurfaceEvalAtUVParamDerivU", "ISurface::IEvaluate", "MDLSurface", kEvalText,
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The u derivative alone, with the same shared text.
                     MILPosition p;
                     MILVector d;
                     MILUnitVector n;
                     return w.surface.EvalAtUVParamDerivU(0, 0, d, p, n).GetCode();
                 }},
                {"SurfaceEvalAtUVParamDerivV", "ISurface::IEvaluate", "MDLSurface", kEvalText,
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The v derivative alone. Changing the wording in the common evaluation
                     // breaks this row and the three before it together, and kEvalText is the one
                     // place to adjust.
                     MILPosition p;
                     MILVector d;
                     MILUnitVector n;
                     return w.surface.EvalAtUVParamDerivV(0, 0, d, p, n).GetCode();
                 }},
                {"SurfaceEvalAtPos", "ISurface::IEvaluateAtPoint", "MDLSurface",
                 KV("ISurface::IEvaluateAtPoint in MDLSurface::EvalAtPos()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Takes a position rather than parameters, and so rests on IEvaluateAtPoint
                     // instead of IEvaluate.
                     MILVector d1, d2;
                     double k1, k2;
                     MILUnitVector n;
                     return w.surface.EvalAtPos(Pt(), d1, k1, d2, k2, n).GetCode();
                 }},
                {"SurfaceGetCurvaturesAtUV", "ISurface::IEvaluateAtPoint", "MDLSurface",
                 KV("ISurface::IEvaluateAtPoint in MDLSurface::EvalAtPos()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Starts from parameters but ends in EvalAtPos, which takes a position and
                     // makes the report. That is why this row expects the same text as the one
                     // above.
                     MILVector d1, d2;
                     double k1, k2;
                     MILUnitVector n;
                     return w.surface.GetCurvaturesAtUV(0, 0, d1, k1, d2, k2, n).GetCode();
                 }},
                {"SurfaceGetParam", "ISurface::IReverseEvaluate", "MDLSurface",
                 KV("ISurface::IReverseEvaluate in MDLSurface::GetParam()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The reverse of evaluation: a position goes in and the parameter pair comes
                     // out.
                     MILParPos uv;
                     return w.surface.GetParam(Pt(), uv).GetCode();
                 }},
                {"SurfacePlaneKind", "ISurface::IsPlane", "MDLSurface",
                 KV("ISurface::IsPlane in MDLSurface::GetPlaneParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // GetPlaneParams asks the surface whether it is a plane before reading its
                     // data. A failure of that question counts as a host failure, not as the
                     // answer no.
                     MILPosition p;
                     MILUnitVector n;
                     return w.surface.GetPlaneParams(p, n).GetCode();
                 }},
                {"SurfacePlaneParams", "ISurface::get_IPlaneParams", "MDLSurface",
                 KV("ISurface::get_IPlaneParams in MDLSurface::GetPlaneParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The kind question succeeds here and reading the data fails. The row needs a
                     // surface that is a plane, since the parameters would otherwise not be asked
                     // for.
                     MILPosition p;
                     MILUnitVector n;
                     return w.surface.GetPlaneParams(p, n).GetCode();
                 }},
                {"SurfaceConeKindCylinder", "ISurface::IsCylinder", "MDLSurface",
                 KV("ISurface::IsCylinder in MDLSurface::GetConeParams()"), CONE(w.surface)},
                {"SurfaceConeKindCone", "ISurface::IsCone", "MDLSurface",
                 KV("ISurface::IsCone in MDLSurface::GetConeParams()"), CONE(w.surface)},
                {"SurfaceCylinderParams", "ISurface::get_ICylinderParams", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::get_ICylinderParams in MDLSurface::GetConeParams() ]",
                 CONE(w.cylSurface)},
                {"SurfaceTorusKind", "ISurface::IsTorus", "MDLSurface",
                 KV("ISurface::IsTorus in MDLSurface::GetTorusParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Only the kind question is listed for the torus. The three cone rows above
                     // it show the fuller pattern: w.surface is neither cylinder nor cone, so both
                     // questions get asked, while the data row has to use w.cylSurface.
                     MILPosition c;
                     double a, b;
                     MILUnitVector x;
                     return w.surface.GetTorusParams(c, a, b, x).GetCode();
                 }},
                {"SurfaceSphereKind", "ISurface::IsSphere", "MDLSurface",
                 KV("ISurface::IsSphere in MDLSurface::GetSphereParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // As for the torus, the failing step is the question about the kind, asked of
                     // a surface that is not a sphere.
                     MILPosition c;
                     double r;
                     return w.surface.GetSphereParams(c, r).GetCode();
                 }},
                {"SurfaceBSurfRange", "ISurface::IParameterization", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::IParameterization in MDLSurface::GetBSurfParams() ]",
                 BSURF(w.surface)},
                {"SurfaceBSurfSize", "ISurface::IGetBSurfParamsSize", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::IGetBSurfParamsSize in MDLSurface::GetBSurfParams() ]",
                 BSURF(w.surface)},
                {"SurfaceGetUVRange", "ISurface::IParameterization", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::IParameterization MDLSurface::GetUVRange() ]",
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // GetUVRange and GetBSurfParams both fail on IParameterization. Their texts
                     // differ in the method name and in the word "in", so each is written out in
                     // its row.
                     MILParBox range;
                     return w.surface.GetUVRange(range).GetCode();
                 }},
                {"SurfaceGetCurvaturesEvaluate", "ISurface::IEvaluate", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::IEvaluate MDLSurface::GetCurvatures() ]",
                 CURVATURES(w.surface)},
                {"SurfaceGetCurvaturesAtPoint", "ISurface::IEvaluateAtPoint", "MDLSurface",
                 "KV\tAPI Failure: [ ISurface::IEvaluateAtPoint MDLSurface::GetCurvatures() ]",
                 CURVATURES(w.surface)},
                {"SurfaceGetClosestPoint", "ISurface::IGetClosestPointOn", "MDLSurface",
                 KV("ISurface::IGetClosestPointOn in MDLSurface::GetClosestPoint()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The surface answers with a code and an output position, unlike the face,
                     // whose GetClosestPointOn returns the position as its value.
                     MILPosition p;
                     return w.surface.GetClosestPoint(Pt(), p).GetCode();
                 }},
                // Curve.
                {"CurveGetEntity", EntityQuery(), "MDLCurve",
                 KV("ICurve::QueryInterface in MDLCurve::GetEntity()"), CALL(w.curve.GetEntity())},
                {"CurveGetLineParams", "ICurve::get_ILineParams", "MDLCurve",
                 KV("ICurve::get_ILineParams in MDLCurve::GetLineParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Runs on w.curve, the straight one, while the circle row below switches to
                     // w.circleCurve. The handle must be of a kind for which the method reaches
                     // the armed host call.
                     MILPosition p;
                     MILVector d;
                     return w.curve.GetLineParams(p, d).GetCode();
                 }},
                {"CurveGetCircleParams", "ICurve::get_ICircleParams", "MDLCurve",
                 KV("ICurve::get_ICircleParams in MDLCurve::GetCircleParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Needs the circle: the parameters asked for are a position, a vector and a
                     // radius.
                     MILPosition p;
                     MILVector d;
                     double r;
                     return w.circleCurve.GetCircleParams(p, d, r).GetCode();
                 }},
                {"CurveGetEllipseParams", "ICurve::IGetEllipseParams", "MDLCurve",
                 KV("ICurve::IGetEllipseParamsin MDLCurve::GetEllipseParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Uses the circle's curve as well, because the armed operation only has to be
                     // reached and to fail; no ellipse data is ever returned.
                     MILPosition p;
                     MILVector a, b;
                     double r1, r2;
                     return w.circleCurve.GetEllipseParams(p, r1, a, r2, b).GetCode();
                 }},
                {"CurveBCurveSize", "ICurve::IGetBCurveParamsSize", "MDLCurve",
                 KV("ICurve::IGetBCurveParamsSize in MDLCurve::GetBCurveParams()"), BCURVE(w.circleCurve)},
                {"CurveBCurveData", "ICurve::IGetBCurveParams", "MDLCurve",
                 KV("ICurve::IGetBCurveParams in MDLCurve::GetBCurveParams()"), BCURVE(w.circleCurve)},
                {"CurveGetLength", "ICurve::GetLength", "MDLCurve",
                 KV("ICurve::GetLength in MDLCurve::GetLength()"), CALL(w.curve.GetLength(0, 1))},
                {"CurveGetType", "ICurve::Identity", "MDLCurve",
                 KV("ICurve::Identity in MDLCurve::GetType()"),
                 [](const WrapperWorld& w) -> std::
                                               uint32_t {
                                                   // The kind comes back through the argument, so the
                                                   // result carries only success or failure. The -1 is
                                                   // not looked at in this row.
                                                   int kind = -1;
                                                   return w.curve.GetType(kind).GetCode();
                                               }},
                {"CurveCopy", "ICurve::ICopy", "MDLCurve", KV("ICurve::ICopy in MDLCurve::Copy()"),
                 CALL(w.curve.Copy())},
                {"CurveReverse", "ICurve::IReverseCurve", "MDLCurve",
                 KV("ICurve::IReverseCurve in MDLCurve::Reverse()"), CALL(w.curve.Reverse())},
                {"CurveEvaluate", "ICurve::IEvaluate", "MDLCurve",
                 KV("ICurve::IEvaluate in MDLCurve::Evaluate()"),
                 [](const WrapperWorld& w)
                     -> std::
                         uint32_t {
                             // The derivative outputs may be null; the position is passed by
                             // reference and is always needed.
                             MILPosition p;
                             return w.curve.Evaluate(0, 0, p, nullptr, nullptr).GetCode();
                         }},
                {"CurveEvaluatePoint", "ICurve::IEvaluate", "MDLCurve",
                 KV("ICurve::IEvaluate in MDLCurve::Evaluate()"),
                 [](const WrapperWorld& w) -> std::
                                               uint32_t {
                                                   // EvaluatePoint goes through Evaluate, so the
                                                   // expected text names Evaluate, and a second message
                                                   // from EvaluatePoint would fail the test.
                                                   MILPosition p;
                                                   MILUnitVector d;
                                                   return w.curve.EvaluatePoint(0, p, d).GetCode();
                                               }},
                {"CurveGetClosestPoint", "ICurve::IGetClosestPointOn", "MDLCurve",
                 KV("ICurve::IGetClosestPointOn in MDLCurve::GetClosestPoint()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // The last argument, for the parameter, may be null when only the position is
                     // wanted.
                     MILPosition p;
                     return w.curve.GetClosestPoint(Pt(), p, nullptr).GetCode();
                 }},
                {"CurveGetClosestParam", "ICurve::IGetClosestPointOn", "MDLCurve",
                 KV("ICurve::IGetClosestPointOn in MDLCurve::GetClosestPoint()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Gets the parameter through GetClosestPoint, which makes the host call and
                     // the report. The text is therefore the same as in the row above.
                     double t;
                     return w.curve.GetClosestParam(Pt(), t).GetCode();
                 }},
                {"CurveGetEndParams", "ICurve::GetEndParams", "MDLCurve",
                 KV("ICurve::GetEndParams in MDLCurve::GetEndParams()"),
                 [](const WrapperWorld& w) -> std::uint32_t {
                     // Four separate outputs, a double and a flag byte for each end of the curve.
                     double a, b;
                     unsigned char f, g;
                     return w.curve.GetEndParams(a, b, f, g).GetCode();
                 }},
};

// WrapperTest is already the test base, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second copy of ::testing::Test.
class WrapperFailures : public WrapperTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(WrapperFailures, FailingHostCallGivesCodeOneAndItsReport) {
    const WrapperCase& c = GetParam();
    // Armed after the fixture has built its world, so set-up is not disturbed. The 1 makes the
    // very first call of the operation fail.
    HsFaults::Instance().Arm(c.fault, 1);
    EXPECT_EQ(c.call(w), MIL_RESULT_HOST_FAILED);
    // Exactly one call shows two things: the wrapper did reach the armed operation, and it did not
    // try again after the failure.
    EXPECT_EQ(HsFaults::Instance().CallCount(c.fault), 1);
    // The whole list is compared, so an outer method that added a message of its own to an inner
    // failure would break this line.
    EXPECT_THAT(MdlMessages(), ::testing::ElementsAre(c.message));
    // Fatal, because the lines below index the first report.
    ASSERT_EQ(MdlReports().size(), 1u);
    // For MDLEdge this gives a line that starts with a tab and reads "[ File
    // <..\..\..\..\src\MIL\KV\MDL\MDLEdge.cpp>  Line <". It stops before the line number, so
    // moving code about in a wrapper's source doesn't break the test.
    const std::string file =
        std::string("\n\t[ File <..\\..\\..\\..\\src\\MIL\\KV\\MDL\\") + c.source + ".cpp>  Line <";
    EXPECT_NE(MdlReports()[0].find(file), std::string::npos) << MdlReports()[0];
    // Checks only the closing bracket and line end, passing over the line number between this and
    // the part matched above.
    EXPECT_EQ(MdlReports()[0].substr(MdlReports()[0].size() - 3), " ]\n");
}

TEST_P(WrapperFailures, EmptyHandleGivesCodeTwoWithoutAHostCall) {
    const WrapperCase& c = GetParam();
    // Built without the fixture's set-up, so its handles are empty. It must be a separate object,
    // as w already holds live ones.
    const WrapperWorld empty;
    EXPECT_EQ(c.call(empty), c.nullCode);
    // Wrappers have to test their handle before they turn to the host; a call made first would
    // show up here even if the code came out right.
    EXPECT_EQ(HsFaults::Instance().CallCount(c.fault), 0);
    // Builds a vector of nullReports equal messages, so both the text and the number are checked:
    // one for a normal row, three for GetPartnerFace.
    EXPECT_EQ(MdlMessages(), std::vector<std::string>(c.nullReports, MILNullEntityMessage));
}

// Runs both tests once for each row and names each run after the row, giving for example
// AllHostCalls/WrapperFailures.FailingHostCallGivesCodeOneAndItsReport/EdgeGetCurve, which can be
// picked out with a test filter.
INSTANTIATE_TEST_SUITE_P(AllHostCalls, WrapperFailures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WrapperCase>& info) { return info.param.name; });

} // namespace
