/*
 * Moves an extrusion's parameters between the host's data interface and this adapter's fields, and
 * scores how far another extrusion meets them. The constructor fetches the interface and reads at
 * once; CopyParameters changes the fields alone, so copied values reach the host through a later
 * WriteDefinition. Per-direction values share one index, 0 or 1, which kForward turns into the
 * host's direction argument. Several fields count only beside a certain code or flag, so a gate
 * changed in the read usually has to change in the write and the comparison too.
 */
#include "adapters/modKvExtrude.h"

#include "adapters/modKvAdapterOf.h"
#include "addin/EntityCompareHelpers.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// Indexed by side: side 0 passes 1 to the host and side 1 passes 0, the reverse of the index, so a
// side must not be passed to the host directly.
constexpr VARIANT_BOOL kForward[2] = {1, 0};

} // namespace

const EnumTextTable* modKvExtrude::ThinTypeTextTable() {
    return GetEnumTextTable(2);
}

const EnumTextTable* modKvExtrude::TwoStateTextTable() {
    return GetEnumTextTable(16);
}

const EnumTextTable* modKvExtrude::StartConditionTextTable() {
    return GetEnumTextTable(94);
}

const EnumTextTable* modKvExtrude::EndReferenceTextTable() {
    return GetEnumTextTable(30);
}

const EnumTextTable* modKvExtrude::SelectionTypeTextTable() {
    return GetEnumTextTable(51);
}

// When FetchData fails nothing is read, and the parameters keep their presets. The call names its
// class because virtual dispatch in a constructor could not reach a derived override anyway.
modKvExtrude::modKvExtrude(modFeature* owningModel) : modKvFeature(owningModel) {
    if (FetchData(IID_IKvExtrudeData, &data)) modKvExtrude::ReadDefinition();
}

// Gives back the one sketch reference the adapter holds; ReadDefinition releases the former sketch
// before it stores another, so there is never a second one to release.
modKvExtrude::~modKvExtrude() {
    if (profileSketch.value) profileSketch.value->Release();
}

// Returns false only without a data interface; a single failed get does not stop the read. The
// order matters in places: the second-direction flag must be known before counts() is asked, and
// the end conditions before the end options.
bool modKvExtrude::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // Reads of the numbered and per-direction flags; putBack as for ReadFlag.
    auto flag = [&](LONG which, bool putBack) {
        VARIANT_BOOL f = 0;
        const HRESULT hr = data->GetFlag(which, &f);
        if (putBack) ValueRead(hr);
        return f != 0;
    };
    auto directionFlag = [&](LONG which, int side, bool putBack) {
        VARIANT_BOOL f = 0;
        const HRESULT hr = data->GetDirectionFlag(which, kForward[side], &f);
        if (putBack) ValueRead(hr);
        return f != 0;
    };
    LONG start = 0;
    data->GetStartCondition(&start);
    startCondition.value = start;
    // The offset and param32 are read only for start code 3. For other codes this method leaves
    // their earlier values standing, which does no harm in CompareParameters because it looks at
    // them only when both starts are 3.
    if (start == 3) {
        double offset = 0.0;
        data->GetValue(kvExtrudeStartOffset, &offset);
        startOffset.value = offset;
        param32.value = flag(kvExtrudeParam32, false);
    }
    secondDirection.value = flag(kvExtrudeSecondDirection, true);
    param2.value = flag(kvExtrudeParam2, true);
    param3.value = flag(kvExtrudeParam3, false);
    param4.value = flag(kvExtrudeParam4, false);
    thin.value = flag(kvExtrudeThin, true);
    // param7 depends on param3 and thin, and param28 on param7. WriteDefinition nests its puts in
    // the same way, so a value that was not read here is not put there.
    if (param3.value && thin.value) {
        param7.value = flag(kvExtrudeParam7, true);
        if (param7.value) {
            double v = 0.0;
            ValueRead(data->GetValue(kvExtrudeParam28, &v));
            param28.value = v;
        }
    }
    param6.value = flag(kvExtrudeParam6, true);
    // The second direction's values go back only where there is one.
    auto counts = [&](int side) { return side == 0 || secondDirection.value; };
    // Both sides are read in any case, but side 1 reports its result only when a second direction
    // exists. With secondDirection false, a failing side 1 get leaves false in the field and is
    // not passed to ValueRead.
    for (int side = 0; side < 2; ++side)
        directionOption[side].value = directionFlag(kvExtrudeDirectionOption, side, counts(side));
    for (int side = 0; side < 2; ++side)
        draftFlag[side].value = directionFlag(kvExtrudeDraftFlag, side, counts(side));
    for (int side = 0; side < 2; ++side) {
        LONG code = 0;
        const HRESULT hr = data->GetEndCondition(kForward[side], &code);
        if (counts(side)) ValueRead(hr);
        endCondition[side].value = code;
    }
    // Only end code 5 has these options. Their results are reported without asking counts(),
    // because WriteDefinition puts the end options of side 1 whenever its code is 5, even if there
    // is no second direction.
    for (int side = 0; side < 2; ++side)
        if (endCondition[side].value == 5) {
            endOptionA[side].value = directionFlag(kvExtrudeEndOptionA, side, true);
            endOptionB[side].value = directionFlag(kvExtrudeEndOptionB, side, true);
        }
    for (int side = 0; side < 2; ++side) {
        double d = 0.0;
        const HRESULT hr = data->GetDepth(kForward[side], &d);
        if (counts(side)) SizeRead(hr);
        depth[side].value = d;
    }
    for (int side = 0; side < 2; ++side) {
        double a = 0.0;
        const HRESULT hr = data->GetDraftAngle(kForward[side], &a);
        if (counts(side)) ValueRead(hr);
        draftAngle[side].value = a;
    }
    // The write puts the thin type and first thickness back even on a solid extrusion,
    // so they count whether the extrusion is thin or not.
    thinType.condition = 3;
    ThinWall().Read(data, 0, ValueReadNote());
    param14.value = flag(kvExtrudeParam14, true);
    // Without a host feature the sketch already held stays in place and stays owned. Otherwise the
    // old reference is released first, since the assignment below overwrites the only pointer to
    // it.
    if (IFeature* feature = GetHostFeature()) {
        // A re-read takes the sketch afresh.
        if (profileSketch.value) profileSketch.value->Release();
        profileSketch.value = FindProfileSketch(feature);
        // Cleared first so that a re-read cannot keep an old true when the sketch is gone or does
        // not support the query interface.
        param34.value = false;
        if (ISketch* sketch = profileSketch.value) {
            IKvSketchQuery* query = nullptr;
            sketch->QueryInterface(IID_IKvSketchQuery, reinterpret_cast<void**>(&query));
            if (query) {
                IDispatch* object = nullptr;
                // Only the presence of the object matters: a call that succeeds but hands back
                // null still gives false. The object is released at once and not kept.
                param34.value = SUCCEEDED(query->GetQueryObject(&object)) && object;
                if (object) object->Release();
                query->Release();
            }
            LONG count = 0, closed = 0, open = 0;
            sketch->GetItemCounts(2, &count, &closed, &open);
            // param8 is asked for only when the sketch reports a count other than 0, and param29
            // only when param8 is set; otherwise both keep what they held.
            if (count != 0) {
                param8.value = flag(kvExtrudeParam8, false);
                if (param8.value) {
                    double v = 0.0;
                    data->GetValue(kvExtrudeParam29, &v);
                    param29.value = v;
                }
            }
        }
    }
    return true;
}

// The puts form one short-circuit chain, so their written order is the order the host sees, and
// the first failure skips all the rest, ApplyDefinition included.
bool modKvExtrude::WriteDefinition() {
    if (!data) return false;
    auto putDirection = [&](int side) {
        const VARIANT_BOOL f = kForward[side];
        return SUCCEEDED(data->PutEndCondition(f, endCondition[side].value)) &&
               SUCCEEDED(data->PutDepth(f, depth[side].value)) &&
               SUCCEEDED(data->PutDraftAngle(f, draftAngle[side].value)) &&
               SUCCEEDED(data->PutDirectionFlag(kvExtrudeDirectionOption, f, directionOption[side].value ? 1 : 0)) &&
               SUCCEEDED(data->PutDirectionFlag(kvExtrudeDraftFlag, f, draftFlag[side].value ? 1 : 0));
    };
    // Answers true without a put when the end code is not 5, so that the chain goes on.
    auto putEndOptions = [&](int side) {
        const VARIANT_BOOL f = kForward[side];
        return endCondition[side].value != 5 ||
               (SUCCEEDED(data->PutDirectionFlag(kvExtrudeEndOptionA, f, endOptionA[side].value ? 1 : 0)) &&
                SUCCEEDED(data->PutDirectionFlag(kvExtrudeEndOptionB, f, endOptionB[side].value ? 1 : 0)));
    };
    // The second-direction flag goes in before the values of side 1, and those are skipped when
    // the flag is false. param6 is not put here but in the callback handed to ThinWall().Put, so
    // its place among the thin-wall puts is decided by that helper.
    bool put = putDirection(0) && SUCCEEDED(data->PutFlag(kvExtrudeParam14, param14.value ? 1 : 0)) &&
               SUCCEEDED(data->PutFlag(kvExtrudeParam2, param2.value ? 1 : 0)) && putEndOptions(0) &&
               SUCCEEDED(data->PutFlag(kvExtrudeSecondDirection, secondDirection.value ? 1 : 0)) &&
               (!secondDirection.value || putDirection(1)) && putEndOptions(1) &&
               ThinWall().Put(data, [&] { return SUCCEEDED(data->PutFlag(kvExtrudeParam6, param6.value ? 1 : 0)); });
    if (put && thin.value && param3.value) {
        put = SUCCEEDED(data->PutFlag(kvExtrudeParam7, param7.value ? 1 : 0)) &&
              (!param7.value || SUCCEEDED(data->PutValue(kvExtrudeParam28, param28.value)));
    }
    return put && ApplyDefinition(data);
}

// Ties the host's four thin-wall calls to this adapter's own type and thickness fields, so that
// read and write go through one shared helper. The call table is static: it is built once and
// serves every extrude adapter.
modKvThinWall<IKvExtrudeData, LONG, int> modKvExtrude::ThinWall() {
    static const modKvThinWallCalls<IKvExtrudeData, LONG> calls = {
        &IKvExtrudeData::GetThinType, &IKvExtrudeData::PutThinType, &IKvExtrudeData::GetThinThickness,
        &IKvExtrudeData::PutThinThickness};
    return {calls, thinType, thinThickness[0], thinThickness[1]};
}

// Does nothing when the other feature has no extrude adapter. The start values, param8, param29
// and the sketch are not taken over; WriteDefinition does not put them either.
void modKvExtrude::CopyParameters(modFeature* other) {
    modKvExtrude* s = AdapterOf<modKvExtrude>(other);
    if (!s) return;
    CopyIfSet(secondDirection, s->secondDirection);
    CopyIfSet(param2, s->param2);
    CopyIfSet(param3, s->param3);
    CopyIfSet(param4, s->param4);
    CopyIfSet(thin, s->thin);
    CopyIfSet(param6, s->param6);
    for (int side = 0; side < 2; ++side) CopyIfSet(directionOption[side], s->directionOption[side]);
    for (int side = 0; side < 2; ++side) CopyIfSet(draftFlag[side], s->draftFlag[side]);
    for (int side = 0; side < 2; ++side) CopyIfSet(endCondition[side], s->endCondition[side]);
    for (int side = 0; side < 2; ++side) CopyIfSet(depth[side], s->depth[side]);
    for (int side = 0; side < 2; ++side) CopyIfSet(draftAngle[side], s->draftAngle[side]);
    CopyIfSet(thinType, s->thinType);
    for (int side = 0; side < 2; ++side) CopyIfSet(thinThickness[side], s->thinThickness[side]);
    CopyIfSet(param7, s->param7);
    CopyIfSet(param28, s->param28);
    for (int side = 0; side < 2; ++side) CopyIfSet(endOptionA[side], s->endOptionA[side]);
    for (int side = 0; side < 2; ++side) CopyIfSet(endOptionB[side], s->endOptionB[side]);
    // Must follow the copies of both the flags and the angles, or a copied flag would set the
    // draft again. A draft flag copied as true beside an angle of 0.0 ends up false, so no draft
    // of zero angle is left switched on. The test uses the resulting angle, whether or not it was
    // just copied.
    for (int side = 0; side < 2; ++side)
        if (draftAngle[side].value > -CompareTolerance && draftAngle[side].value < CompareTolerance)
            draftFlag[side].value = false;
    CopyIfSet(param14, s->param14);
}

// This adapter is the criterion and the other is measured against it. The result is a share: 9
// matches out of 12 compared give 0.75. A feature without an extrude adapter gives 0.0, while a
// criterion under which nothing was compared gives 1.0.
double modKvExtrude::CompareParameters(modFeature* other, nrReportList* list) {
    modKvExtrude* c = AdapterOf<modKvExtrude>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int length = 1;
    CompareLongEnumParameter(1162, startCondition, c->startCondition, list, &compared, &matched,
                             StartConditionTextTable(), -1);
    if (startCondition.value == c->startCondition.value && startCondition.value == 3) {
        CompareDoubleParameter(1164, startOffset, c->startOffset, list, &compared, &matched, -1, &length);
        CompareBoolEnumParameter(1163, param32, c->param32, list, &compared, &matched, TwoStateTextTable(), -1);
    }
    CompareBoolParameter(29, param2, c->param2, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(30, param3, c->param3, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(31, param4, c->param4, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(32, thin, c->thin, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(33, secondDirection, c->secondDirection, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(857, param14, c->param14, list, &compared, &matched, -1, nullptr);
    CompareBoolEnumParameter(788, param6, c->param6, list, &compared, &matched, TwoStateTextTable(), -1);
    // Thin details are compared only if both are thin. When just one is, the difference has
    // already been counted once through the thin flag and is not counted again for each thickness.
    if (thin.value && c->thin.value) {
        CompareIntParameter(207, thinType, c->thinType, list, &compared, &matched, ThinTypeTextTable(), -1);
        CompareDoubleParameter(35, thinThickness[0], c->thinThickness[0], list, &compared, &matched, -1, &length);
        CompareDoubleParameter(35, thinThickness[1], c->thinThickness[1], list, &compared, &matched, 37, &length);
        CompareBoolParameter(1156, param8, c->param8, list, &compared, &matched, -1, nullptr);
        if (param8.value && c->param8.value)
            CompareDoubleParameter(1157, param29, c->param29, list, &compared, &matched, -1, &length);
    }
    if (thin.value && c->thin.value && param3.value && c->param3.value) {
        CompareBoolParameter(205, param7, c->param7, list, &compared, &matched, -1, nullptr);
        if (param7.value && c->param7.value)
            CompareDoubleParameter(206, param28, c->param28, list, &compared, &matched, -1, &length);
    }
    // Condition 0 on secondDirection means that the criterion does not set it. With any other
    // condition each direction adds its own values to the tallies, and direction 2 only when both
    // features have one.
    if (secondDirection.condition != 0) {
        CompareDirection1(c, &compared, &matched, list);
        if (secondDirection.value && c->secondDirection.value) CompareDirection2(c, &compared, &matched, list);
    } else {
        // The criterion leaves the second direction open: either direction will do.
        compared += 1.0;
        // The open case weighs one point in all, however many values a direction holds, so a
        // direction is all or nothing. With 3 of 4 matched in direction 1 and 4 of 4 in direction
        // 2 the point is won; with 3 of 4 in both it is lost.
        double c1 = 0.0, m1 = 0.0;
        CompareDirection1(c, &c1, &m1, list);
        if (m1 == c1) {
            matched += 1.0;
        } else if (c->secondDirection.value) {
            double c2 = 0.0, m2 = 0.0;
            CompareDirection2(c, &c2, &m2, list);
            if (m2 == c2) matched += 1.0;
        }
    }
    return compared > 0 ? matched / compared : 1.0;
}

// Adds to the caller's tallies and does not reset them. The suffix is the message id that names
// the direction in the report, 22 for side 0 and 28 for side 1.
void modKvExtrude::CompareDirection(int side, modKvExtrude* c, double* compared, double* matched,
                                    nrReportList* list) {
    const int suffix = side == 0 ? 22 : 28;
    int length = 1, angular = 3;
    CompareBoolParameter(23, directionOption[side], c->directionOption[side], list, compared, matched, suffix,
                         nullptr);
    CompareBoolParameter(24, draftFlag[side], c->draftFlag[side], list, compared, matched, suffix, nullptr);
    const int end1 = endCondition[side].value, end2 = c->endCondition[side].value;
    // Depth counts only for the end codes that use it here: 0 on either side, 6 on side 0, and 5
    // further down under its own label. With codes 0 and 6 the depths are not compared at all; the
    // end condition carries the difference.
    if (end1 == 0 && end2 == 0)
        CompareDoubleParameter(25, depth[side], c->depth[side], list, compared, matched, suffix, &length);
    if (side == 0 && end1 == 6 && end2 == 6)
        CompareDoubleParameter(25, depth[side], c->depth[side], list, compared, matched, -1, &length);
    CompareDoubleParameter(26, draftAngle[side], c->draftAngle[side], list, compared, matched, suffix, &angular);
    // The end condition reports its texts itself.
    double endCompared = 0.0, endMatched = 0.0;
    // Counted into local tallies with no list, so that the code below can tell this one result
    // apart. An entry is added only if the condition was really compared and failed: 1.0 compared
    // with 0.0 matched reports, 0.0 compared does not.
    CompareIntValueParameter(27, endCondition[side], c->endCondition[side], nullptr, &endCompared, &endMatched, -1,
                             nullptr);
    *compared += endCompared;
    *matched += endMatched;
    if (list && endCompared > 0 && endMatched < 1.0) {
        auto* entry = new nrTplCompareStringInfo(EndConditionText(end1), EndConditionText(end2));
        entry->label = GetMessageText(27);
        entry->label2 = GetMessageText(suffix);
        list->Add(entry);
    }
    if (end1 == end2 && end1 == 5) {
        CompareBoolParameter(789, endOptionA[side], c->endOptionA[side], list, compared, matched, suffix, nullptr);
        CompareBoolParameter(463, endOptionB[side], c->endOptionB[side], list, compared, matched, suffix, nullptr);
        CompareDoubleParameter(455, depth[side], c->depth[side], list, compared, matched, suffix, &length);
    }
}

void modKvExtrude::CompareDirection1(modKvExtrude* other, double* compared, double* matched, nrReportList* list) {
    CompareDirection(0, other, compared, matched, list);
}

void modKvExtrude::CompareDirection2(modKvExtrude* other, double* compared, double* matched, nrReportList* list) {
    CompareDirection(1, other, compared, matched, list);
}

// Unlike CompareDirection, this tests all five values whatever the end condition is, and reports
// nothing. Both counts are set to zero first, so a null other gives 0 of 0.
void modKvExtrude::CountDirectionMatches(int side, modKvExtrude* other, int* compared, int* matched) {
    *compared = *matched = 0;
    if (!other) return;
    const int results[] = {TestConditionBool(directionOption[side], other->directionOption[side]),
                           TestConditionBool(draftFlag[side], other->draftFlag[side]),
                           TestConditionInt(endCondition[side], other->endCondition[side]),
                           TestConditionDouble(depth[side], other->depth[side]),
                           TestConditionDouble(draftAngle[side], other->draftAngle[side])};
    // A negative result is left out, zero counts as compared, and a positive one as compared and
    // matched. Results of 1, 0, -1, 1, -1 therefore give 3 compared and 2 matched.
    for (int r : results) {
        if (r >= 0) ++*compared;
        if (r > 0) ++*matched;
    }
}

void modKvExtrude::CountDirection1Matches(modKvExtrude* other, int* compared, int* matched) {
    CountDirectionMatches(0, other, compared, matched);
}

void modKvExtrude::CountDirection2Matches(modKvExtrude* other, int* compared, int* matched) {
    CountDirectionMatches(1, other, compared, matched);
}
