/*
 * Walks two lists of part answers position by position and fails at the first where the later one
 * departs from the earlier, naming in the message what changed. A volume outside the tight
 * relative bound can still pass through ToldOfOneShape, if both shape lists reach that position.
 */
#include "SameAlong.h"

#include <cmath>
#include <sstream>

#include "ShapesAlike.h"

RandomOutcome SameAlong(HsDocument* fast, const std::vector<PartAnswers>& before,
                        const std::vector<PartAnswers>& after, const std::string& what,
                        const std::vector<TopoDS_Shape>& shapesBefore, const std::vector<TopoDS_Shape>& shapesAfter) {
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        const PartAnswers &a = after[i], &b = before[i];
        // For an earlier volume of 50000 the first test allows 5e-5; only beyond that are the
        // shapes measured.
        const bool sameVolume = std::fabs(a.volume - b.volume) <= 1e-9 * std::fabs(b.volume) ||
                                (i < shapesBefore.size() && i < shapesAfter.size() &&
                                 ToldOfOneShape(a.volume, shapesBefore[i], shapesAfter[i]));
        if (a.faces == b.faces && a.faceCounts == b.faceCounts && a.statuses == b.statuses && sameVolume) continue;
        std::ostringstream owned;
        // Names found in just one map aren't listed here, though they have already made the maps
        // unequal.
        for (const auto& [name, n] : b.faceCounts)
            if (a.faceCounts.count(name) && a.faceCounts.at(name) != n)
                owned << "; " << HsNarrow(name) << " faces " << a.faceCounts.at(name) << ", were " << n;
        for (const auto& [name, status] : b.statuses)
            if (a.statuses.count(name) && a.statuses.at(name) != status)
                owned << "; " << HsNarrow(name) << " status " << a.statuses.at(name) << ", was " << status;
        // Position 0 is the finished part; position 1 stands before Features()[0].
        const std::string where = i == 0 ? "at the end" : "before " + HsNarrow(fast->Features()[i - 1]->Name());
        return RandomOutcome::Failed(what, where + ": " + Differs("faces", a.faces, b.faces) +
                                               Differs(", volume", a.volume, b.volume) + owned.str());
    }
    return {};
}
