#include "model/ComponentPathWalk.h"

#include <vector>

#include "addin/nrqoxApp.h"
#include "model/FilePath.h"

namespace {

// The title of a document path: its file name without folder and extension.
CString TitleOfPath(BSTR path) {
    CString copy(path);
    SysFreeString(path);
    return FilePath(copy).GetFileTitle();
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
        manager->GetSelectedCount(&count);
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

} // namespace

// The active document with its extension and selection manager, released together,
// and the selection the walk found.
struct ComponentPathWalk::Host {
    IKvModelDoc* document = ActiveHostDocument();
    IKvModelDocExtension* extension = nullptr;
    IKvSelectionMgr* manager = nullptr;
    std::unique_ptr<SelectionSnapshot> before;

    Host() {
        if (!document) return;
        document->GetExtension(&extension);
        document->GetSelectionMgr(&manager);
        if (extension && manager) before = std::make_unique<SelectionSnapshot>(document, manager);
    }
    ~Host() {
        before.reset();
        if (manager) manager->Release();
        if (extension) extension->Release();
        if (document) document->Release();
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Selects a component by its selection name (appending) and answers the component
    // of the last selected object, with a reference; null when either step fails.
    IKvComponent* Select(const CString& name) const {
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
};

ComponentPathWalk::ComponentPathWalk(const CString& path) : host_(std::make_unique<Host>()), path_(path) {
    if (!Ready()) return;
    BSTR documentPath = nullptr;
    host_->document->GetPathName(&documentPath);
    const int first = path_.Find(L'/');
    end_ = first <= 0 ? path_.GetLength() : first;
    name_ = path_.Left(end_) + L"@" + TitleOfPath(documentPath);
}

ComponentPathWalk::~ComponentPathWalk() = default;

bool ComponentPathWalk::Ready() const {
    return host_->before != nullptr;
}

IKvComponent* ComponentPathWalk::Next() {
    if (done_ || !Ready()) return nullptr;
    IKvComponent* component = SelectName();
    if (!component) return nullptr;
    levels_ = path_.Left(end_);
    if (AtLastLevel()) {
        done_ = true;
        return component;
    }
    BSTR modelPath = nullptr;
    component->GetPathName(&modelPath);
    int next = path_.Find(L'/', end_ + 1);
    if (next < 0) next = path_.GetLength();
    name_ += L"/" + path_.Mid(end_ + 1, next - end_ - 1) + L"@" + TitleOfPath(modelPath);
    end_ = next;
    return component;
}

IKvComponent* ComponentPathWalk::SelectName() const {
    return Ready() ? host_->Select(name_) : nullptr;
}

void ComponentPathWalk::RestoreSelection() {
    if (host_->before) host_->before->Restore();
}
