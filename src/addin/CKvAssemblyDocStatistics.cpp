// The assembly statistics: counts over the component tree (kinds, states, distinct
// parts and sub-assemblies, enumerated objects, depth), the root's direct children,
// the assembly's own feature tree (mates and features) and the parts' feature trees.
// A failed host call leaves what it would have counted uncounted.
#include <algorithm>
#include <functional>
#include <vector>

#include "addin/CKvApp.h"
#include "addin/CKvAssemblyDoc.h"
#include "addin/CKvFeatureWalk.h"
#include "host/BrepInterfaces.h"

namespace {

// The children of a component, one reference each (released by the caller).
std::vector<IKvComponent*> ChildrenOf(IKvComponent* component) {
    // The host is asked twice, first for the number of children and then to fill an array of that
    // size. A missing component, a failed call or a count of zero or less gives an empty list,
    // which callers treat as a leaf.
    LONG count = 0;
    if (!component || FAILED(component->GetChildCount(&count)) || count <= 0) return {};
    std::vector<IKvComponent*> children(size_t(count), nullptr);
    LONG filled = 0;
    if (FAILED(component->GetChildren(count, children.data(), &filled))) filled = 0;
    // Whatever the host filled beyond its answer is given back too.
    for (size_t i = size_t(std::clamp<LONG>(filled, 0, count)); i < children.size(); ++i)
        if (children[i]) children[i]->Release();
    // The host's answer is clamped to 0..count and null entries are dropped, so callers and
    // ReleaseAll can use each pointer without testing it.
    children.resize(size_t(std::clamp<LONG>(filled, 0, count)));
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    return children;
}

void ReleaseAll(std::vector<IKvComponent*>& components) {
    for (IKvComponent* c : components)
        c->Release();
    components.clear();
}

// A successful answer carries a reference that the caller must release; a null object or an
// unsupported interface gives null.
template <class I> I* Query(IUnknown* object, const IID& iid) {
    I* result = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&result)))) return nullptr;
    return result;
}

bool IsCountedMate(const CString& type) {
    static const wchar_t* const kMates[] = {L"MateCoincident",     L"MateConcentric", L"MateDistanceDim",
                                            L"MateParallel",       L"MateTangent",    L"MatePlanarAngleDim",
                                            L"MateInPlace",        L"MatePerpendicular", L"MateSymmetric",
                                            L"MateCamTangent"};
    for (const wchar_t* mate : kMates)
        if (type == mate) return true;
    return false;
}

// Folders and other tree items that are not features of the assembly.
const wchar_t kNonFeatureTypes[] = L"DetailCabinet,SurfaceBodyFolder,SolidBodyFolder,EnvFolder,Attribute, FtrFolder";

} // namespace

bool CKvAssemblyDoc::HasState(IKvComponent* component, LONG state) {
    // A missing interface, a failed call and a different value all answer false, so false alone
    // does not prove that the component is in some other state.
    IKvComponentEx* extended = Query<IKvComponentEx>(component, IID_IKvComponentEx);
    if (!extended) return false;
    LONG value = -1;
    const bool match = SUCCEEDED(extended->GetStateValue(&value)) && value == state;
    extended->Release();
    return match;
}

bool CKvAssemblyDoc::IsMateGroup(IFeature* feature) {
    return feature && FeatureTypeName(feature) == L"MateGroup";
}

void CKvAssemblyDoc::ComputeStatistics() {
    // This zeroes the mate, feature and top-level figures too, which this pass does not refill, so
    // the methods that count those have to run after it.
    m_counts = {};
    // Entries left from an earlier run would make known parts look like repeats and keep the
    // distinct counts at zero.
    m_knownComponents.RemoveAll();
    int depth = 0;
    CountComponents(GetRootComponent(), depth);
    // An assembly without children reports 1, the same as one whose children are all leaves; a
    // root holding a sub-assembly that holds a part gives 2.
    m_counts.depth = depth == 0 ? 1 : depth;
}

// Recursive and depth first: depth comes in as 0 and leaves as the number of levels below the
// component. Repeated instances are counted each time they occur; only RegisterComponentInfo looks
// for repeats.
void CKvAssemblyDoc::CountComponents(IKvComponent* component, int& depth) {
    if (m_application) m_application->ActivateDocument(this);
    std::vector<IKvComponent*> children = ChildrenOf(component);
    if (children.empty()) return;
    ++depth;
    std::vector<int> childDepths;
    for (IKvComponent* child : children) {
        // This runs before the kind is known, so a child that is neither part nor assembly still
        // adds its objects, though it enters no component or state count.
        CountEnumeratedObjects(child);
        const bool part = IsPartComponent(child);
        const bool assembly = !part && IsAssemblyComponent(child);
        if (part) {
            ++m_counts.parts;
            ++m_counts.components;
            if (RegisterComponentInfo(child)) ++m_counts.distinctParts;
        } else if (assembly) {
            ++m_counts.subAssemblies;
            ++m_counts.components;
            if (RegisterComponentInfo(child)) ++m_counts.distinctSubAssemblies;
        }
        if (part || assembly) {
            // One chain of tests puts a component into at most one state count, the first that
            // matches in the order 0, 1, 3, 4, 2.
            if (IsState0(child))
                ++m_counts.state0;
            else if (IsState1(child))
                ++m_counts.state1;
            else if (IsState3(child))
                ++m_counts.state3;
            else if (IsState4(child))
                ++m_counts.state4;
            else if (IsState2(child))
                ++m_counts.state2;
        }
        // Each child needs a depth of its own, because siblings compete for the maximum instead of
        // adding up.
        int childDepth = 0;
        CountComponents(child, childDepth);
        childDepths.push_back(childDepth);
    }
    ReleaseAll(children);
    // Descending order puts the deepest child in front: child depths 0, 2 and 1 give 1 + 2 = 3.
    // The early return for no children guarantees that there is a front element.
    std::sort(childDepths.begin(), childDepths.end(), std::greater<int>());
    depth += childDepths.front();
}

void CKvAssemblyDoc::CountEnumeratedObjects(IKvComponent* component) {
    IKvComponentEx* extended = Query<IKvComponentEx>(component, IID_IKvComponentEx);
    if (!extended) return;
    IKvEnumBodies* bodies = nullptr;
    if (SUCCEEDED(extended->EnumBodies(-1, &bodies)) && bodies) {
        // Objects are fetched singly and released at once, since only their number matters. A
        // failed call, the end of the enumeration or a null object ends the loop, and what was
        // counted so far stays.
        for (;;) {
            IBody2* body = nullptr;
            ULONG fetched = 0;
            if (FAILED(bodies->Next(1, &body, &fetched)) || fetched != 1 || !body) break;
            body->Release();
            ++m_counts.enumeratedObjects;
        }
        bodies->Release();
    }
    extended->Release();
}

// True the first time a pair of path and configuration is seen. The name is stored but not
// compared, so one file used in configurations A, A and B answers true, false, true.
bool CKvAssemblyDoc::RegisterComponentInfo(IKvComponent* component) {
    const nrComponentInfo info(ReadHostText(component, &IKvComponent::GetName),
                               ReadHostText(component, &IKvComponent::GetPathName),
                               ReadHostText(component, &IKvComponent::GetReferencedConfiguration));
    for (POSITION at = m_knownComponents.GetHeadPosition(); at;) {
        const nrComponentInfo& known = m_knownComponents.GetNext(at);
        if (known.m_path == info.m_path && known.m_configuration == info.m_configuration) return false;
    }
    m_knownComponents.AddTail(info);
    return true;
}

void CKvAssemblyDoc::CountTopLevel() {
    // Only these three figures start over, so the totals from ComputeStatistics survive. Five
    // direct children in states 0, 0, 1, 3 and 4 give 5 components, 2 in state 0 and 1 in state 1.
    m_counts.topLevelState0 = m_counts.topLevelState1 = m_counts.topLevelComponents = 0;
    if (m_application) m_application->ActivateDocument(this);
    std::vector<IKvComponent*> children = ChildrenOf(GetRootComponent());
    for (IKvComponent* child : children) {
        if (!IsPartComponent(child) && !IsAssemblyComponent(child)) continue;
        ++m_counts.topLevelComponents;
        if (IsState0(child))
            ++m_counts.topLevelState0;
        else if (IsState1(child))
            ++m_counts.topLevelState1;
    }
    ReleaseAll(children);
}

int CKvAssemblyDoc::GetTopLevelState0Count() {
    // The children are walked again on each call, so the answer follows changes in the assembly at
    // the price of fresh host calls.
    CountTopLevel();
    return m_counts.topLevelState0;
}

int CKvAssemblyDoc::GetTopLevelState1Count() {
    CountTopLevel();
    return m_counts.topLevelState1;
}

int CKvAssemblyDoc::GetTopLevelComponentCount() {
    CountTopLevel();
    return m_counts.topLevelComponents;
}

int CKvAssemblyDoc::CountMatesInGroup(IFeature* group) {
    int count = 0;
    // Only the group's direct sub-features are visited; those whose type is not in the mate list
    // are passed over.
    WalkSubFeatures(group, [&](IFeature* sub) {
        if (IsCountedMate(FeatureTypeName(sub))) ++count;
        return true;
    });
    return count;
}

void CKvAssemblyDoc::CountMatesAndFeatures() {
    m_counts.mates = m_counts.treeFeatures = 0;
    const CString nonFeatures(kNonFeatureTypes);
    int index = 0;
    // The visitor answers true on every path, because false would end the whole walk instead of
    // skipping one feature.
    WalkFeatures(m_document, [&](IFeature* feature) {
        const CString type = FeatureTypeName(feature);
        // The index advances for skipped features too, so position is the place in the tree and
        // not the place among the counted features.
        const int position = index++;
        if (type == L"MateGroup") {
            m_counts.mates += CountMatesInGroup(feature);
            return true;
        }
        if (type.CompareNoCase(L"Reference") == 0) return true;
        // The origin and the three standard planes head every tree.
        if (position < 3 && type.CompareNoCase(L"RefPlane") == 0) return true;
        if (position == 0 && type.CompareNoCase(L"OriginProfileFeature") == 0) return true;
        // The type is looked up inside the list, so it has to be the argument of Find; unlike the
        // CompareNoCase tests, this one is case-sensitive.
        if (nonFeatures.Find(type) >= 0) return true;
        ++m_counts.treeFeatures;
        return true;
    });
}

int CKvAssemblyDoc::GetMateCount() {
    CountMatesAndFeatures();
    return m_counts.mates;
}

int CKvAssemblyDoc::GetTreeFeatureCount() {
    CountMatesAndFeatures();
    return m_counts.treeFeatures;
}

int CKvAssemblyDoc::CountPartFeatures() {
    m_counts.partFeatures = m_counts.flaggedPartFeatures = 0;
    CountPartFeaturesIn(GetRootComponent());
    // The answer is the flagged features only; the total stays in m_counts.partFeatures.
    return m_counts.flaggedPartFeatures;
}

void CKvAssemblyDoc::CountPartFeaturesIn(IKvComponent* component) {
    if (!component) return;
    std::vector<IKvComponent*> children = ChildrenOf(component);
    // A component without children is counted by its own features, which covers a childless root
    // and a childless sub-assembly. One with children contributes only through them.
    if (children.empty()) CountFeaturesOfComponent(component);
    for (IKvComponent* child : children) {
        if (IsAssemblyComponent(child))
            CountPartFeaturesIn(child);
        else
            CountFeaturesOfComponent(child);
    }
    ReleaseAll(children);
}

void CKvAssemblyDoc::CountFeaturesOfComponent(IKvComponent* component) {
    IKvModelDoc* model = nullptr;
    // A component whose model cannot be had adds nothing to either count. Callers pass a non-null
    // component.
    if (FAILED(component->GetModelDoc(&model)) || !model) return;
    IKvModelDocExtension* extension = nullptr;
    IFeature* first = nullptr;
    if (SUCCEEDED(model->GetExtension(&extension)) && extension) {
        if (FAILED(extension->GetFirstFeature(&first))) first = nullptr;
        extension->Release();
    }
    model->Release();
    // The walk takes over the reference in first and releases it, so it must not be released here;
    // a null first simply visits nothing.
    WalkFeatureChain(first, [&](IFeature* feature) {
        ++m_counts.partFeatures;
        VARIANT_BOOL flag = 0;
        if (SUCCEEDED(feature->GetFlag(&flag)) && flag) ++m_counts.flaggedPartFeatures;
        return true;
    });
}
