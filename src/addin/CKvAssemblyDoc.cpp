#include "addin/CKvAssemblyDoc.h"

#include "addin/kvxEvents.h"

CKvAssemblyDoc::~CKvAssemblyDoc() {
    CControlItem::Destroy(m_events);
    m_events = nullptr;
}

void CKvAssemblyDoc::SetApplication(CKvApp* application) {
    CKvModelDoc::SetApplication(application);
    if (m_events) return;
    m_events = new kvxAssemblyEvents(this);
    m_events->Connect(m_document);
}
