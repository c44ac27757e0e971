// modKvShell: the adapter of a shell ("Shell"). A shell has one thickness, a flag,
// the faces it removes, and faces with a thickness of their own (one value per face,
// by index). Parameters in order: Thickness, Param2, FaceCount, Param4 (faces with
// their own thickness), Param5 (their thicknesses, owned entries), Faces and
// ThicknessFaces (filled by a geometry comparison), HasFaceThicknesses.
//
// Counts the host reports below 0 read as 0. A per-face thickness that cannot be
// read ends Param5 there, so every entry stays with its face; the write then writes
// no per-face value. A write stops with false, before the modify call, at the first
// put the host refuses; after the modify the feature's status must be 0.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/ShellData.h"
#include "model/NRFpArray.h"

class modKvShell : public modKvFeature {
public:
    explicit modKvShell(modFeature* owningModel);
    ~modKvShell() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    void CopyParameters(modFeature* other) override;

    modParam<double> GetThickness() const { return Thickness; }
    void SetThickness(modParam<double> p) { Thickness = p; }
    modParam<bool> GetParam2() const { return Param2; }
    void SetParam2(modParam<bool> p) { Param2 = p; }
    void SetParam3(modParam<long> p) { FaceCount = p; }
    modParam<long> GetParam4() const { return Param4; }
    void SetParam4(modParam<long> p) { Param4 = p; }
    // (-1.0, 3) outside the list.
    modParam<double> GetParam5At(int index) const;
    // Only within both Param4 and the list.
    void SetParam5At(int index, modParam<double> value);
    int GetParam5Count() const { return Param5.GetSize(); }
    modParam<int> GetHasFaceThicknesses() const { return HasFaceThicknesses; }
    void SetHasFaceThicknesses(modParam<int> p) { HasFaceThicknesses = p; }

    // Pairs of the two lists that meet the condition of the first's entry.
    static int CountMatchingPairs(const NRFpArray<modParam<double>*>& a, const NRFpArray<modParam<double>*>& b);
    // Entries of the list that value accepts (any result but 0).
    static int CountMatchingValues(const modParam<double>& value, const NRFpArray<modParam<double>*>& list);

private:
    void ReadFaces();
    void ReadThicknessFaces();
    void CompareFaceThicknesses(double* compared, double* matched, modKvShell* other, nrReportList* list);
    void ClearParam5();
    static void ReleaseFaces(NRFpArray<IFace*>& faces);
    // count faces of one list (the removed or the own-thickness faces) appended to faces.
    void FetchFaces(bool ownThickness, long count, NRFpArray<IFace*>& faces);

    IKvShellData* FeatureData = nullptr;
    modParam<double> Thickness;
    modParam<bool> Param2;
    modParam<long> FaceCount;
    modParam<long> Param4;
    NRFpArray<modParam<double>*> Param5;
    modParam<NRFpArray<IFace*>> Faces;
    modParam<NRFpArray<IFace*>> ThicknessFaces;
    modParam<int> HasFaceThicknesses;
};
