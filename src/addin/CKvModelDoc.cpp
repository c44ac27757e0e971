#include "addin/CKvModelDoc.h"

CKvModelDoc::CKvModelDoc(IKvModelDoc* document) : m_document(document) {}

CKvModelDoc::~CKvModelDoc() {
    if (m_document) m_document->Release();
    m_document = nullptr;
}

void CKvModelDoc::SetApplication(CKvApp* application) {
    m_application = application;
}

namespace {

CString TakeText(BSTR text) {
    CString result(text);
    SysFreeString(text);
    return result;
}

} // namespace

CString CKvModelDoc::GetPathName() {
    if (!m_document) return CString();
    BSTR path = nullptr;
    m_document->GetPathName(&path);
    return TakeText(path);
}

CString CKvModelDoc::GetTitle() {
    if (!m_document) return CString();
    BSTR title = nullptr;
    m_document->GetTitle(&title);
    return TakeText(title);
}

IKvModelDocEx* CKvModelDoc::GetModelDocEx() {
    if (!m_document) return nullptr;
    IKvModelDocEx* docEx = nullptr;
    if (FAILED(m_document->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&docEx)))) return nullptr;
    return docEx;
}

CString CKvModelDoc::GetActiveConfigName() {
    if (!m_document) return CString();
    IKvConfiguration* configuration = nullptr;
    if (FAILED(m_document->GetActiveConfiguration(&configuration)) || !configuration) return CString();
    BSTR name = nullptr;
    configuration->GetName(&name);
    configuration->Release();
    CString text(name);
    SysFreeString(name);
    return text;
}

int CKvModelDoc::GetIntPreference(int id) {
    LONG value = -1;
    if (m_document) m_document->GetIntPref(id, &value);
    return value;
}

double CKvModelDoc::GetDoublePreference(int id) {
    double value = -1.0;
    if (m_document) m_document->GetDoublePref(id, &value);
    return value;
}
