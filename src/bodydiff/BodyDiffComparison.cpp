/*
 * Compares two face sets by building candidate pairs and passing them through a fixed series of
 * stages. MatchFacePairs sorts the faces into five surface classes, reads their surface records
 * and makes one pair for each box clash within a class; the pairs wait in the clash list for the
 * later passes. The statistics callback is asked throughout and can stop the clashing early. Pairs
 * and surface records live as long as the comparison object, which deletes them at its end.
 */
#include "bodydiff/BodyDiffComparison.h"

#include <algorithm>
#include <memory>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BDiffResult.h"
#include "bodydiff/FaceDiffTol.h"
#include "MIL/Common/KMIL/MILTolerance.h"

namespace {

// A face of set 1 or 2 with its record and (set 2) its widened box.
struct ClassedFace {
    MOD_FACE face;
    // Null for class 4, which has no surface record. The comparison object owns it and all pairs
    // of the face share it.
    BDiffSurfParams* record;
    // Left empty for set 1, whose boxes are taken when the clash loop reaches the face.
    MILBox box;
};

} // namespace

BodyDiffComparison::BodyDiffComparison(IFace** faces1, LONG count1, IFace** faces2, LONG count2) {
    for (LONG i = 0; faces1 && i < count1; ++i)
        m_faces1.append(faces1[i]);
    for (LONG i = 0; faces2 && i < count2; ++i)
        m_faces2.append(faces2[i]);
}

// A pair must stand in only one of the two pair lists, or it would be deleted twice. Surface
// records are deleted from their own list because several pairs can point to the same one, so a
// pair must not delete its records.
BodyDiffComparison::~BodyDiffComparison() {
    for (FaceDiff* pair : m_facePairs)
        delete pair;
    // Pairs a stopped or failed pass left waiting go too.
    for (FaceDiff* pair : m_clashPairs)
        delete pair;
    for (BDiffSurfParams* record : m_surfaceRecords)
        delete record;
}

// The tolerant flag is read for each pair, so it should not change during a run.
FaceDiff* BodyDiffComparison::CreateFaceDiff(const MOD_FACE& face1, const MOD_FACE& face2) {
    if (GetBDiffOptions().GetTolerantFlag()) return new FaceDiffTol(face1, face2);
    return new FaceDiff(face1, face2);
}

// Leaves out untouched for a class above 3 and still answers true, so the caller has to set out to
// null first and test the pointer, not the answer.
bool BodyDiffComparison::MakeSurfParams(const MOD_FACE& face, int kindClass, BDiffSurfParams*& out,
                                        bool simplified) {
    if (kindClass > 3) return true;
    out = BDiffReadSurfParams(face, kindClass, simplified);
    return true;
}

// Only a surface of kind 4 is asked for its face's own kind. If that is 0, the face joins class 0
// and can pair with faces whose surface is 0 directly; simplified then tells the reader which form
// to use. It is true even when the face's kind is 4 again.
int BodyDiffComparison::KindClass(const MOD_FACE& face, bool& simplified) {
    simplified = false;
    const int kind = face.surface().kind();
    if (kind != 4) return kind;
    simplified = true;
    return face.kind();
}

bool BodyDiffComparison::RunStages() {
    MatchFacePairs();
    FilterByGeometry();
    ClassifyInteractions();
    bool result = DecideStatuses();
    if (GetBDiffOptions().GetEdgePairingFlag()) result = PairEdges();
    DropUnresolved();
    return result;
}

int BodyDiffComparison::MatchFacePairs() {
    const int len1 = m_faces1.count(), len2 = m_faces2.count();
    std::vector<ClassedFace> set1[5], set2[5];

    if (!CallStatisticsCallback(NUM_BOX_CLASHING_STAGE1_CALLBACKS, len1)) return 0;
    for (int i = 0; i < len1; ++i) {
        if (!CallStatisticsCallback(BOX_CLASHING_STAGE1_CALLBACK, i)) return 0;
        const MOD_FACE face(static_cast<IFace*>(m_faces1[i]));
        bool simplified = false;
        const int c = KindClass(face, simplified);
        // Skipped faces get no pair; the check also guards the index into the five-element arrays.
        if (c < 0 || c > 4) continue;
        BDiffSurfParams* record = nullptr;
        MakeSurfParams(face, c, record, simplified);
        if (record) m_surfaceRecords.push_back(record);
        set1[c].push_back({face, record, MILBox()});
    }
    if (!CallStatisticsCallback(BOX_CLASHING_STAGE1_OVER, 0)) return 0;

    if (!CallStatisticsCallback(NUM_BOX_CLASHING_STAGE2_CALLBACKS, len2)) return 0;
    const double t = GetBDiffOptions().GetTolerance();
    for (int j = 0; j < len2; ++j) {
        if (!CallStatisticsCallback(BOX_CLASHING_STAGE2_CALLBACK, j)) return 0;
        const MOD_FACE face(static_cast<IFace*>(m_faces2[j]));
        MILBox box = face.box();
        box.Enlarge(t);
        bool simplified = false;
        const int c = KindClass(face, simplified);
        if (c < 0 || c > 4) continue;
        BDiffSurfParams* record = nullptr;
        MakeSurfParams(face, c, record, simplified);
        if (record) m_surfaceRecords.push_back(record);
        set2[c].push_back({face, record, box});
    }
    if (!CallStatisticsCallback(BOX_CLASHING_STAGE2_OVER, 0)) return 0;

    // Counts set-1 faces across all classes, from 1, while the two earlier stages count from 0.
    // Skipped faces are not counted, so it can end below the announced len1.
    int counter = 0;
    if (!CallStatisticsCallback(NUM_BOX_CLASHING_STAGE3_CALLBACKS, len1)) return 0;
    for (int c = 0; c < 5; ++c) {
        // Set 2 of the class sorted by the low x of its boxes: only a run of it can
        // clash with a box, and the run's clashes are taken in set-2 order again.
        const std::vector<ClassedFace>& two = set2[c];
        // Holds indices into the class list, so sorting leaves the faces themselves in set-2
        // order.
        std::vector<int> byLow(two.size());
        double widest = 0.0;
        for (size_t j = 0; j < two.size(); ++j) {
            byLow[j] = static_cast<int>(j);
            if (!two[j].box.IsEmpty()) widest = std::max(widest, two[j].box.XRange().Length());
        }
        auto lowOf = [&two](int j) {
            // An empty box has no low x, so 0.0 stands in as its sorting key.
            const MILBox& b = two[size_t(j)].box;
            return b.IsEmpty() ? 0.0 : b.XRange().Low();
        };
        std::stable_sort(byLow.begin(), byLow.end(), [&](int a, int b) { return lowOf(a) < lowOf(b); });
        for (const ClassedFace& f1 : set1[c]) {
            if (!CallStatisticsCallback(BOX_CLASHING_STAGE3_CALLBACK, ++counter))
                return static_cast<int>(m_clashPairs.size());
            const MILBox b1 = f1.face.box();
            MILBox w1 = b1;
            w1.Enlarge(t);
            std::vector<int> clashing;
            // Without a usable x range on either side the run cannot be bounded, so every face of
            // the class is tested.
            if (w1.IsEmpty() || widest <= 0.0) {
                for (size_t j = 0; j < two.size(); ++j)
                    if (BoxesClash(w1, two[j].box)) clashing.push_back(static_cast<int>(j));
            } else {
                // Interval tests allow a little slack: the run is taken that much wider.
                const double slack = 2 * MILIntervalTolerance;
                // A box starting more than the widest length before w1 must end before it. With w1
                // from 10 to 12 and a widest box of 5, only low values from 5 to 12, give or take
                // the slack, need the full test.
                const double from = w1.XRange().Low() - widest - slack;
                const double to = w1.XRange().High() + slack;
                auto it = std::lower_bound(byLow.begin(), byLow.end(), from,
                                           [&](int j, double x) { return lowOf(j) < x; });
                for (; it != byLow.end() && lowOf(*it) <= to; ++it)
                    if (BoxesClash(w1, two[size_t(*it)].box)) clashing.push_back(*it);
                // Restores set-2 order, which the order of the pairs depends on: a run found as 7,
                // 2, 5 becomes 2, 5, 7.
                std::sort(clashing.begin(), clashing.end());
            }
            for (int j : clashing) {
                const ClassedFace& f2 = two[size_t(j)];
                FaceDiff* pair = CreateFaceDiff(f1.face, f2.face);
                m_clashPairs.push_back(pair);
                pair->SetSurfaceKind(static_cast<unsigned>(c));
                // Box 1 is stored as the face gives it, box 2 already widened by the tolerance.
                pair->SetBox1(b1);
                pair->SetBox2(f2.box);
                if (c < 4) {
                    pair->SetSurfParams1(f1.record);
                    pair->SetSurfParams2(f2.record);
                }
            }
        }
    }
    if (!CallStatisticsCallback(BOX_CLASHING_STAGE3_OVER, 0)) return static_cast<int>(m_clashPairs.size());
    const int made = static_cast<int>(m_clashPairs.size());
    // Only reports the number of pairs; its answer cannot stop anything any more.
    CallStatisticsCallback(NUM_BOX_CLASHING_FACE_PAIRS, made);
    return made;
}
