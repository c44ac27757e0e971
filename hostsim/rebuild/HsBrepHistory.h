// A shape with the feature that made each of its faces, followed through modelling
// operations: a feature owns the faces its operation generated; faces an operation only
// modified stay with the feature that made them. The part rebuild runs on it, and the
// shapes tests build are made with it.
//
//   HsBrepHistory history(box, L"Extrude1");
//   history.Apply(cut, L"Hole1");                // faces the cut made belong to Hole1
//   const HsBrepShape& part = history.Result();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeShape.hxx>
#include <TopTools_ListOfShape.hxx>

#include "hostsim/brep/HsBrep.h"
#include "hostsim/rebuild/HsShapeTable.h"

struct HsBrepShape {
    TopoDS_Shape shape;
    HsFaceFeatureNames features;
};

// Follows faces through modelling operations and names the feature of each face.
class HsBrepHistory {
public:
    HsBrepHistory(const TopoDS_Shape& base, const std::wstring& feature);
    // The operation's result becomes the shape; faces it did not take from the old
    // shape belong to feature.
    void Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature);
    // The same for an operation that used several tools (one Boolean cutting the tools
    // of several features): faces made of a tool's faces belong to that tool's feature.
    struct Tool {
        TopoDS_Shape shape;
        const std::wstring* feature;
    };
    void Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature,
               const std::vector<Tool>& tools);
    // The same when only part of the operation's result is kept (some of its solids).
    void Apply(const TopoDS_Shape& kept, BRepBuilderAPI_MakeShape& operation, const std::wstring& feature,
               const std::vector<Tool>& tools);
    // The same with what an operation made of each face told apart from the operation.
    using Modified = std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>;
    void Apply(const TopoDS_Shape& kept, const Modified& modified, const std::wstring& feature,
               const std::vector<Tool>& tools);
    // The same where the operation names the owner of each face of its result (a face
    // it names none belongs to feature).
    using OwnerOf = std::function<const std::wstring*(const TopoDS_Shape& face)>;
    void Apply(const TopoDS_Shape& next, const OwnerOf& owner, const std::wstring& feature);
    // The same where the next shape holds the faces of this one put together otherwise
    // (solids or shells regrouped): each keeps its owner, a face not among them belongs to
    // feature.
    void Regroup(const TopoDS_Shape& next, const std::wstring& feature);
    // Names again the faces owner names (those it answers null for keep their feature).
    void Reown(const OwnerOf& owner);
    const HsBrepShape& Result() const { return result_; }
    // The feature of each face of the shape (where a face is named twice, the first);
    // the table is read while the shape is this history's.
    using Owners = HsShapeTable<const std::wstring*>;
    Owners OwnersOfFaces() const;

private:
    // Apply with each face of next that owners names owned so.
    void ApplyOwned(const TopoDS_Shape& next, const Owners& owners, const std::wstring& feature);

    HsBrepShape result_;
};
