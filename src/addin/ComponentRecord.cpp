#include "addin/ComponentRecord.h"

#include "addin/CKvFeatureWalk.h"
#include "addin/nrqoxPartDoc.h"

ComponentRecord::ComponentRecord(IKvComponent* component, nrqoxKvAssemblyDoc* owner) {
    if (!component || !owner) {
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
