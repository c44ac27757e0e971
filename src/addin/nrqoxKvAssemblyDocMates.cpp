// Mate protection of the assembly handler: the mates of the walked components, the
// features their entities lie on (with those features' parents), and the removal of
// the candidates that are, or have below them, such a feature.
#include <vector>

#include "addin/CKvFeatureWalk.h"
#include "addin/ComponentRecord.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "simplify/nrAPSFeature.h"
#include "addin/nrResourceGuard.h"
#include "ui/sheet/ReportProgress.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

// Sub-features with one of these type names put the features they touch under protection. A mate
// of another type is passed over and does not mark the mates unread.
const wchar_t* const kProtectingMates[] = {L"MateCoincident", L"MateConcentric", L"MateDistanceDim",
                                           L"MateParallel",   L"MateTangent",    L"MatePlanarAngleDim",
                                           L"MatePerpendicular", L"MateSymmetric", L"MateCamTangent"};

// The string shown at the end of ApplyMateProtection when some mate, or something a mate rests on,
// could not be read.
const int kMatesUnread = 3098;

bool IsProtectingMate(const CString& type) {
    for (const wchar_t* name : kProtectingMates)
        if (type == name) return true;
    return false;
}

// A QueryInterface that answers null for a null object or an interface the object lacks. A
// non-null answer carries its own reference, which the caller has to release besides the one on
// the object passed in.
template <class Object> Object* As(IUnknown* object, REFIID iid) {
    Object* result = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&result)))) return nullptr;
    return result;
}

// Goes from a face to the feature that owns it. The answer is an owned reference, or null when the
// object is null, is no face, or the host names no feature; registerFace in ProcessMates turns
// that null into unread mates.
IFeature* FaceFeature(IUnknown* face) {
    IFace* asFace = As<IFace>(face, IID_IFace);
    if (!asFace) return nullptr;
    IFeature* feature = nullptr;
    if (FAILED(asFace->IGetFeature(&feature))) feature = nullptr;
    asFace->Release();
    return feature;
}

// Features as count, then list (parents or children); owned references. A failed read
// sets *unread.
std::vector<IFeature*> FeatureList(IFeature* feature, HRESULT (IFeature::*count)(LONG*),
                                   HRESULT (IFeature::*get)(LONG, IFeature**, LONG*), bool* unread) {
    // The count may fail and still leave n at 0. The list is then empty, and just the unread flag
    // tells the caller that this differs from a feature without relatives.
    std::vector<IFeature*> list;
    LONG n = 0;
    if (FAILED((feature->*count)(&n))) *unread = true;
    if (n <= 0) return list;
    list.assign(std::size_t(n), nullptr);
    LONG filled = 0;
    if (FAILED((feature->*get)(n, list.data(), &filled))) {
        filled = 0;
        *unread = true;
    }
    // Slots past the filled count are not handed on, so whatever the host left in them is released
    // before the list is cut. With n = 3 and filled = 2, slot 2 is released and two entries
    // remain; after a failed read filled is 0 and the whole buffer is released.
    for (LONG i = filled < 0 ? 0 : filled; i < n; ++i)
        if (list[std::size_t(i)]) list[std::size_t(i)]->Release();
    list.resize(std::size_t(filled < 0 ? 0 : filled > n ? n : filled));
    return list;
}

// Compares addresses, not names or paths: two different objects for the same feature count as two.
template <class T> bool Holds(NRFpArray<T*>& array, T* x) {
    for (int i = 0; i < array.GetSize(); ++i)
        if (array.GetAt(i) == x) return true;
    return false;
}

// Gives back the references FeatureList obtained. Code that keeps a feature beyond this point has
// to take its own reference first, as RegisterMateFeature and RegisterParents do.
void ReleaseList(std::vector<IFeature*>& list) {
    for (IFeature* f : list)
        if (f) f->Release();
    list.clear();
}

} // namespace

// On success the string is passed on to TakeHostText; on failure it is freed here, where a null
// string does no harm. A null object reads as empty text without marking the mates unread, so a
// row without a host feature does not by itself cost the other rows their place.
template <class Object> CString nrqoxKvAssemblyDoc::MateText(Object* object, HRESULT (Object::*get)(BSTR*)) {
    BSTR text = nullptr;
    if (object && SUCCEEDED((object->*get)(&text))) return TakeHostText(text);
    SysFreeString(text);
    if (object) m_matesUnread = true;
    return CString();
}

// Appends the protecting mates of one component to m_mates. A broken read does not end the
// collecting: it sets m_matesUnread, which later makes ApplyMateProtection take out every row,
// because a mate that was missed could depend on any of them.
void nrqoxKvAssemblyDoc::CollectMates(IKvComponent* component) {
    IFeature* feature = nullptr;
    IKvComponentEx* extended = As<IKvComponentEx>(component, IID_IKvComponentEx);
    IKvModelDoc* model = nullptr;
    // The model is fetched just to learn whether the component has one, and is released at once. A
    // component without a model, or without the extended interface, has the features of the
    // handler's own document searched instead.
    if (extended && SUCCEEDED(extended->GetModelDoc(&model)) && model) {
        model->Release();
        if (FAILED(extended->GetFirstFeature(&feature))) {
            feature = nullptr;
            m_matesUnread = true;
        }
    } else if (m_document && FAILED(m_document->GetFirstFeature(&feature))) {
        feature = nullptr;
        m_matesUnread = true;
    }
    if (extended) extended->Release();
    while (feature) {
        // Mates are looked for one level down, as sub-features of a "MateGroup" feature; the other
        // top-level features are stepped over.
        if (MateText(feature, &IFeature::GetTypeName) == L"MateGroup") {
            IFeature* sub = nullptr;
            if (FAILED(feature->GetFirstSubFeature(&sub))) {
                sub = nullptr;
                m_matesUnread = true;
            }
            while (sub) {
                if (IsProtectingMate(MateText(sub, &IFeature::GetTypeName))) {
                    // The sub-feature's specific object has to answer as a mate. The reference
                    // that As obtained moves into m_mates, while the one on the specific object is
                    // released here in either case.
                    IDispatch* specific = nullptr;
                    IKvMate* mate = nullptr;
                    if (SUCCEEDED(sub->GetSpecificObject(&specific)) && specific)
                        mate = As<IKvMate>(specific, IID_IKvMate);
                    if (mate)
                        m_mates.Add(mate);
                    else
                        m_matesUnread = true;
                    if (specific) specific->Release();
                }
                // The successor is read before the current sub-feature is released, since it can
                // be reached just through that one. A failed read ends the chain early, and the
                // mates behind it stay unknown, hence the flag.
                IFeature* next = nullptr;
                if (FAILED(sub->GetNextSubFeature(&next))) {
                    next = nullptr;
                    m_matesUnread = true;
                }
                sub->Release();
                sub = next;
            }
        }
        IFeature* next = nullptr;
        if (FAILED(feature->GetNextFeature(&next))) {
            next = nullptr;
            m_matesUnread = true;
        }
        feature->Release();
        feature = next;
    }
}

// Follows each collected mate to its entities, from there to faces or an axis, and from those to
// the features to protect, then hands over to ApplyMateProtection. A failure skips the one mate or
// entity and goes on with the next; the flag it leaves behind decides the outcome.
void nrqoxKvAssemblyDoc::ProcessMates() {
    // With no part records there are no candidates to protect, so the run ends here and
    // ApplyMateProtection is not reached.
    if (!m_document || m_recordCount == 0) return;
    if (m_mates.GetSize() > 0) {
        ReportProgress(kProgressBeginAssembly, -1);
        ReportProgress(kProgressSetTotal, m_mates.GetSize());
    }
    m_parentsSeen.RemoveAll();
    for (int m = 0; m < m_mates.GetSize(); ++m) {
        ReportProgress(kProgressStep, 0);
        IKvMate* mate = m_mates.GetAt(m);
        LONG count = 0;
        if (!mate || FAILED(mate->GetEntityCount(&count))) {
            m_matesUnread = true;
            continue;
        }
        for (LONG j = 0; j < count; ++j) {
            IKvMateEntity* entity = nullptr;
            if (FAILED(mate->GetEntity(j, &entity)) || !entity) {
                m_matesUnread = true;
                continue;
            }
            IDispatch* reference = nullptr;
            IKvComponent* component = nullptr;
            LONG type = 0;
            // The calls run left to right and stop at the first failure, so component may still be
            // null while reference is already held. Both are therefore tested one by one when they
            // are released below.
            if (SUCCEEDED(entity->GetReference(&reference)) && reference &&
                SUCCEEDED(entity->GetComponent(&component)) && SUCCEEDED(entity->GetSelectionType(&type))) {
                // A missing face is treated like a face without a feature: FaceFeature answers
                // null for both and the mates count as unread. An edge for which the host gives
                // just one face thus has that effect too.
                auto registerFace = [&](IUnknown* face) {
                    if (IFeature* owner = FaceFeature(face)) {
                        RegisterMateFeature(owner, component);
                        owner->Release();
                    } else {
                        m_matesUnread = true;
                    }
                };
                // The selection type tells what the reference is queried as: 1 an edge, 2 a face,
                // 3 a vertex, 5 a feature used as an axis.
                if (type == 1) {
                    // An edge lies between two faces that may come from different features, for
                    // example a boss and the cut that trimmed it. Losing either feature would lose
                    // the edge, so both owners are registered.
                    if (IEdge* edge = As<IEdge>(reference, IID_IEdge)) {
                        IUnknown *first = nullptr, *second = nullptr;
                        if (SUCCEEDED(edge->IGetTwoAdjacentFaces2(&first, &second))) {
                            registerFace(first);
                            registerFace(second);
                        } else {
                            m_matesUnread = true;
                        }
                        if (first) first->Release();
                        if (second) second->Release();
                        edge->Release();
                    } else {
                        m_matesUnread = true;
                    }
                } else if (type == 2) {
                    registerFace(reference);
                } else if (type == 3) {
                    // A vertex's faces: those on either side of each of its edges.
                    if (IVertex* vertex = As<IVertex>(reference, IID_IVertex)) {
                        IEnumEdges* edges = nullptr;
                        if (FAILED(vertex->EnumEdges(&edges)) || !edges) m_matesUnread = true;
                        if (edges) {
                            IEdge* edge = nullptr;
                            ULONG fetched = 0;
                            // An enumerator at its end answers S_FALSE, which SUCCEEDED accepts,
                            // so the fetched count is what ends the loop. Setting edge to null
                            // after its release keeps a stale pointer from passing the test on the
                            // next round.
                            while (SUCCEEDED(edges->Next(1, &edge, &fetched)) && fetched == 1 && edge) {
                                IUnknown *first = nullptr, *second = nullptr;
                                if (SUCCEEDED(edge->IGetTwoAdjacentFaces2(&first, &second))) {
                                    registerFace(first);
                                    registerFace(second);
                                } else {
                                    m_matesUnread = true;
                                }
                                if (first) first->Release();
                                if (second) second->Release();
                                edge->Release();
                                edge = nullptr;
                            }
                            edges->Release();
                        }
                        vertex->Release();
                    }
                } else if (type == 5) {
                    // For an axis the features it is built on are registered, through its parents,
                    // and not the axis itself.
                    if (IFeature* axis = As<IFeature>(reference, IID_IFeature)) {
                        RegisterParents(axis, component);
                        axis->Release();
                    } else {
                        m_matesUnread = true;
                    }
                }
            } else {
                m_matesUnread = true;
            }
            if (component) component->Release();
            if (reference) reference->Release();
            entity->Release();
        }
    }
    ReleaseAll(m_parentsSeen);
    ReportProgress(kProgressEnd, 0);
    // Runs even when no mate was collected, because m_matesUnread may have been set while
    // collecting and then the rows have to go all the same.
    ApplyMateProtection();
}

// Adds a feature and its component at the same index of two arrays, which IsProtected reads side
// by side. A null component leaves the feature unregistered.
void nrqoxKvAssemblyDoc::RegisterMateFeature(IFeature* feature, IKvComponent* component) {
    if (!feature || !component) return;
    const CString path = MateText(component, &IKvComponent::GetPathName);
    const CString configuration = MateText(component, &IKvComponent::GetReferencedConfiguration);
    const CString name = MateText(feature, &IFeature::GetName);
    // A part used twice with the same configuration gives the same name, path and configuration,
    // so the second instance adds nothing. IsProtected still covers it, as it accepts an equal
    // path in place of an equal full name.
    for (POSITION at = m_registeredFeatures.GetHeadPosition(); at;)
        if (m_registeredFeatures.GetNext(at).Matches(name, path, configuration)) return;
    feature->AddRef();
    component->AddRef();
    m_protectedFeatures.Add(feature);
    m_protectedComponents.Add(component);
    m_registeredFeatures.AddTail(CxUniqueFeatureComponentInfo(name, path, configuration, 0));
}

// Registers the parents, their parents and so on upwards, but not the feature it is given.
void nrqoxKvAssemblyDoc::RegisterParents(IFeature* feature, IKvComponent* component) {
    if (!feature) return;
    std::vector<IFeature*> parents = FeatureList(feature, &IFeature::GetParentCount, &IFeature::GetParents, &m_matesUnread);
    for (IFeature* parent : parents) {
        if (!parent) continue;
        RegisterMateFeature(parent, component);
        // Shared parents are walked once: without this a diamond of parents is walked
        // once per path to it.
        if (Holds(m_parentsSeen, parent)) continue;
        // The reference keeps the object alive while its address serves as the mark of having been
        // met; a released object's address could come back for another feature. ProcessMates drops
        // these references after the last mate.
        parent->AddRef();
        m_parentsSeen.Add(parent);
        RegisterParents(parent, component);
    }
    ReleaseList(parents);
}

// A row is one index across four arrays: found model, simplify item, component name and
// configuration. Removing it from all of them together keeps the key of each later row right:
// after RemoveRow(1), the old row 2 is row 1 everywhere.
void nrqoxKvAssemblyDoc::RemoveRow(int i) {
    if (m_currentList) {
        m_currentList->found.RemoveAt(i);
        m_currentList->simplifyItems.RemoveAt(i);
    }
    for (CStringArray* entries : {&m_candidateComponentNames, &m_candidateConfigurations})
        if (i >= 0 && i < entries->GetSize()) entries->RemoveAt(i);
}

// Decides row by row which candidates go, taking rows out first and deleting objects afterwards.
// While the loop runs, another row may still point to the same model or item, so nothing is
// deleted inside it.
void nrqoxKvAssemblyDoc::ApplyMateProtection() {
    // This list served just to keep duplicates out during registration. The stored answers are
    // dropped as well, since they were worked out against an earlier set of protected features.
    m_registeredFeatures.RemoveAll();
    m_protectionAnswers.RemoveAll();
    CList<CxUniqueFeatureComponentInfo> seen(10);
    // With nothing protected and the mates fully read, every row may stay. Unread mates alone are
    // enough to go on.
    if ((m_protectedFeatures.GetSize() == 0 && !m_matesUnread) || !m_currentList) return;
    ReportProgress(kProgressBeginQuiet, -1);
    {
        nrResourceGuard guard;
        const CString text = LoadResString(3043);
        if (g_statusBar) g_statusBar->SetText(text, 0, 0);
    }
    NRFpArray<modFeature*>& found = m_currentList->found;
    NRFpArray<nrAPSFeature*>& items = m_currentList->simplifyItems;
    // Rows taken out: deleted at the end, each once and only when no remaining row
    // shares it (the instances of a part share their models and candidates).
    NRFpArray<modFeature*> removedModels;
    NRFpArray<nrAPSFeature*> removedItems;
    int n = found.GetSize();
    ReportProgress(kProgressSetTotal, n);
    // Removing a row shifts the rest down, so i steps back and n is read again. With three rows
    // and row 0 removed, i becomes -1, then 0, which is the old row 1. Each original row still
    // gets one progress step, matching the total set before.
    for (int i = 0; i < n; ++i) {
        ReportProgress(kProgressStep, 0);
        modFeature* model = found.GetAt(i);
        IFeature* feature = model ? model->GetHostFeature() : nullptr;
        const CString name = MateText(feature, &IFeature::GetName);
        const CString path = model ? model->GetComponentPath() : CString();
        const CString configuration = model ? model->GetReferencedConfiguration() : CString();
        bool known = false, remove = false;
        // Rows for instances of one part in one configuration share an answer, so the feature's
        // children are walked once for them.
        for (POSITION at = seen.GetHeadPosition(); at && !known;) {
            const CxUniqueFeatureComponentInfo& entry = seen.GetNext(at);
            if (entry.Matches(name, path, configuration)) {
                known = true;
                remove = entry.m_flag != 0;
            }
        }
        if (!known) {
            // This call reads names and children and can itself set m_matesUnread, so the flag is
            // tested after it and not before the loop.
            remove = IsProtected(feature, model ? model->GetComponent() : nullptr);
            seen.AddTail(CxUniqueFeatureComponentInfo(name, path, configuration, remove ? 1 : 0));
        }
        // Once the mates could not all be read, no row can be told free of them.
        if (!remove && !m_matesUnread) continue;
        removedModels.Add(model);
        removedItems.Add(i < items.GetSize() ? items.GetAt(i) : nullptr);
        RemoveRow(i);
        n = found.GetSize();
        --i;
    }
    // Mates found unread part-way: the rows let through before go too.
    while (m_matesUnread && found.GetSize() > 0) {
        removedModels.Add(found.GetAt(0));
        removedItems.Add(items.GetSize() > 0 ? items.GetAt(0) : nullptr);
        RemoveRow(0);
    }
    // The records forget what is deleted, so that none keeps a dangling pointer.
    removedModels.RemoveDuplicates();
    // A model shared by two removed rows was added twice, and dropping duplicates makes sure it is
    // deleted once. If one of its rows is still in found, the model stays alive for that row.
    for (int i = 0; i < removedModels.GetSize(); ++i) {
        modFeature* model = removedModels.GetAt(i);
        if (!model || Holds(found, model)) continue;
        for (int r = 0; r < m_recordCount; ++r) m_records.GetAt(r)->GetFoundModels().Remove(model);
        delete model;
    }
    removedItems.RemoveDuplicates();
    for (int i = 0; i < removedItems.GetSize(); ++i) {
        nrAPSFeature* item = removedItems.GetAt(i);
        if (!item || Holds(items, item)) continue;
        for (int r = 0; r < m_recordCount; ++r) m_records.GetAt(r)->GetCandidates().Remove(item);
        delete item;
    }
    ReportProgress(kProgressEnd, 0);
    // The text is loaded first and the original resources are put back before the box opens. The
    // user hears of it once per run, however many reads failed.
    if (m_matesUnread) {
        nrResourceGuard guard;
        const CString text = LoadResString(kMatesUnread);
        nrResourceGuard::UseOriginalResources();
        AfxMessageBox(text, MB_ICONINFORMATION);
    }
}

// Tells whether a feature, or anything below it, is one that mates rest on. If a mate touches Cut2
// and Cut2 is a child of Boss1, asking for Boss1 finds no direct match, goes down to Cut2 and
// answers true, so neither stays a candidate.
bool nrqoxKvAssemblyDoc::IsProtected(IFeature* feature, IKvComponent* component) {
    const CString name = MateText(feature, &IFeature::GetName);
    const CString fullName = MateText(component, &IKvComponent::GetFullName);
    const CString path = MateText(component, &IKvComponent::GetPathName);
    const CString configuration = MateText(component, &IKvComponent::GetReferencedConfiguration);
    for (POSITION at = m_protectionAnswers.GetHeadPosition(); at;) {
        const CxUniqueFeatureComponentInfo& entry = m_protectionAnswers.GetNext(at);
        if (entry.Matches(name, path, configuration)) return entry.m_flag != 0;
    }
    // The answer is entered as 0 before the children are asked. A chain of children that leads
    // back to this feature then meets the entry and stops instead of recursing without end.
    POSITION mine = m_protectionAnswers.AddTail(CxUniqueFeatureComponentInfo(name, path, configuration, 0));
    bool found = false;
    for (int i = 0; i < m_protectedFeatures.GetSize() && !found; ++i) {
        if (MateText(m_protectedFeatures.GetAt(i), &IFeature::GetName) != name) continue;
        IKvComponent* other = m_protectedComponents.GetAt(i);
        // An equal path is enough, so a mate on one instance protects the feature in the other
        // instances of that file too, whatever their configuration.
        found = MateText(other, &IKvComponent::GetFullName) == fullName ||
                MateText(other, &IKvComponent::GetPathName) == path;
    }
    if (!found && feature) {
        std::vector<IFeature*> children = FeatureList(feature, &IFeature::GetChildCount, &IFeature::GetChildren, &m_matesUnread);
        // After the first hit the remaining children are not asked, but the list still holds their
        // references and ReleaseList gives them back.
        for (IFeature* child : children)
            if (child && !found) found = IsProtected(child, component);
        ReleaseList(children);
    }
    // The position taken before the recursion still names this entry, as the recursive calls just
    // append to the list.
    if (found) m_protectionAnswers.GetAt(mine).m_flag = 1;
    return found;
}
