/*
 * Reads, writes, copies and compares the values of a simple hole through the host's data
 * interface, and finds the profile sketch, arc and centre point behind it. The constructor reads
 * once when the data can be fetched; later writes use the same pointer, plus the note that the
 * last read left about the second interface. Parameter comparison works on the values held in the
 * two adapters. Geometry comparison goes back to the host features instead, walking from feature
 * to sketch to first arc, and carries centre and normal into model space before judging them.
 */
#include "adapters/modKvHole.h"

#include <cmath>
#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "addin/EntityCompareHelpers.h"
#include "addin/nrqoxApp.h"
#include "com/ComPtr.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// Null when the add-in or its host application is absent, so callers must test the result.
// CompareGeometry takes over the returned reference with Attach.
IKvMathUtility* HostMathUtility() {
    nrqoxApp* app = GetAddinApp();
    IKvApp* host = app ? app->GetHostApp() : nullptr;
    IKvMathUtility* utility = nullptr;
    if (host) host->GetMathUtility(&utility);
    return utility;
}

// The hole's profile normal carried into model space, or null.
IKvMathVector* ModelNormal(IFeature* feature, IKvMathUtility* utility) {
    // The zeros stay when the profile sketch holds no arc. Without a sketch the function returns
    // null further down.
    double normal[3] = {0.0, 0.0, 0.0};
    ComPtr<IKvSketchArc> arc = ComPtr<IKvSketchArc>::Attach(GetHoleProfileArc(feature));
    if (arc) arc->GetNormal(normal);
    ComPtr<IKvMathVector> vector;
    utility->CreateVector(normal, vector.ReleaseAndGetAddressOf());
    ComPtr<ISketch> sketch = ComPtr<ISketch>::Attach(GetHoleProfileSketch(feature));
    if (!vector || !sketch) return nullptr;
    ComPtr<IDispatch> moved = ComPtr<IDispatch>::Attach(
        TransformFromSketch(sketch.Get(), static_cast<IKvMathVector*>(vector.Get()), utility));
    // Detach gives the reference to the caller, while the dispatch reference in moved is released
    // on return.
    return moved.As<IKvMathVector>().Detach();
}

} // namespace

modKvHole::modKvHole(modFeature* owningModel)
    : modKvFeature(owningModel), depth(0.0, 3), diameter(0.0, 3), draftAngle(0.0, 3), flag4(false, 3),
      draftFlag(false, 3), endCondition(0, 3), flag7(false, 3), flag8(false, 3) {
    // When the fetch fails nothing is read, and the parameters keep the zero and false values set
    // above.
    if (FetchData(IID_IKvSimpleHoleData, &data)) ReadDefinition();
}

// Diameter comes before depth here, although the members are declared the other way round. Both
// have the same type, so swapped arguments would compile unnoticed. Flags 7 and 8 are not covered
// and have their own setters.
void modKvHole::SetParameters(modParam<double> newDiameter, modParam<double> newDepth,
                              modParam<double> newDraftAngle, modParam<bool> newFlag4, modParam<bool> newDraftFlag,
                              modParam<int> newEndCondition) {
    depth = newDepth;
    diameter = newDiameter;
    draftAngle = newDraftAngle;
    flag4 = newFlag4;
    draftFlag = newDraftFlag;
    endCondition = newEndCondition;
}

bool modKvHole::ReadDefinition() {
    BeginRead();
    if (!data) {
        // Without data the six main values are cleared, so that results of an earlier read do not
        // linger. Only the values change here; flags 7 and 8 keep what they had.
        depth.value = diameter.value = draftAngle.value = 0.0;
        flag4.value = draftFlag.value = false;
        endCondition.value = 0;
        return false;
    }
    ValueRead(data->GetDepth(&depth.value));
    SizeRead(data->GetDiameter(&diameter.value));
    ValueRead(data->GetDraftAngle(&draftAngle.value));
    flag4.value = ReadFlag(data, &IKvSimpleHoleData::GetFlag4);
    draftFlag.value = ReadFlag(data, &IKvSimpleHoleData::GetDraftFlag);
    // Must be read before flags 7 and 8, because the fresh value decides how those two are read.
    endCondition.value = ReadValue(data, &IKvSimpleHoleData::GetEndCondition, endCondition.value);
    // Flags 7 and 8 go back only with end condition 5.
    const bool throughEnd = endCondition.value == 5;
    flag7.value = ReadFlag(data, &IKvSimpleHoleData::GetFlag7, throughEnd);
    // Flag 8 only where the host has the second interface; a host without it keeps none.
    IKvSimpleHoleData2* second = nullptr;
    data->QueryInterface(IID_IKvSimpleHoleData2, reinterpret_cast<void**>(&second));
    // Set anew by each read that has data. A read without data returns earlier and leaves the old
    // note standing.
    secondRead = second != nullptr;
    if (second) {
        flag8.value = ReadFlag(second, &IKvSimpleHoleData2::GetFlag8, throughEnd);
        second->Release();
    }
    return true;
}

bool modKvHole::WriteDefinition() {
    if (!data) return false;
    // The chain stops at the first refusal. Values put before it stay in the data object, but the
    // feature is not modified because ApplyDefinition is not reached.
    if (FAILED(data->PutDiameter(diameter.value)) || FAILED(data->PutDraftFlag(draftFlag.value ? 1 : 0)) ||
        FAILED(data->PutFlag4(flag4.value ? 1 : 0)) || FAILED(data->PutDraftAngle(draftAngle.value)) ||
        FAILED(data->PutEndCondition(endCondition.value)) || FAILED(data->PutDepth(depth.value)))
        return false;
    IKvSimpleHoleData2* second = nullptr;
    if (secondRead) data->QueryInterface(IID_IKvSimpleHoleData2, reinterpret_cast<void**>(&second));
    // A refused flag is recorded here instead of returning at once, so that the second interface
    // is still released below on every outcome.
    bool put = true;
    if (endCondition.value == 5) {
        put = SUCCEEDED(data->PutFlag7(flag7.value ? 1 : 0));
        if (put && second) put = SUCCEEDED(second->PutFlag8(flag8.value ? 1 : 0));
    }
    // The second interface is held until the apply has finished. A false put skips the apply
    // altogether.
    const bool applied = put && ApplyDefinition(data);
    if (second) second->Release();
    return applied;
}

// Condition 7 on a source parameter means that this hole keeps its own. Otherwise the whole
// parameter is taken over, condition included: a source depth of 0.02 with condition 7 changes
// nothing, with condition 3 it replaces the depth here. The end condition is not copied, and the
// host sees nothing until WriteDefinition.
void modKvHole::CopyParameters(modFeature* other) {
    modKvHole* source = AdapterOf<modKvHole>(other);
    if (!source) return;
    if (source->depth.condition != 7) depth = source->depth;
    if (source->diameter.condition != 7) diameter = source->diameter;
    if (source->draftAngle.condition != 7) draftAngle = source->draftAngle;
    if (source->flag4.condition != 7) flag4 = source->flag4;
    if (source->draftFlag.condition != 7) draftFlag = source->draftFlag;
    if (source->flag7.condition != 7) flag7 = source->flag7;
    if (source->flag8.condition != 7) flag8 = source->flag8;
}

// The score is matched over compared, so 3 matched out of 4 compared gives 0.75. A feature that is
// not a hole scores 0, and 1 is returned when nothing was compared.
double modKvHole::CompareParameters(modFeature* other, nrReportList* list) {
    modKvHole* candidate = AdapterOf<modKvHole>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    int tag1 = 1, tag3 = 3;
    const int endA = endCondition.value, endB = candidate->endCondition.value;
    // Depth counts only when both holes have end condition 0, or both have 5. For 0 against 5 the
    // depths are left out, and the difference shows through the end condition alone.
    if (endA == 0 && endB == 0)
        CompareDoubleParameter(57, depth, candidate->depth, list, &compared, &matched, -1, &tag1);
    if (endA == 5 && endB == 5) {
        CompareDoubleParameter(455, depth, candidate->depth, list, &compared, &matched, -1, &tag1);
        CompareBoolParameter(1301, flag7, candidate->flag7, list, &compared, &matched, -1, nullptr);
        CompareBoolParameter(1302, flag8, candidate->flag8, list, &compared, &matched, -1, nullptr);
    }
    CompareDoubleParameter(58, diameter, candidate->diameter, list, &compared, &matched, -1, &tag1);
    CompareBoolParameter(61, draftFlag, candidate->draftFlag, list, &compared, &matched, -1, nullptr);
    // Angle and flag 4 count only when both holes have draft. If just one has it, the draft flag
    // comparison above already carries the difference.
    if (draftFlag.value && candidate->draftFlag.value) {
        CompareDoubleParameter(59, draftAngle, candidate->draftAngle, list, &compared, &matched, -1, &tag3);
        CompareBoolParameter(60, flag4, candidate->flag4, list, &compared, &matched, -1, nullptr);
    }
    double endMatched = 0.0;
    const double before = compared;
    // The list is withheld here because the report entry is built below with readable texts
    // instead of the bare numbers. The separate endMatched makes a mismatch visible, and compared
    // against before tells whether the helper counted the parameter at all.
    CompareIntValueParameter(62, endCondition, candidate->endCondition, nullptr, &compared, &endMatched, -1,
                             nullptr);
    matched += endMatched;
    if (list && compared > before && endMatched < 1.0) {
        auto* entry = new nrTplCompareStringInfo(EndConditionText(endA), EndConditionText(endB));
        entry->label = GetMessageText(62);
        entry->SetTagValue(0);
        list->Add(entry);
    }
    return compared > 0 ? matched / compared : 1.0;
}

double modKvHole::CompareGeometry(modFeature* other, nrReportList* list) {
    if (!other) return 0.0;
    double compared = 0.0, matched = 0.0;
    ComPtr<IKvMathUtility> utility = ComPtr<IKvMathUtility>::Attach(HostMathUtility());
    ComPtr<ISketchPoint> p = ComPtr<ISketchPoint>::Attach(GetHoleCentrePoint(GetHostFeature()));
    ComPtr<ISketchPoint> q = ComPtr<ISketchPoint>::Attach(GetHoleCentrePoint(other->GetHostFeature()));
    // If either centre is missing, this step adds to neither total and the score rests on the
    // normal alone.
    if (p && q) {
        // Both centres in model space: two sketches place their coordinates differently.
        double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
        SketchPointToModel(p.Get(), utility.Get(), a);
        SketchPointToModel(q.Get(), utility.Get(), b);
        int tag = 10;
        ComparePositionParameter(63, modParam<nrposition>(nrposition(a), 3), modParam<nrposition>(nrposition(b), 3),
                                 list, &compared, &matched, -1, &tag);
    }
    // Zero is the value for no usable direction: its distance from 1 is 1, which fails the test
    // below.
    double d = 0.0;
    if (utility) {
        ComPtr<IKvMathVector> m1 = ComPtr<IKvMathVector>::Attach(ModelNormal(GetHostFeature(), utility.Get()));
        ComPtr<IKvMathVector> m2 = ComPtr<IKvMathVector>::Attach(ModelNormal(other->GetHostFeature(), utility.Get()));
        // A direction that cannot be carried into model space never matches.
        if (m1 && m2) m1->Dot(m2.Get(), &d);
    }
    // Counted even when no normal was found, so a missing direction lowers the score. It also
    // keeps the final division away from zero: with no centres and no normals the result is 0 / 1.
    compared += 1.0;
    // Two unit normals give 1 only when they point the same way. Opposite normals give -1, a
    // distance of 2, and do not match.
    if (std::fabs(d - 1.0) < CompareTolerance) {
        matched += 1.0;
    } else if (list) {
        auto* entry = new nrTplCompareInfo<CString>(modParam<CString>(L"-", 3), modParam<CString>(L"-", 3));
        entry->label = GetMessageText(65);
        entry->label2 = GetMessageText(66);
        list->Add(entry);
    }
    return matched / compared;
}

ISketch* GetHoleProfileSketch(IFeature* feature) {
    if (!feature) return nullptr;
    LONG count = 0;
    feature->GetSubFeatureCount(&count);
    if (count <= 0) return nullptr;
    // Filled with nulls, so slots that the host leaves unset can be recognised and skipped.
    std::vector<IFeature*> subs(size_t(count), nullptr);
    LONG filled = 0;
    feature->GetSubFeatures(count, subs.data(), &filled);
    // Keeps both loops inside the vector should the host report more entries than were asked for.
    if (filled > count) filled = count;
    ISketch* sketch = nullptr;
    for (LONG i = 0; i < filled; ++i) {
        IFeature* sub = subs[size_t(i)];
        if (!sub) continue;
        BSTR type = nullptr;
        sub->GetTypeName(&type);
        const bool profile = type && CString(type) == L"ProfileFeature";
        SysFreeString(type);
        // If the specific object is no sketch, sketch stays null and the next profile sub-feature
        // gets its turn. Once one is found, later ones are passed over.
        if (profile && !sketch) {
            IDispatch* specific = nullptr;
            sub->GetSpecificObject(&specific);
            if (specific) {
                specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch));
                specific->Release();
            }
        }
    }
    // The sub-features are released here in one place, found or not. The sketch survives this
    // because QueryInterface gave it a reference of its own.
    for (LONG i = 0; i < filled; ++i)
        if (subs[size_t(i)]) subs[size_t(i)]->Release();
    return sketch;
}

IKvSketchArc* GetHoleProfileArc(IFeature* feature) {
    ComPtr<ISketch> sketch = ComPtr<ISketch>::Attach(GetHoleProfileSketch(feature));
    if (!sketch) return nullptr;
    ComPtr<IKvEnumSketchCurves> curves;
    sketch->EnumCurves(curves.ReleaseAndGetAddressOf());
    if (!curves) return nullptr;
    for (;;) {
        IKvSketchCurve* curve = nullptr;
        ULONG fetched = 0;
        // The enumerator answers with something other than S_OK once no curve is left, which ends
        // the loop with null.
        if (curves->Next(1, &curve, &fetched) != S_OK || fetched != 1 || !curve) return nullptr;
        IKvSketchArc* arc = nullptr;
        // Lines and other curves leave arc null and the search goes on. The curve's reference can
        // be dropped at once, since a found arc holds its own.
        curve->QueryInterface(IID_IKvSketchArc, reinterpret_cast<void**>(&arc));
        curve->Release();
        if (arc) return arc;
    }
}

ISketchPoint* GetHoleCentrePoint(IFeature* feature) {
    ComPtr<IKvSketchArc> arc = ComPtr<IKvSketchArc>::Attach(GetHoleProfileArc(feature));
    if (!arc) return nullptr;
    ISketchPoint* centre = nullptr;
    arc->GetCenterPoint(&centre);
    return centre;
}
