/*
 * Wraps one assembly component together with a handler for its part document, and runs the
 * candidate search on that part. The constructor settles who holds the component reference;
 * CollectCandidates then lets the part's list search and hands the results to the owner's list.
 */
#include "addin/ComponentRecord.h"

#include "addin/CKvFeatureWalk.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "ui/sheet/SimplifyPageChoices.h"

ComponentRecord::ComponentRecord(IKvComponent* component, nrqoxKvAssemblyDoc* owner) {
    if (!component || !owner) {
        // The reference was handed over with the call, so it is released even when the record
        // can't use it.
        if (component) component->Release();
        return;
    }
    m_component = component;
    m_owner = owner;
    IKvModelDoc* document = nullptr;
    if (FAILED(component->GetModelDoc(&document)) || !document) {
        m_component->Release();
        m_component = nullptr;
        return;
    }
    BSTR name = nullptr;
    if (SUCCEEDED(component->GetName(&name))) m_name = TakeHostText(name);
    m_partDoc = new nrqoxKvPartDoc(document); // takes the document's reference
}

ComponentRecord::~ComponentRecord() {
    delete m_partDoc;
    if (m_component) m_component->Release();
    m_foundModels.RemoveAll();
    m_candidates.RemoveAll();
}

void ComponentRecord::CollectCandidates() {
    nrqoxApp* app = GetAddinApp();
    // The application knows the part handler only while the search runs; the null set at the end
    // takes it back before the record can be destroyed.
    if (app) app->SetComponentPartDoc(m_partDoc);
    nrFeatureList* own = m_partDoc ? m_partDoc->GetCurrentList() : nullptr;
    nrFeatureList* gathering = m_owner ? m_owner->GetCurrentList() : nullptr;
    if (own) {
        own->CollectSimplifyCandidates(m_partDoc, this, GetSimplifyPageSearchOption());
        // The assembly's list owns them from here on: the part's list lets go without
        // deleting, so each object has one owner.
        if (gathering) {
            for (int i = 0; i < own->simplifyItems.GetSize(); ++i)
                gathering->simplifyItems.Add(own->simplifyItems.GetAt(i));
            for (int i = 0; i < own->found.GetSize(); ++i) gathering->found.Add(own->found.GetAt(i));
        }
        // Counted before the lists are emptied, otherwise it would be 0. Without a gathering list
        // the objects stay with the part's list.
        m_candidateCount = own->simplifyItems.GetSize();
        if (gathering) {
            own->simplifyItems.RemoveAll();
            own->found.RemoveAll();
        }
    }
    if (app) app->SetComponentPartDoc(nullptr);
}
