// Configurations of a simulated document: the configuration objects, their manager,
// and suppression and component states carried into a new configuration.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

// The document owns its configurations, so document_ is a plain back pointer. The parent name and
// texts start empty and are filled in by whoever adds the configuration.
HsConfiguration::HsConfiguration(HsDocument* document, std::wstring configName)
    : HsComObject("Configuration"), name(std::move(configName)), document_(document) {}

// Built from the current name at each call, so after a rename the audit reports the new name.
std::string HsConfiguration::AuditLabel() const {
    return HsNarrow(name);
}

HRESULT HsConfiguration::GetName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetName");
    return HsTextOut(name, out);
}

HRESULT HsConfiguration::GetComment(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetComment");
    return HsTextOut(comment, out);
}

HRESULT HsConfiguration::GetAlternateName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetAlternateName");
    return HsTextOut(alternateName, out);
}

HRESULT HsConfiguration::GetDescription(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetDescription");
    return HsTextOut(description, out);
}

HRESULT HsConfiguration::GetParentName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetParentName");
    return HsTextOut(parentName, out);
}

HRESULT HsConfiguration::GetRootComponent(IKvComponent** root) {
    HS_CHECK_OUT(root);
    HS_FAULT_OBJ("IKvConfiguration::GetRootComponent", root);
    // The root belongs to the document: every configuration of it answers the same component.
    return HsHandOut<IKvComponent>(document_->Root(), root);
}

// Counts direct children only, found afresh by comparing parent names; grandchildren are not
// included.
HRESULT HsConfiguration::GetChildCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvConfiguration::GetChildCount");
    *count = LONG(document_->ChildConfigs(name).size());
    return S_OK;
}

HRESULT HsConfiguration::GetChildren(LONG capacity, IKvConfiguration** children, LONG* filled) {
    HS_CHECK_OUT(children);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvConfiguration::GetChildren");
    LONG n = 0;
    for (HsConfiguration* child : document_->ChildConfigs(name)) {
        // A short array is no error: with three children and room for two, two are handed out and
        // filled is 2. A capacity of zero or less hands out none.
        if (n >= capacity) break;
        children[n++] = child->Hand<IKvConfiguration>();
    }
    *filled = n;
    return S_OK;
}

// The parent plays two parts: it is the base whose suppression and component states are copied,
// and its name is stored so that the new configuration is listed among its children. Without a
// parent the active configuration is the base.
HRESULT HsConfigurationManager::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG,
                                                 BSTR parent, BSTR description,
                                                 IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvConfigurationManager::AddConfiguration", configuration);
    const std::wstring parentName = HsText(parent);
    // FindConfig answers null for an empty name too, so the empty case is tested first: no parent
    // is allowed, an unknown one is not. The refusal is a null result with S_OK.
    if (!parentName.empty() && !doc_->FindConfig(parentName)) {
        *configuration = nullptr;
        return S_OK;
    }
    HsConfiguration* c = doc_->AddConfig(HsText(name), parentName);
    // Null when the name is empty or taken; then nothing is stored and the active configuration
    // stays.
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        c->description = HsText(description);
        c->parentName = parentName;
        doc_->Activate(c->name);
    }
    return HsHandOut<IKvConfiguration>(c, configuration);
}

HRESULT HsConfigurationManager::GetActiveConfiguration(IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvConfigurationManager::GetActiveConfiguration", configuration);
    return HsHandOut<IKvConfiguration>(doc_->ActiveConfig(), configuration);
}

HRESULT HsConfigurationManager::GetConfigurationByName(BSTR name, IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvConfigurationManager::GetConfigurationByName", configuration);
    return HsHandOut<IKvConfiguration>(doc_->FindConfig(HsText(name)), configuration);
}

HRESULT HsConfigurationManager::RenameConfiguration(BSTR name, BSTR newName, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvConfigurationManager::RenameConfiguration");
    *done = doc_->RenameConfig(HsText(name), HsText(newName)) ? 1 : 0;
    return S_OK;
}

// Only forwards; the document does the checks and the work, so both routes behave alike.
HRESULT HsDocExtension::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                                         IKvConfiguration** configuration) {
    return doc_->AddConfiguration(name, comment, alternateName, options, configuration);
}

HRESULT HsDocExtension::GetConfigurationManager(IKvConfigurationManager** manager) {
    return doc_->GetConfigurationManager(manager);
}

HRESULT HsDocument::GetActiveConfiguration(IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvModelDoc::GetActiveConfiguration", configuration);
    return HsHandOut<IKvConfiguration>(active_, configuration);
}

HRESULT HsDocument::GetActiveConfigurationName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvModelDoc::GetActiveConfigurationName");
    return HsTextOut(active_->name, name);
}

HRESULT HsDocument::GetConfigurationCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetConfigurationCount");
    *count = LONG(configs_.size());
    return S_OK;
}

HRESULT HsDocument::GetConfigurationNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvModelDoc::GetConfigurationNames");
    return HsNamesOut(
        configs_, [](const auto& c) -> const std::wstring& { return c->name; }, capacity, names, filled);
}

HRESULT HsDocument::HasConfiguration(BSTR name, VARIANT_BOOL* exists) {
    HS_CHECK_OUT(exists);
    HS_FAULT("IKvModelDoc::HasConfiguration");
    *exists = FindConfig(HsText(name)) ? 1 : 0;
    return S_OK;
}

// Tries the base itself, then _2, _3 and so on: with "Part" and "Part_2" present the answer is
// "Part_3". Case does not matter in the comparison. The name is not reserved, so a second call
// before adding it gives the same answer.
HRESULT HsDocument::GetUniqueConfigurationName(BSTR base, BSTR* unique) {
    HS_CHECK_OUT(unique);
    HS_FAULT("IKvModelDoc::GetUniqueConfigurationName");
    std::wstring stem = HsText(base);
    if (stem.empty()) stem = L"Configuration";
    std::wstring name = stem;
    for (int n = 2; FindConfig(name); ++n)
        name = stem + L"_" + std::to_wstring(n);
    return HsTextOut(name, unique);
}

// Here the base only supplies the states to copy. The parent name is left empty, so the new
// configuration does not appear among the base's children, unlike one added through the manager.
HRESULT HsDocument::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG, BSTR base,
                                     VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::AddConfiguration");
    HsConfiguration* c = AddConfig(HsText(name), HsText(base));
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        Activate(c->name);
    }
    *done = c ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::ShowConfiguration(BSTR name, LONG* result) {
    HS_CHECK_OUT(result);
    // Also 1 when the configuration was already the active one.
    HS_FAULT("IKvModelDoc::ShowConfiguration");
    *result = Activate(HsText(name)) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG,
                                     IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvModelDocEx::AddConfiguration", configuration);
    HsConfiguration* c = AddConfig(HsText(name));
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        Activate(c->name);
    }
    return HsHandOut<IKvConfiguration>(c, configuration);
}

HRESULT HsDocument::GetConfigurationManager(IKvConfigurationManager** manager) {
    HS_CHECK_OUT(manager);
    HS_FAULT_OBJ("IKvModelDocEx::GetConfigurationManager", manager);
    return HsHandOut<IKvConfigurationManager>(configManager_.get(), manager);
}

// Looks names up without regard to case in an index that is filled on demand. configIndexed_ tells
// how many entries of configs_ are already in it: after two additions to three indexed
// configurations, the next lookup adds entries 3 and 4. This relies on configs_ growing only at
// its end, and on RenameConfig correcting the index itself, since an entry once indexed is not
// visited again.
HsConfiguration* HsDocument::FindConfig(const std::wstring& name) const {
    if (name.empty()) return nullptr;
    for (; configIndexed_ < configs_.size(); ++configIndexed_)
        configIndex_.emplace(HsLower(configs_[configIndexed_]->name), configs_[configIndexed_].get());
    const auto found = configIndex_.find(HsLower(name));
    return found == configIndex_.end() ? nullptr : found->second;
}

std::vector<std::wstring> HsDocument::ConfigNames() const {
    std::vector<std::wstring> names;
    for (const auto& c : configs_)
        names.push_back(c->name);
    return names;
}

// Each feature's own state, whatever its parent's: a sub-feature suppressed on its own
// under a suppressed parent stays so once the parent is unsuppressed in the copy.
static void CopySuppression(HsFeature* f, const std::wstring& from, const std::wstring& to) {
    // Only suppressed states are written; nothing is cleared in the target, which is a newly added
    // configuration.
    if (f->IsSuppressedItselfIn(from)) f->SetSuppressedIn(to, true);
    for (const auto& s : f->SubFeatures())
        CopySuppression(s.get(), from, to);
}

// Adds a configuration that starts with the states of its base, or of the active one if no base is
// named. It neither activates the result nor sets its parent name; callers do that. Null means an
// empty or taken name or an unknown base, and all of this is checked before anything is changed.
HsConfiguration* HsDocument::AddConfig(const std::wstring& name, const std::wstring& base) {
    if (name.empty() || FindConfig(name)) return nullptr;
    HsConfiguration* from = base.empty() ? active_ : FindConfig(base);
    if (!from) return nullptr;
    // The vector holds owners, not the objects, so growing it leaves the from pointer valid. The
    // index picks up the new entry at the next FindConfig.
    configs_.push_back(HsMakeOwned<HsConfiguration>(this, name));
    HsConfiguration* made = configs_.back().get();
    for (const auto& f : features_)
        CopySuppression(f.get(), from->name, name);
    HsComponent::CopyStates(*this, from, made);
    return made;
}

std::vector<HsConfiguration*> HsDocument::ChildConfigs(const std::wstring& parent) const {
    std::vector<HsConfiguration*> children;
    // Without this, an empty parent would match each configuration that has none.
    if (parent.empty()) return children;
    for (const auto& c : configs_)
        if (HsSameText(c->parentName, parent)) children.push_back(c.get());
    return children;
}

static void MoveSuppression(HsFeature* f, const std::wstring& from, const std::wstring& to) {
    // Read, cleared, then set, in this order: if the two names address the same state, as when a
    // name is kept or only its case changes, clearing last would lose the suppression.
    const bool own = f->IsSuppressedItselfIn(from);
    f->SetSuppressedIn(from, false);
    if (own) f->SetSuppressedIn(to, true);
    for (const auto& s : f->SubFeatures())
        MoveSuppression(s.get(), from, to);
}

// Suppression states, parent links and the index all refer to a configuration by name, so each is
// moved along with it. The object stays the same, and pointers to it, active_ included, remain
// good.
bool HsDocument::RenameConfig(const std::wstring& name, const std::wstring& newName) {
    HsConfiguration* c = FindConfig(name);
    if (!c || newName.empty()) return false;
    HsConfiguration* other = FindConfig(newName);
    // Finding the configuration itself is allowed, so "default" can become "Default".
    if (other && other != c) return false;
    // A copy, because c->name is overwritten below while the old name is still needed.
    const std::wstring old = c->name;
    for (const auto& child : configs_)
        if (HsSameText(child->parentName, old)) child->parentName = newName;
    for (const auto& f : features_)
        MoveSuppression(f.get(), old, newName);
    // The lookups above have indexed every configuration, so the entry is there to erase and must
    // be replaced by hand. Erasing comes before adding: for a change of case both keys are equal,
    // and the reverse order would drop the new entry.
    configIndex_.erase(HsLower(old));
    c->name = newName;
    configIndex_[HsLower(newName)] = c;
    return true;
}

bool HsDocument::Activate(const std::wstring& configuration) {
    HsConfiguration* c = FindConfig(configuration);
    if (!c) return false;
    // Showing the active configuration again succeeds without an event or a rebuild.
    if (c == active_) return true;
    // Set before the event fires and the rebuild runs, so that both already see the new
    // configuration. Listeners are told before the rebuild.
    active_ = c;
    FireConfigChanged();
    Rebuild();
    return true;
}
