#include "hostsim/HsFixture.h"

HsPartBuilder& HsPartBuilder::Feature(const std::wstring& name, const std::wstring& type, HsValues values) {
    last_ = lastTop_ = doc_.AddFeature(name, type);
    last_->Values() = std::move(values);
    return *this;
}

HsPartBuilder& HsPartBuilder::Sub(const std::wstring& name, const std::wstring& type, HsValues values) {
    if (!lastTop_) return Feature(name, type, std::move(values));
    last_ = lastTop_->AddSubFeature(name, type);
    last_->Values() = std::move(values);
    return *this;
}

HsPartBuilder& HsPartBuilder::Sketch(const std::wstring& name, const std::function<void(HsSketch&)>& fill) {
    Feature(name, L"ProfileFeature");
    HsSketch* sketch = last_->OwnSpecificObject(HsMakeOwned<HsSketch>(last_));
    if (fill) fill(*sketch);
    return *this;
}

HsPartBuilder& HsPartBuilder::SuppressedIn(const std::wstring& configuration) {
    if (last_) last_->SetSuppressedIn(configuration, true);
    return *this;
}

HsPartBuilder& HsPartBuilder::Status(LONG status) {
    if (last_) last_->SetStatus(status);
    return *this;
}

HsPartBuilder& HsPartBuilder::Config(const std::wstring& name) {
    doc_.AddConfig(name);
    return *this;
}

// A sub-assembly's components appear under its component as they are in its document.
static void Mirror(HsComponent* into, const HsComponent* from) {
    for (const auto& child : from->Children())
        Mirror(into->AddChild(child->Name(), child->Model(), child->Configuration()), child.get());
}

HsAssemblyBuilder& HsAssemblyBuilder::Component(const std::wstring& name, const std::wstring& modelPath,
                                                const std::wstring& configuration,
                                                const std::wstring& parent) {
    HsComponent* under = parent.empty() ? doc_.Root() : doc_.FindComponentByPath(parent);
    if (!under) return *this;
    HsDocument* model = doc_.App()->Load(modelPath);
    last_ = under->AddChild(name, model, configuration);
    if (model && model->Root()) Mirror(last_, model->Root());
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::Config(const std::wstring& name) {
    doc_.AddConfig(name);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::Mate(const std::wstring& name, const std::wstring& type,
                                           const std::vector<MateEnd>& ends) {
    HsFeature* group = nullptr;
    for (const auto& f : doc_.Features())
        if (f->TypeName() == L"MateGroup") group = f.get();
    if (!group) group = doc_.AddFeature(L"Mates", L"MateGroup");
    HsFeature* feature = group->AddSubFeature(name, type);
    HsMate* mate = feature->OwnSpecificObject(HsMakeOwned<HsMate>());
    for (const MateEnd& end : ends)
        mate->AddEntity(end.entity, doc_.FindComponentByPath(end.component), end.type);
    return *this;
}

HsAssemblyBuilder& HsAssemblyBuilder::SkippedIn(const std::wstring& configuration) {
    if (last_) last_->SetSkippedIn(configuration, true);
    return *this;
}

void HsFixture::RegisterPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build) {
    App().RegisterFile(path, kvDocPart, [build](HsDocument& doc) {
        HsPartBuilder builder(doc);
        if (build) build(builder);
    });
}

void HsFixture::RegisterAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build) {
    App().RegisterFile(path, kvDocAssembly, [build](HsDocument& doc) {
        HsAssemblyBuilder builder(doc);
        if (build) build(builder);
    });
}

HsDocument* HsFixture::OpenPart(const std::wstring& path, std::function<void(HsPartBuilder&)> build) {
    RegisterPart(path, std::move(build));
    return App().Open(path);
}

HsDocument* HsFixture::OpenAssembly(const std::wstring& path, std::function<void(HsAssemblyBuilder&)> build) {
    RegisterAssembly(path, std::move(build));
    return App().Open(path);
}
