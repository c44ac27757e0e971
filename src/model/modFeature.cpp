#include "model/modFeature.h"

#include <vector>

#include "adapters/modKvFeature.h"
#include "addin/nrqoxApp.h"
#include "model/FilePath.h"
#include "model/TextLookup.h"

namespace {

CString TakeText(BSTR text) {
    CString copy(text);
    SysFreeString(text);
    return copy;
}

// The title of a document path: its file name without folder and extension.
CString TitleOfPath(BSTR path) {
    return FilePath(TakeText(path)).GetFileTitle();
}

IKvModelDoc* ActiveHostDocument() {
    nrqoxApp* app = GetAddinApp();
    IKvApp* host = app ? app->GetHostApp() : nullptr;
    IKvModelDoc* document = nullptr;
    if (host) host->GetActiveDoc(&document);
    return document;
}

// The selection of a document as it was when the snapshot was taken. A component
// lookup selects components in the user's document; Restore puts the user's
// selection back.
class SelectionSnapshot {
public:
    SelectionSnapshot(IKvModelDoc* document, IKvSelectionMgr* manager) : document_(document) {
        LONG count = 0;
        if (manager) manager->GetSelectedCount(&count);
        for (LONG i = 1; i <= count; ++i) {
            IDispatch* object = nullptr;
            manager->GetSelectedObject(i, &object);
            if (object) objects_.push_back(object);
        }
    }
    ~SelectionSnapshot() {
        for (IDispatch* object : objects_)
            object->Release();
    }
    SelectionSnapshot(const SelectionSnapshot&) = delete;
    SelectionSnapshot& operator=(const SelectionSnapshot&) = delete;

    void Restore() {
        document_->ClearSelection();
        for (IDispatch* object : objects_) {
            VARIANT_BOOL done = 0;
            document_->SelectEntity(object, 1, &done);
        }
    }

private:
    IKvModelDoc* document_;
    std::vector<IDispatch*> objects_;
};

// Selects a component by its selection name (appending) and answers the component of
// the last selected object, with a reference; null when either step fails.
IKvComponent* SelectComponent(IKvModelDocExtension* extension, IKvSelectionMgr* manager,
                              const CString& name) {
    BSTR text = SysAllocString(name.GetString());
    BSTR type = SysAllocString(L"COMPONENT");
    VARIANT_BOOL done = 0;
    extension->SelectByName(text, type, 0.0, 0.0, 0.0, 1, 0, 0, &done);
    SysFreeString(text);
    SysFreeString(type);
    if (!done) return nullptr;
    LONG count = 0;
    manager->GetSelectedCount(&count);
    IKvComponent* component = nullptr;
    if (count > 0) manager->GetSelectedComponent(count, &component);
    return component;
}

// The active document with its extension and selection manager, released together.
struct ActiveDocumentParts {
    IKvModelDoc* document = ActiveHostDocument();
    IKvModelDocExtension* extension = nullptr;
    IKvSelectionMgr* manager = nullptr;

    ActiveDocumentParts() {
        if (!document) return;
        document->GetExtension(&extension);
        document->GetSelectionMgr(&manager);
    }
    ~ActiveDocumentParts() {
        if (manager) manager->Release();
        if (extension) extension->Release();
        if (document) document->Release();
    }
    ActiveDocumentParts(const ActiveDocumentParts&) = delete;
    ActiveDocumentParts& operator=(const ActiveDocumentParts&) = delete;
};

} // namespace

modFeature::modFeature(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, nullptr, document) {}

modFeature::modFeature(IFeature* feature, modFeature* ownerModel, IKvModelDoc* doc)
    : colour(0xFFFFFFFFu, 3), hasOwnMaterial(false, 3), hostFeature(feature), document(doc),
      owner(ownerModel) {
    if (hostFeature) hostFeature->AddRef();
}

modFeature::~modFeature() {
    delete adapter;
    adapter = nullptr;
    if (hostFeature) hostFeature->Release();
    hostFeature = nullptr;
}

void modFeature::SetHostFeature(IFeature* feature) {
    if (feature) feature->AddRef();
    if (hostFeature) hostFeature->Release();
    hostFeature = feature;
}

bool modFeature::ReservedFlag() {
    return adapter ? adapter->ReservedFlag() : false;
}

void modFeature::ReservedAction() {}

bool modFeature::ReadDefinition() {
    return adapter ? adapter->ReadDefinition() : false;
}

bool modFeature::WriteDefinition() {
    return adapter ? adapter->WriteDefinition() : false;
}

double modFeature::CompareParameters(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareParameters(other, list) : 0.0;
}

double modFeature::CompareHoleType(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareHoleType(other, list) : 0.0;
}

double modFeature::CompareGeometry(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareGeometry(other, list) : 0.0;
}

double modFeature::CompareSuppression(modFeature* other, nrReportList* list) {
    if (!other) return 0.0;
    bool mine = false;
    bool theirs = false;
    IsSuppressed(&mine);
    other->IsSuppressed(&theirs);
    const double score = mine == theirs ? 1.0 : 0.0;
    if (list && score < 1.0 - CompareTolerance) {
        auto* entry =
            new nrTplCompareStringInfo(GetMessageText(mine ? 4 : 5), GetMessageText(theirs ? 4 : 5));
        entry->label = GetMessageText(6);
        list->Add(entry);
    }
    return score;
}

double modFeature::CompareAppearance(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareAppearance(other, list) : 0.0;
}

void modFeature::CopyParameters(modFeature* other) {
    if (adapter) adapter->CopyParameters(other);
}

double modFeature::QuickCompare(modFeature* other) {
    return adapter ? adapter->QuickCompare(other) : 0.0;
}

CString modFeature::GetName() {
    return name;
}

double modFeature::CompareName(modFeature* other) {
    if (!other) return 0.0;
    return GetName().CompareNoCase(other->GetName()) == 0 ? 1.0 : 0.0;
}

int modFeature::GetStatusCode() {
    return adapter ? adapter->GetStatusCode() : -1;
}

bool modFeature::ReservedTest(void*) {
    return false;
}

int modFeature::IsSuppressed(bool* suppressed) {
    if (adapter) return adapter->IsSuppressed(suppressed);
    if (suppressed) *suppressed = false;
    return E_FAIL;
}

bool modFeature::Suppress() {
    return adapter ? adapter->Suppress() : false;
}

bool modFeature::Unsuppress() {
    return adapter ? adapter->Unsuppress() : false;
}

bool modFeature::GetColor(double* rgb) {
    if (!rgb) return false;
    rgb[0] = (colour.value & 0xFF) / 255.0;
    rgb[1] = ((colour.value >> 8) & 0xFF) / 255.0;
    rgb[2] = ((colour.value >> 16) & 0xFF) / 255.0;
    return true;
}

void modFeature::QueryHostFlag() {
    if (!hostFeature) return;
    VARIANT_BOOL flag = 0;
    hostFeature->GetFlag(&flag);
}

CString modFeature::GetComponentSelectionName(const CString& componentPath) {
    ActiveDocumentParts active;
    if (!active.document) return CString();
    BSTR path = nullptr;
    active.document->GetPathName(&path);
    const CString title = TitleOfPath(path);

    int p = componentPath.Find(L'/');
    CString result = (p <= 0 ? componentPath : componentPath.Left(p)) + L"@" + title;
    if (!active.extension || !active.manager) return CString();

    SelectionSnapshot before(active.document, active.manager);
    if (p > 0) {
        while (p < componentPath.GetLength()) {
            IKvComponent* level = SelectComponent(active.extension, active.manager, result);
            if (!level) break;
            BSTR modelPath = nullptr;
            level->GetPathName(&modelPath);
            level->Release();
            const CString levelTitle = TitleOfPath(modelPath);
            int q = componentPath.Find(L'/', p + 1);
            if (q < 0) q = componentPath.GetLength();
            result += L"/" + componentPath.Mid(p + 1, q - p - 1) + L"@" + levelTitle;
            p = q;
        }
    }
    before.Restore();
    return result;
}

IKvComponent* modFeature::GetComponentByPath(const CString& componentPath) {
    ActiveDocumentParts active;
    if (!active.document || !active.manager) return nullptr;
    const CString selectionName = GetComponentSelectionName(componentPath);
    if (!active.extension) return nullptr;
    SelectionSnapshot before(active.document, active.manager);
    IKvComponent* component = SelectComponent(active.extension, active.manager, selectionName);
    before.Restore();
    return component;
}

IFeature* modFeature::GetFeatureInComponent(const CString& componentPath) {
    IKvComponent* component = GetComponentByPath(componentPath);
    if (!component) return nullptr;
    BSTR featureName = SysAllocString(name.GetString());
    IFeature* feature = nullptr;
    component->FindFeature(featureName, &feature);
    SysFreeString(featureName);
    component->Release();
    return feature;
}
