// modKvExtrude: the adapter of an extrusion (boss or cut, solid or thin): 34
// parameters, the per-direction ones as pairs (index 0 direction 1, the host's
// forward direction; index 1 direction 2). The extrude data interface and the
// profile sketch are held from construction to destruction.
//
// A read gives every value its own zero preset, so a failed direction-2 read never
// takes direction 1's value. A write puts what the read reads (never the thin state
// or the start) and stops with false, before the modify call, at the first put the
// host refuses. The geometry comparison (modKvExtrudeGeometry.cpp) compares the
// profile sketches, then, inside both grants, the references, the multi-body
// settings and the item count.
#pragma once

#include "adapters/modKvFeature.h"
#include "adapters/modKvThinWall.h"
#include "host/ExtrudeData.h"

class modKvExtrude : public modKvFeature {
public:
    explicit modKvExtrude(modFeature* owningModel);
    ~modKvExtrude() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    // The direction values a criterion (this) sets that the other meets.
    void CountDirection1Matches(modKvExtrude* other, int* compared, int* matched);
    void CountDirection2Matches(modKvExtrude* other, int* compared, int* matched);

    modParam<bool> GetSecondDirection() const { return secondDirection; }
    void SetSecondDirection(modParam<bool> p) { secondDirection = p; }
    modParam<bool> GetParam2() const { return param2; }
    void SetParam2(modParam<bool> p) { param2 = p; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    modParam<bool> GetThin() const { return thin; }
    void SetThin(modParam<bool> p) { thin = p; }
    void SetParam6(modParam<bool> p) { param6 = p; }
    modParam<bool> GetDirectionOption(bool direction1) const { return directionOption[Side(direction1)]; }
    void SetDirectionOption(bool direction1, modParam<bool> p) { directionOption[Side(direction1)] = p; }
    modParam<bool> GetDraftFlag(bool direction1) const { return draftFlag[Side(direction1)]; }
    void SetDraftFlag(bool direction1, modParam<bool> p) { draftFlag[Side(direction1)] = p; }
    modParam<bool> GetParam14() const { return param14; }
    void SetParam14(modParam<bool> p) { param14 = p; }
    modParam<bool> GetEndOptionA1() const { return endOptionA[0]; }
    modParam<bool> GetEndOptionA2() const { return endOptionA[1]; }
    void SetEndOptionA1(modParam<bool> p) { endOptionA[0] = p; }
    void SetEndOptionA2(modParam<bool> p) { endOptionA[1] = p; }
    modParam<bool> GetEndOptionB1() const { return endOptionB[0]; }
    modParam<bool> GetEndOptionB2() const { return endOptionB[1]; }
    void SetEndOptionB1(modParam<bool> p) { endOptionB[0] = p; }
    void SetEndOptionB2(modParam<bool> p) { endOptionB[1] = p; }
    modParam<int> GetEndCondition(bool direction1) const { return endCondition[Side(direction1)]; }
    void SetEndCondition(bool direction1, modParam<int> p) { endCondition[Side(direction1)] = p; }
    modParam<double> GetDepth(bool direction1) const { return depth[Side(direction1)]; }
    void SetDepth(bool direction1, modParam<double> p) { depth[Side(direction1)] = p; }
    modParam<double> GetDraftAngle(bool direction1) const { return draftAngle[Side(direction1)]; }
    void SetDraftAngle(bool direction1, modParam<double> p) { draftAngle[Side(direction1)] = p; }
    modParam<int> GetThinType() const { return thinType; }
    void SetThinType(modParam<int> p) { thinType = p; }
    modParam<double> GetThinThickness(bool direction1) const { return thinThickness[Side(direction1)]; }
    void SetThinThickness(bool direction1, modParam<double> p) { thinThickness[Side(direction1)] = p; }
    modParam<long> GetStartCondition() const { return startCondition; }
    void SetStartCondition(modParam<long> p) { startCondition = p; }
    modParam<double> GetStartOffset() const { return startOffset; }
    void SetStartOffset(modParam<double> p) { startOffset = p; }
    // The profile sketch answers its further query with an object.
    modParam<bool> GetParam34() const { return param34; }
    void SetParam34(modParam<bool> p) { param34 = p; }
    // Borrowed; null without a profile sketch.
    ISketch* GetProfileSketch() const { return profileSketch.value; }

    // The solid bodies of a part document (0 without one).
    static int SolidBodyCount(IKvModelDoc* document);

    static const EnumTextTable* ThinTypeTextTable();
    static const EnumTextTable* TwoStateTextTable();
    static const EnumTextTable* StartConditionTextTable();
    static const EnumTextTable* EndReferenceTextTable();
    static const EnumTextTable* SelectionTypeTextTable();

private:
    static int Side(bool direction1) { return direction1 ? 0 : 1; }
    modKvThinWall<IKvExtrudeData, LONG, int> ThinWall();
    void CompareDirection(int side, modKvExtrude* other, double* compared, double* matched, nrReportList* list);
    void CompareDirection1(modKvExtrude* other, double* compared, double* matched, nrReportList* list);
    void CompareDirection2(modKvExtrude* other, double* compared, double* matched, nrReportList* list);
    void CountDirectionMatches(int side, modKvExtrude* other, int* compared, int* matched);
    void CompareReferenceEntities(modKvExtrude* other, nrReportList* list, double* compared, double* matched);
    void CompareEndReference(modKvExtrude* other, nrReportList* list, bool direction1, double* compared,
                             double* matched);
    void CompareItemCount(modKvExtrude* other, nrReportList* list, double* compared, double* matched);
    void GetMultiBodySettings(bool* flag, long* count);

    IKvExtrudeData* data = nullptr;
    modParam<bool> secondDirection{false, 3};
    modParam<bool> param2{false, 3};
    modParam<bool> param3{false, 3};
    modParam<bool> param4{false, 3};
    modParam<bool> thin{false, 3};
    modParam<bool> param6{false, 3};
    modParam<bool> param7{false, 3};
    modParam<bool> param8{false, 3};
    modParam<bool> directionOption[2]{{false, 3}, {false, 3}};
    modParam<bool> draftFlag[2]{{false, 3}, {false, 3}};
    modParam<bool> param13{false, 3};
    modParam<bool> param14{false, 3};
    modParam<bool> endOptionA[2]{{false, 3}, {false, 3}};
    modParam<bool> endOptionB[2]{{false, 3}, {false, 3}};
    modParam<int> endCondition[2]{{0, 3}, {0, 3}};
    modParam<double> depth[2]{{0.0, 3}, {0.0, 3}};
    modParam<double> draftAngle[2]{{0.0, 3}, {0.0, 3}};
    modParam<int> thinType{0, 3};
    modParam<double> thinThickness[2]{{0.0, 3}, {0.0, 3}};
    modParam<double> param28{0.0, 3};
    modParam<double> param29{0.0, 3};
    modParam<long> startCondition{0, 3};
    modParam<double> startOffset{0.0, 3};
    modParam<bool> param32{false, 3};
    modParam<ISketch*> profileSketch{nullptr, 3};
    modParam<bool> param34{false, 3};
};
