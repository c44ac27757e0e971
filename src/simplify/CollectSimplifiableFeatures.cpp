/*
 * Finds features by the volume they change. CollectSimplifiableFeatures measures the whole part,
 * then Measure walks its features, moves the tree around each chosen one and compares the volumes
 * on both sides. A small enough change goes to MakeRecord, which creates the model class for the
 * type and passes it to the matching record builder. TreePositionKeeper restores the tree when
 * Measure ends, so any new measuring belongs inside its scope.
 */
#include "simplify/CollectSimplifiableFeatures.h"

#include <cmath>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvExtrude.h"
#include "adapters/modKvRevolve.h"
#include "addin/CKvFeatureWalk.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/CKvToggleGuard.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "model/TextLookup.h"
#include "model/modChamfer.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modRevolve.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"
#include "simplify/CCustomFMS.h"
#include "simplify/SmallFeatureFilters.h"
#include "ui/sheet/ReportProgress.h"

namespace {

CString g_simplifyTypeList;

constexpr int kMassValues = 12;

// Status 0: the part's volume in *volume.
LONG MeasureVolume(IKvDocAux2* aux2, double* volume) {
    // Stays -1 until the host writes it, so a call that succeeds without giving a status does not
    // pass for a measurement.
    LONG status = -1;
    double values[kMassValues] = {};
    if (FAILED(aux2->GetMassProperties(0, &status, kMassValues, values))) return -1;
    if (status == 0) *volume = values[3];
    return status;
}

bool Position(IKvFeatureManager* aux1, LONG code, const CString& name) {
    BSTR text = SysAllocString(name);
    VARIANT_BOOL done = 0;
    const HRESULT hr = aux1->SetTreePosition(code, text, &done);
    SysFreeString(text);
    return SUCCEEDED(hr) && done;
}

bool Same(const CString& type, const wchar_t* name) {
    return type.CompareNoCase(name) == 0;
}

bool IsChosen(const CString& type, bool allTypes, const CString& selection) {
    // A substring search: the type Boss is found inside kvTnBoss. Parts of names match too, and
    // MakeRecord drops the types it has no branch for.
    if (allTypes) return !type.IsEmpty() && SimplifyTypeList.Find(type) >= 0;
    // One word in the selection can choose several types. With the selection "Boss,Chamfer" a Cut
    // passes through the Boss test and a Chamfer through the last line, while a Fillet is refused.
    if (selection.Find(L"Fillet") >= 0 && (Same(type, L"Fillet") || Same(type, L"VarFillet"))) return true;
    if (selection.Find(L"SketchHole") >= 0 && (Same(type, L"SketchHole") || Same(type, L"HoleWzd"))) return true;
    if (selection.Find(L"Boss") >= 0 && (Same(type, L"Boss") || Same(type, L"Cut"))) return true;
    if (selection.Find(L"Revolution") >= 0 &&
        (Same(type, L"Revolution") || Same(type, L"RevCut") || Same(type, L"RevolutionThin") ||
         Same(type, L"RevCutThin")))
        return true;
    return !type.IsEmpty() && selection.Find(type) >= 0 && Same(type, L"Chamfer");
}

// Whether an extrusion is thin decides which model class to create, but it is known only once a
// definition is read. A temporary model on the stack reads it here; the model MakeRecord then
// creates reads the definition again for itself.
bool ExtrudeIsThin(IFeature* feature, IKvModelDoc* document) {
    modExtrude probe(feature, document);
    probe.ReadDefinition();
    auto* adapter = AdapterOf<modKvExtrude>(&probe);
    return adapter && adapter->GetThin().value;
}

bool RevolveIsThin(IFeature* feature, IKvModelDoc* document) {
    modRevolve probe(feature, document);
    probe.ReadDefinition();
    auto* adapter = AdapterOf<modKvRevolve>(&probe);
    return adapter && adapter->GetParam4().value;
}

// The model and record of a measured feature by its type; nothing for other types.
void MakeRecord(IFeature* f, IKvModelDoc* document, const CString& type, const CString& caption, double d,
                double volume, nrAPSFeatureArray* records) {
    modFeature* model = nullptr;
    void (*build)(const CString&, double, double, modFeature*, nrAPSFeatureArray*) = nullptr;
    if (Same(type, L"Fillet")) {
        model = new modFillet(f, document), build = BuildFilletAPSFeature;
    } else if (Same(type, L"VarFillet")) {
        model = new modVariableFillet(f, document), build = BuildVariableFilletAPSFeature;
    } else if (Same(type, L"Chamfer")) {
        model = new modChamfer(f, document), build = BuildChamferAPSFeature;
    } else if (Same(type, L"SketchHole")) {
        model = new modHole(f, document), build = BuildHoleAPSFeature;
    } else if (Same(type, L"HoleWzd")) {
        model = new modWzdHole(f, document), build = BuildWizardHoleAPSFeature;
    } else if (Same(type, L"Boss") || Same(type, L"Cut")) {
        const bool thin = ExtrudeIsThin(f, document);
        if (Same(type, L"Boss"))
            model = thin ? static_cast<modFeature*>(new modBossThin(f, document)) : new modBossExtrude(f, document);
        else
            model = thin ? static_cast<modFeature*>(new modCutThin(f, document)) : new modCutExtrude(f, document);
        build = BuildExtrudeAPSFeature;
    } else if (Same(type, L"Revolution") || Same(type, L"RevolutionThin")) {
        model = RevolveIsThin(f, document) ? static_cast<modFeature*>(new modBossRevolveThin(f, document))
                                           : new modBossRevolve(f, document);
        build = BuildRevolveAPSFeature;
    } else if (Same(type, L"RevCut") || Same(type, L"RevCutThin")) {
        model = RevolveIsThin(f, document) ? static_cast<modFeature*>(new modCutRevolveThin(f, document))
                                           : new modCutRevolve(f, document);
        build = BuildRevolveAPSFeature;
    }
    // Reached with null for a type without a branch above; such a feature was measured but makes
    // no record.
    if (!model) return;
    model->ReadDefinition();
    build(caption, d, volume, model, records);
}

// Puts the tree back where it was found when the scope ends.
class TreePositionKeeper {
public:
    // Keeps a name only when the tree was found rolled back, so an empty m_before later stands for
    // a tree at its end.
    explicit TreePositionKeeper(IKvFeatureManager* aux1) : m_aux1(aux1) {
        BSTR name = nullptr;
        VARIANT_BOOL rolledBack = 0;
        if (SUCCEEDED(aux1->GetTreePosition(&name, &rolledBack)) && rolledBack) m_before = TakeHostText(name);
        else SysFreeString(name);
    }
    ~TreePositionKeeper() {
        // A walk that chose nothing never moved the tree and leaves it alone here.
        if (m_moved) Position(m_aux1, m_before.IsEmpty() ? kvTreeEnd : kvTreeBefore, m_before);
    }
    void Moved() { m_moved = true; }

private:
    IKvFeatureManager* m_aux1;
    CString m_before;
    bool m_moved = false;
};

// The measuring walk over the part's features; answers the number of records.
int Measure(IKvModelDoc* document, IKvFeatureManager* aux1, IKvDocAux2* aux2, double volume, double factor,
            bool allTypes, const CString& selection, nrAPSFeatureArray* records) {
    TreePositionKeeper keeper(aux1);
    int counted = 0, position = 1;
    double before = 0.0, after = 0.0;
    const CString caption = LoadResString(104);
    WalkFeatures(document, [&](IFeature* f) {
        ReportProgress(kProgressStep, -1);
        VARIANT_BOOL flag = 0;
        // Leaves before the count goes up, so a flagged feature standing between two chosen ones
        // does not force a new measurement.
        if (SUCCEEDED(f->GetFlag(&flag)) && flag == 1) return true;
        if (g_runCancelled) return false;
        counted += 1;
        const CString type = FeatureTypeName(f);
        BSTR nameText = nullptr;
        f->GetName(&nameText);
        const CString name = TakeHostText(nameText);
        if (!IsChosen(type, allTypes, selection) || g_runCancelled) return true;
        // While chosen features follow one another, position stays one ahead of counted and the
        // last volume can be reused. With features 1, 2 and 4 chosen: at 1 it becomes 2 and the
        // volume before is measured because counted is 1; at 2 it becomes 3 and the volume is
        // reused; at 4 it becomes 4, no longer ahead of counted, so the volume is measured afresh
        // and position is set to 5.
        position += 1;
        if (counted == 1 || position <= counted) {
            if (position == counted)
                position += 1;
            else if (position < counted)
                position = counted + 1;
            // Marked before the move, so the tree is put back whatever Position answers.
            keeper.Moved();
            Position(aux1, kvTreeBefore, name);
            MeasureVolume(aux2, &before);
        } else {
            before = after;
        }
        keeper.Moved();
        Position(aux1, kvTreeAfter, name);
        double measured = 0.0;
        if (MeasureVolume(aux2, &measured) != 0) return true;
        after = measured;
        // The sign is dropped, so added and removed material count alike. With a part volume of
        // 1000.0 and a factor of 0.01 the limit is 10.0: going from 1005.0 to 1000.0 changes 5.0
        // and passes, while a change of exactly 10.0 is refused. The negated comparison below also
        // refuses a change that is not a number.
        const double d = std::fabs(after - before);
        if (!(d + kSimplifyTolerance < volume * factor)) return true;
        // MakeRecord does not look at what ReadDefinition answers, so a feature that gives no
        // definition has to be dropped before it.
        if (!IsWalkableFeature(f)) return true;
        MakeRecord(f, document, type, caption, d, volume, records);
        return true;
    });
    return records ? records->GetSize() : 0;
}

} // namespace

// Gives other files read access only; the string behind it is changed by InitSimplifyTypeNames.
const CString& SimplifyTypeList = g_simplifyTypeList;

void InitSimplifyTypeNames() {
    g_simplifyTypeList =
        L"kvTnBoss,kvTnCut,kvTnSketchHole,kvTnChamfer,kvTnFillet,kvTnVarFillet,kvTnHoleWzd,kvTnRevolution,"
        L"RevolutionThin,kvTnRevCut,RevCutThin";
}

namespace {
// Fills the list during static initialisation. The string is defined earlier in the same file and
// so is constructed first; an initialiser in another file may run before this one and find the
// list empty.
struct SimplifyTypeNamesInit {
    SimplifyTypeNamesInit() { InitSimplifyTypeNames(); }
} g_simplifyTypeNamesInit;
} // namespace

int CollectSimplifiableFeatures(double factor, bool allTypes, const CString* selection, int,
                                nrAPSFeatureArray* records, int* error, nrqoxPartDoc* part) {
    int ignored = 0;
    if (!error) error = &ignored;
    *error = 0;
    nrqoxApp* app = GetAddinApp();
    CKvToggleGuard preference(app ? app->GetHostApp() : nullptr, 77, false);
    if (records) records->RemoveAll();
    part = SimplifyPartOrWorkPart(part);
    nrResourceGuard guard;
    ReportProgress(kProgressBeginQuiet, 0);
    if (!part) {
        *error = 25;
        return -1;
    }
    IKvModelDoc* document = part->GetModelDoc();
    CKvModelDocExPtr ext(document);
    // The records were emptied above, so this way out answers 0 with *error 0.
    if (!ext.Get()) return records ? records->GetSize() : 0;
    IKvFeatureManager* aux1 = nullptr;
    IKvDocAux2* aux2 = nullptr;
    ext.Get()->GetFeatureManager(&aux1);
    ext.Get()->GetDocAux2(&aux2);
    // Stays -1 unless the part's volume was measured with status 0. A failure other than status 2
    // leaves *error at 0, so callers have to look at the answer as well.
    int result = -1;
    double volume = 0.0;
    const LONG status = aux1 && aux2 ? MeasureVolume(aux2, &volume) : -1;
    if (status == 2) *error = 19;
    if (status == 0) {
        LONG count = 0;
        document->GetFeatureCount(&count);
        ReportProgress(kProgressSetTotal, count);
        result = Measure(document, aux1, aux2, volume, factor, allTypes, selection ? *selection : CString(),
                         records);
    }
    // Released only after Measure has returned: its tree keeper holds the feature manager without
    // a reference of its own and uses it in its destructor.
    if (aux1) aux1->Release();
    if (aux2) aux2->Release();
    return result;
}
