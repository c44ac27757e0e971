/*
 * Describes the rows of five hole record pages as constant tables and gives the five page classes
 * their Build and UpdateRowStates from them. A table holds a row count, rows of three cells, and
 * numbers that point back into those rows. Build hands the class's table to BuildKind with the
 * model and the mode, and UpdateRowStates hands the same table to UpdateCellStates. The tables are
 * constexpr, so the code here keeps no state of its own.
 */
#include "ui/dialogs/CPageInfoKinds.h"

namespace {
using CellLayout = CPageInfo::CellLayout;
using KindLayout = CPageInfo::KindLayout;
// Drill-angle minimum of a modify record: one degree, but the plain hole's is tiny.
constexpr double kOneDegree = 0.01745329;
constexpr double kTiny = 1e-6;

constexpr CellLayout Caption(int id) {
    return {CellLayout::Caption, id, nullptr};
}
constexpr CellLayout End() {
    return {CellLayout::EndCondition, 0, nullptr};
}
// The cell keeps a pointer to the name, so the name must outlive the table; the string literals
// used below do.
constexpr CellLayout Number(const wchar_t* name) {
    return {CellLayout::Number, 0, name};
}
constexpr CellLayout Blank() {
    return {CellLayout::Blank, 0, nullptr};
}

// The kinds' tables: rows of (caption, first value, second value), then the caption,
// the picture, the depth cell, the drill-angle cell and the drill angle's modify minimum.
// clang-format off
struct KindTables {
    // Cell positions count from 0, with the caption as column 0. Here 0, 2 is Hole Depth in row 0
    // and 2, 1 is Drill Angle in row 2. Moving a row or a cell means changing these pairs as well,
    // and adding a row means raising the leading count.
    static constexpr KindLayout kCounterBore = {4,
        {{Caption(2811), End(),                    Number(L"Hole Depth")},
         {Caption(2814), Number(L"Hole Dia."),     Blank()},
         {Caption(2815), Number(L"Drill Angle"),   Blank()},
         {Caption(2816), Number(L"C'Bore Dia."),   Number(L"C'Bore Depth")}},
        2758, 355, 0, 2, 2, 1, kOneDegree};
    static constexpr KindLayout kCounterSink = {4,
        {{Caption(2811), End(),                    Number(L"Hole Depth")},
         {Caption(2814), Number(L"Hole Dia."),     Blank()},
         {Caption(2815), Number(L"Drill Angle"),   Blank()},
         {Caption(2817), Number(L"C'Sink Dia."),   Number(L"C'Sink Angle")}},
        2759, 356, 0, 2, 2, 1, kOneDegree};
    static constexpr KindLayout kHole = {3,
        {{Caption(2818), End(),                    Number(L"Hole Depth")},
         {Caption(2814), Number(L"Hole Dia."),     Blank()},
         {Caption(2815), Number(L"Drill Angle"),   Blank()}},
        2760, 357, 0, 2, 2, 1, kTiny};
    // Drill Angle shares the row of the drill diameter, so its cell is 1, 2 where the untapped
    // kinds have 2, 1.
    static constexpr KindLayout kTap = {3,
        {{Caption(2819), End(),                    Number(L"Tap Drill Depth")},
         {Caption(2820), Number(L"Tap Drill Dia."), Number(L"Drill Angle")},
         {Caption(2731), Blank(),                  Number(L"Thread Depth")}},
        2761, 359, 0, 2, 1, 2, kOneDegree};
    // Thread Depth sits in column 1 here but in column 2 of kTap.
    static constexpr KindLayout kPipeTap = {3,
        {{Caption(2819), End(),                    Number(L"Tap Drill Depth")},
         {Caption(2820), Number(L"Tap Drill Dia."), Number(L"Drill Angle")},
         {Caption(2731), Number(L"Thread Depth"),  Blank()}},
        2763, 358, 0, 2, 1, 2, kOneDegree};
};
// clang-format on
} // namespace

// One table argument serves both methods, so a class cannot build one set of cells and update the
// states of another.
#define KV_RECORD_KIND(Class, table)                                                                         \
    void Class::Build(modFeature* model, int mode) {                                                         \
        BuildKind(KindTables::table, model, mode);                                                           \
    }                                                                                                        \
    void Class::UpdateRowStates() {                                                                          \
        UpdateCellStates(KindTables::table);                                                                 \
    }

KV_RECORD_KIND(CPageInfoCounterBore, kCounterBore)
KV_RECORD_KIND(CPageInfoCounterSink, kCounterSink)
KV_RECORD_KIND(CPageInfoHole, kHole)
KV_RECORD_KIND(CPageInfoTap, kTap)
KV_RECORD_KIND(CPageInfoPTap, kPipeTap)
