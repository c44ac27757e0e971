// Feature tree of a simulated document: features, tree position (rollback), rebuild.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

// The name plays no part when position is kvTreeEnd. For the other two positions it picks the
// feature that the rollback is measured from.
HRESULT HsFeatureManager::SetTreePosition(LONG position, BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    if (position != kvTreeEnd && position != kvTreeBefore && position != kvTreeAfter) return E_INVALIDARG;
    HS_FAULT("IKvFeatureManager::SetTreePosition");
    // The request is logged before it is tried, so a name that matches no feature still leaves an
    // entry.
    doc_->TreePositionLog().emplace_back(position, HsText(name));
    *done = doc_->SetRollback(position, HsText(name)) ? 1 : 0;
    return S_OK;
}

HRESULT HsFeatureManager::GetTreePosition(BSTR* name, VARIANT_BOOL* rolledBack) {
    HS_CHECK_OUT(name);
    HS_CHECK_OUT(rolledBack);
    HS_FAULT("IKvFeatureManager::GetTreePosition");
    // RolledBackFrom is null when nothing is rolled back. The caller then gets an empty string,
    // not a null one, and a flag of 0.
    HsFeature* from = doc_->RolledBackFrom();
    *name = SysAllocString(from ? from->Name().c_str() : L"");
    *rolledBack = from ? 1 : 0;
    return S_OK;
}

HRESULT HsDocExtension::GetFeatureCount(LONG* count) {
    return doc_->GetFeatureCount(count);
}

HRESULT HsDocExtension::GetFirstFeature(IFeature** feature) {
    return doc_->GetFirstFeature(feature);
}

HRESULT HsTreeItem::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvTreeItem::GetName");
    return HsTextOut(name_, name);
}

HRESULT HsTreeItem::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IKvTreeItem::GetFlag");
    *flag = rolledBack_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetFirstFeature(IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvModelDoc::GetFirstFeature", feature);
    HsFeature* first = FirstFeature();
    if (first) first->SetContext(nullptr); // the part's own walk
    return HsHandOut<IFeature>(first, feature);
}

HRESULT HsDocument::GetFeatureCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetFeatureCount");
    *count = LONG(features_.size());
    return S_OK;
}

HRESULT HsDocument::FindFeature(BSTR name, IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvModelDoc::FindFeature", feature);
    HsFeature* found = FindFeatureByName(HsText(name));
    // Clears the component context that an earlier hand-out, such as GetSelectedObject, may have
    // left on the shared feature object.
    if (found) found->SetContext(nullptr);
    return HsHandOut<IFeature>(found, feature);
}

// Only a feature whose specific object is a sketch has a transform to give. An unknown name or
// another kind of feature gives S_OK with found at 0, and values stays unwritten.
HRESULT HsDocument::GetFeatureTransform(BSTR name, LONG form, double* values, VARIANT_BOOL* found) {
    HS_CHECK_OUT(values);
    HS_CHECK_OUT(found);
    if (form != 13 && form != 16) return E_INVALIDARG;
    HS_FAULT("IKvModelDoc::GetFeatureTransform");
    HsFeature* f = FindFeatureByName(HsText(name));
    IDispatch* specific = nullptr;
    if (f && SUCCEEDED(f->GetSpecificObject(&specific)) && specific) {
        HsSketch* sketch = dynamic_cast<HsSketch*>(specific);
        // GetSpecificObject's reference is given back before the cast is tested, so both ways out
        // are covered.
        specific->Release();
        if (sketch) {
            sketch->Transform().ToData(values, form);
            *found = 1;
            return S_OK;
        }
    }
    *found = 0;
    return S_OK;
}

HRESULT HsDocument::GetTreeItemCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDocEx::GetTreeItemCount");
    *count = LONG(features_.size());
    return S_OK;
}

HRESULT HsDocument::GetTreeItem(LONG index, IKvTreeItem** item) {
    HS_CHECK_OUT(item);
    if (index < 0 || size_t(index) >= features_.size()) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModelDocEx::GetTreeItem", item);
    // Tree items count from the end of the tree. With 5 features, index 0 is features_[4] and
    // index 4 is features_[0]. The rolled-back flag is worked out now, when the item is made.
    const HsFeature* f = features_[features_.size() - 1 - size_t(index)].get();
    *item = HsMakeTransient<HsTreeItem>(f->Name(), IsRolledBack(f));
    return S_OK;
}

// Counts top-level features that are suppressed in the active configuration. Sub-features are not
// visited.
HRESULT HsDocument::GetSuppressedFeatureCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvPartDoc::GetSuppressedFeatureCount");
    *count = LONG(std::count_if(features_.begin(), features_.end(),
                                [&](const auto& f) { return f->IsSuppressedIn(ActiveConfigName()); }));
    return S_OK;
}

HsFeature* HsDocument::AddFeature(const std::wstring& name, const std::wstring& typeName) {
    features_.push_back(HsMakeOwned<HsFeature>(this, nullptr, name, typeName));
    HsFeature* f = features_.back().get();
    // The position must be set before AddToIndex, which sorts same-named features by it. It equals
    // the slot in features_, and NextTopLevel and GetTreeItem rely on that match.
    f->SetPosition(features_.size() - 1);
    AddToIndex(f);
    return f;
}

// Positions from the top level down to f.
static std::vector<size_t> TreePath(const HsFeature* f) {
    std::vector<size_t> path;
    // The walk goes upwards, so the path comes out reversed. Position 1 under a top-level feature
    // at 3 is collected as {1, 3} and turned into {3, 1}.
    for (; f; f = f->Parent())
        path.push_back(f->Position());
    std::reverse(path.begin(), path.end());
    return path;
}

// Same-named features stay in tree order (a feature before its sub-features), so
// the index answers what a walk of the tree would find first.
static void InsertInTreeOrder(std::vector<HsFeature*>& list, HsFeature* f) {
    const std::vector<size_t> path = TreePath(f);
    auto at = list.end();
    // Vectors compare element by element and a prefix sorts first, so {3} < {3, 1} < {4} and a
    // parent comes before its sub-features. Searching from the back means a feature that belongs
    // last is placed after one comparison.
    while (at != list.begin() && path < TreePath(*(at - 1)))
        --at;
    list.insert(at, f);
}

void HsDocument::AddToIndex(HsFeature* f) {
    // Unnamed features stay out of the index, in line with FindFeatureByName, which answers null
    // for an empty name.
    if (!f->Name().empty()) InsertInTreeOrder(featureIndex_[HsLower(f->Name())], f);
}

// Moves f from the old name's list to the new one's. Keys are lower-cased, so a change of case
// alone takes f out and puts it back under the same key. An empty name on either side skips that
// half.
void HsDocument::RenameInIndex(HsFeature* f, const std::wstring& from, const std::wstring& to) {
    auto it = featureIndex_.find(HsLower(from));
    if (it != featureIndex_.end()) {
        auto& list = it->second;
        // Removes by pointer, so other features with the same name keep their entries and their
        // order.
        list.erase(std::remove(list.begin(), list.end(), f), list.end());
        if (list.empty()) featureIndex_.erase(it);
    }
    if (!to.empty()) InsertInTreeOrder(featureIndex_[HsLower(to)], f);
}

HsFeature* HsDocument::FindFeatureByName(const std::wstring& name) const {
    if (name.empty()) return nullptr;
    auto it = featureIndex_.find(HsLower(name));
    // The list is kept in tree order, so its front is the first match in the tree, whether that is
    // a top-level feature or a sub-feature.
    return it == featureIndex_.end() || it->second.empty() ? nullptr : it->second.front();
}

HsFeature* HsDocument::NextTopLevel(const HsFeature* f) const {
    // A sub-feature has no top-level successor, and neither has the last feature. Both give null.
    if (f->Parent()) return nullptr;
    const size_t next = f->Position() + 1;
    return next < features_.size() ? features_[next].get() : nullptr;
}

static const HsFeature* TopOf(const HsFeature* f) {
    while (f->Parent())
        f = f->Parent();
    return f;
}

bool HsDocument::IsRolledBack(const HsFeature* f) const {
    // rollbackAt_ is the first top-level feature that is rolled back, and null means none is. With
    // it at position 2, features 0 and 1 stay in, while 2, 3 and their sub-features are out,
    // because a sub-feature is judged by its top-level ancestor.
    return rollbackAt_ && TopOf(f)->Position() >= rollbackAt_->Position();
}

// Turns a position and a name into the first rolled-back feature. With A, B and C in the tree,
// before B gives B, after B gives C, and after C gives null, the same as kvTreeEnd. An unknown
// name returns false before anything has changed.
bool HsDocument::SetRollback(LONG position, const std::wstring& name) {
    HsFeature* target = nullptr;
    if (position != kvTreeEnd) {
        HsFeature* f = FindFeatureByName(name);
        if (!f) return false;
        // Rollback works on whole top-level features, so the name of a sub-feature stands for the
        // feature above it.
        while (f->Parent())
            f = f->Parent();
        target = position == kvTreeBefore ? f : NextTopLevel(f);
    }
    // Set before Rebuild, so that the geometry is regenerated with the new tree position in place.
    rollbackAt_ = target;
    Rebuild();
    return true;
}

bool HsDocument::Rebuild() {
    bool sound = true;
    if (geometry_) {
        // A rebuild makes new geometry: selected faces, edges and the like are gone.
        selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                        [](const HsSelectionEntry& e) {
                                            return !dynamic_cast<HsFeature*>(e.object) &&
                                                   !dynamic_cast<HsComponent*>(e.object);
                                        }),
                         selection_.end());
        sound = geometry_->Regenerate(*this);
    }
    // Fires even when there is no geometry or Regenerate reported failure. Without geometry the
    // result is true.
    FireRegenerated();
    return sound;
}

// Finds a feature's face as it is in the given configuration, switching to that configuration for
// a moment if it is not the active one. It calls Regenerate directly and not Rebuild, so the
// selection stays as it is and FireRegenerated is not called.
IFace* HsDocument::FirstFaceIn(const HsFeature& feature, const std::wstring& configuration) {
    HsConfiguration* in = FindConfig(configuration);
    if (!geometry_ || !in) return nullptr;
    HsConfiguration* const was = active_;
    std::vector<std::pair<HsFeature*, LONG>> statuses;
    if (in != was) {
        // The statuses of the top-level features are saved before the detour and put back last,
        // after the second Regenerate, so that neither pass leaves a changed status behind.
        for (const auto& f : features_) statuses.emplace_back(f.get(), f->Status());
        active_ = in;
        geometry_->Regenerate(*this);
    }
    IFace* face = nullptr;
    // IsBuilt is asked after the switch, so it answers for the requested configuration. Unless
    // exactly one face is returned, the result is null.
    if (!feature.IsBuilt() || geometry_->GetFeatureFaces(feature, 1, &face) != 1) face = nullptr;
    if (in != was) {
        active_ = was;
        geometry_->Regenerate(*this);
        for (const auto& [f, status] : statuses) f->SetStatus(status);
    }
    return face;
}

void HsDocument::SetGeometry(std::unique_ptr<HsPartGeometry> geometry) {
    geometry_ = std::move(geometry);
    // A null geometry is accepted and leaves the document without one. Regenerate is called
    // directly, so no regenerated event is fired here.
    if (geometry_) geometry_->Regenerate(*this);
}
