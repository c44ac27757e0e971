#include "ui/dialogs/CPageInfoKinds.h"

namespace {
using CellSpec = CPageInfo::CellSpec;
using KindSpec = CPageInfo::KindSpec;
// Drill-angle minimum of a modify record: one degree, but the plain hole's is tiny.
constexpr double kOneDegree = 0.01745329;
constexpr double kTiny = 1e-6;

constexpr CellSpec Caption(int id) { return {CellSpec::Caption, id, nullptr}; }
constexpr CellSpec End() { return {CellSpec::EndCondition, 0, nullptr}; }
constexpr CellSpec Number(const wchar_t* name) { return {CellSpec::Number, 0, name}; }
constexpr CellSpec Blank() { return {CellSpec::Blank, 0, nullptr}; }

// The kinds' tables: rows of (caption, first value, second value).
struct KindTables {

    static constexpr KindSpec kCounterBore = {
        4,
        {{Caption(2811), End(), Number(L"Hole Depth")},
         {Caption(2814), Number(L"Hole Dia."), Blank()},
         {Caption(2815), Number(L"Drill Angle"), Blank()},
         {Caption(2816), Number(L"C'Bore Dia."), Number(L"C'Bore Depth")}},
        2758, 355, 0, 2, 2, 1, kOneDegree};
    static constexpr KindSpec kCounterSink = {
        4,
        {{Caption(2811), End(), Number(L"Hole Depth")},
         {Caption(2814), Number(L"Hole Dia."), Blank()},
         {Caption(2815), Number(L"Drill Angle"), Blank()},
         {Caption(2817), Number(L"C'Sink Dia."), Number(L"C'Sink Angle")}},
        2759, 356, 0, 2, 2, 1, kOneDegree};
    static constexpr KindSpec kHole = {3,
                                       {{Caption(2818), End(), Number(L"Hole Depth")},
                                        {Caption(2814), Number(L"Hole Dia."), Blank()},
                                        {Caption(2815), Number(L"Drill Angle"), Blank()}},
                                       2760, 357, 0, 2, 2, 1, kTiny};
    static constexpr KindSpec kTap = {3,
                                      {{Caption(2819), End(), Number(L"Tap Drill Depth")},
                                       {Caption(2820), Number(L"Tap Drill Dia."), Number(L"Drill Angle")},
                                       {Caption(2731), Blank(), Number(L"Thread Depth")}},
                                      2761, 359, 0, 2, 1, 2, kOneDegree};
    static constexpr KindSpec kPipeTap = {3,
                                          {{Caption(2819), End(), Number(L"Tap Drill Depth")},
                                           {Caption(2820), Number(L"Tap Drill Dia."), Number(L"Drill Angle")},
                                           {Caption(2731), Number(L"Thread Depth"), Blank()}},
                                          2763, 358, 0, 2, 1, 2, kOneDegree};
};
} // namespace

#define KV_RECORD_KIND(Class, table)                                                                         \
    void Class::Build(modFeature* model, int mode) { BuildKind(KindTables::table, model, mode); }             \
    void Class::UpdateRowStates() { UpdateCellStates(KindTables::table); }

KV_RECORD_KIND(CPageInfoCounterBore, kCounterBore)
KV_RECORD_KIND(CPageInfoCounterSink, kCounterSink)
KV_RECORD_KIND(CPageInfoHole, kHole)
KV_RECORD_KIND(CPageInfoTap, kTap)
KV_RECORD_KIND(CPageInfoPTap, kPipeTap)
