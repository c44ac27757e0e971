/*
 * Compares the host's shape with its reference by the counts of solids, shells and faces, then by
 * the faces owned, feature by feature. The first shape count that differs ends the comparison,
 * while differences in owned faces are gathered into one message.
 */
#include "PartCounts.h"

#include <sstream>
#include <utility>

#include "hostsim/HsText.h"
#include "hostsim/KernelSteps.h"
#include "support/PartMeasures.h"

RandomOutcome CompareCounts(HsDocument* fast, HsDocument* whole, const TopoDS_Shape& made,
                            const TopoDS_Shape& reference, const std::string& where, bool faces,
                            std::optional<PatchesHeldTwice>* walls) {
    // A value left from an earlier call would loosen the owned-face check below even where the
    // face counts agree.
    walls->reset();
    for (auto [type, name] :
         {std::pair{TopAbs_SOLID, "solids"}, {TopAbs_SHELL, "shells"}, {TopAbs_FACE, "faces"}}) {
        if (type == TopAbs_FACE && !faces) continue;
        const int a = made.IsNull() ? 0 : CountOf(made, type);
        int b = reference.IsNull() ? 0 : CountOf(reference, type);
        // With 15 faces made, 17 in the reference and 2 on doubled patches, b falls to 15 and the
        // faces pass.
        if (a != b && type == TopAbs_FACE && (*walls = HeldTwiceOnlyIn(reference, made))) b -= (*walls)->faces;
        if (a != b) return RandomOutcome::Failed(name, where + ": " + Differs(name, a, b));
    }
    if (!faces) return {};
    std::ostringstream owned;
    LONG ownedOver = 0; // the reference's owned faces past the host's, where walls are held
    for (const auto& f : whole->Features()) {
        const LONG a = FeatureFaceCount(fast, f->Name().c_str()), b = FeatureFaceCount(whole, f->Name().c_str());
        if (*walls && a < b)
            ownedOver += b - a;
        else if (a != b)
            owned << HsNarrow(f->Name()) << ": host " << a << ", kernel " << b << "; ";
    }
    // Without this total, a feature's missing faces would pass though the walls do not account for
    // them.
    if (*walls && ownedOver != (*walls)->faces)
        owned << "the kernel's own " << ownedOver << " past the host's, its walls' faces " << (*walls)->faces;
    if (!owned.str().empty()) return RandomOutcome::Failed("owned faces", where + ": " + owned.str());
    return {};
}
