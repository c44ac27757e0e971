// Splitting a body by a tool cylinder of the layer's modeller.
#include "MIL/KV/MDL/MDLBody.h"

#include <cmath>

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/KV/modeler/MIL_MODELER.h"

MILResult<bool> MDLBody::SplitByTool(const MILPosition& point, const MILVector& direction,
                                     MDLEntityList& inside, MDLEntityList& outside) const {
    const MILResult<bool> none(false, MIL_RESULT_OK);
    // The point is merged into the box so that the diagonal l bounds the distance from point to
    // the body's far corners, even when point lies outside the body.
    const MILBox box = MILUniteBoxes(GetBox().GetValue(), MILBox(point));
    const MILPosition low = box.Low(), high = box.High();
    const double l =
        std::sqrt((high.X() - low.X()) * (high.X() - low.X()) + (high.Y() - low.Y()) * (high.Y() - low.Y()) +
                  (high.Z() - low.Z()) * (high.Z() - low.Z()));
    const MIL_MODELER& modeler = MIL_MODELER::Global();
    if (!modeler.IsValid()) return none;
    // With both sizes above l, the cylinder reaches past the body on its side of the plane: a
    // merged box of 3 by 4 by 12 gives l = 13 and sizes of 14.3.
    const MOD_BODY tool = modeler.CreateCylinderBody(point, direction, 1.1 * l, 1.1 * l);
    if (tool.is_null()) return none;
    // Taken before the subtraction receives the tool, so the later intersection has a tool body of
    // its own.
    const MILBody toolCopy = MILBody(tool.host_body()).Copy();
    const MILBody copyA = MILHandleOf<MILBody>(Copy());
    const MILBody copyB = MILHandleOf<MILBody>(Copy());
    copyA.Subtract(MILBody(tool.host_body()), outside);
    if (!copyA.IsValid()) return none;
    copyB.Intersect(toolCopy, inside);
    if (!copyB.IsValid()) return none;
    return MILResult<bool>(true, MIL_RESULT_OK);
}
