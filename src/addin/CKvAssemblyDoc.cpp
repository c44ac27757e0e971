/*
 * Connects an assembly wrapper to its host events and answers questions about its component tree.
 * SetApplication creates the sink, and the destructor ends it through CControlItem::Destroy, as it
 * is reference counted. Component queries start at the root that RootHolder fetches afresh from
 * the active configuration, while PrepareComponent works on a single component and remembers the
 * user's consent for the wrapper's lifetime.
 */
#include "addin/CKvAssemblyDoc.h"

#include "addin/CKvFeatureWalk.h"
#include "addin/kvxEvents.h"
#include "model/FilePath.h"

CKvAssemblyDoc::~CKvAssemblyDoc() {
    CControlItem::Destroy(m_events);
    m_events = nullptr;
}

void CKvAssemblyDoc::SetApplication(CKvApp* application) {
    CKvModelDoc::SetApplication(application);
    // A second call changes the application but keeps the sink, so events are not delivered twice.
    if (m_events) return;
    m_events = new kvxAssemblyEvents(this);
    m_events->Connect(m_document);
}

IKvComponent* CKvAssemblyDoc::RootHolder::Get() {
    // Releasing the previous root first means that every call, including the one inside IsEmpty,
    // ends the pointer handed out before.
    Reset();
    if (!m_document) return nullptr;
    IKvConfiguration* configuration = nullptr;
    if (FAILED(m_document->GetActiveConfiguration(&configuration)) || !configuration) return nullptr;
    if (FAILED(configuration->GetRootComponent(&m_root))) m_root = nullptr;
    configuration->Release();
    return m_root;
}

bool CKvAssemblyDoc::IsEmpty() {
    IKvComponent* root = GetRootComponent();
    LONG count = 0;
    return !root || FAILED(root->GetChildCount(&count)) || count <= 0;
}

namespace {

CString ComponentExtension(IKvComponent* component) {
    BSTR path = nullptr;
    if (!component || FAILED(component->GetPathName(&path))) return CString();
    return FilePath(TakeHostText(path)).GetExtension();
}

} // namespace

bool CKvAssemblyDoc::IsPartComponent(IKvComponent* component) {
    // A null component or a failed path query gives an empty extension, so this test and the
    // assembly test can both be false.
    const CString extension = ComponentExtension(component);
    return extension.CompareNoCase(L".prt") == 0 || extension.CompareNoCase(L".krvprt") == 0;
}

bool CKvAssemblyDoc::IsAssemblyComponent(IKvComponent* component) {
    const CString extension = ComponentExtension(component);
    return extension.CompareNoCase(L".asm") == 0 || extension.CompareNoCase(L".krvasm") == 0;
}

bool CKvAssemblyDoc::PrepareComponent(IKvComponentEx* component, const CString& configuration,
                                      const CString& text) {
    if (!component) return true;
    VARIANT_BOOL flag = 0;
    if (SUCCEEDED(component->GetStateFlag(&flag)) && flag) return true;
    IKvAssemblyDoc* assembly = nullptr;
    if (!m_document || FAILED(m_document->QueryInterface(IID_IKvAssemblyDoc, reinterpret_cast<void**>(&assembly))) ||
        !assembly)
        return true;
    LONG state = 0;
    VARIANT_BOOL envelope = 0, done = 0;
    // State and envelope are read before Prepare, and SetComponentState below receives these
    // earlier values; a failed read counts as 0.
    if (FAILED(component->GetStateValue(&state))) state = 0;
    if (FAILED(component->GetEnvelope(&envelope))) envelope = 0;
    component->Prepare(0, 0, &done);
    // Only a Yes is remembered. After a No the next component that gets this far asks again.
    if (!m_warningAnswered) {
        if (MessageBoxW(nullptr, text, L"Warning", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            assembly->Release();
            return false;
        }
        m_warningAnswered = true;
    }
    // The first Yes goes on as every later component does: the state change, then
    // the follow-up call, and the assembly interface is given back.
    BSTR name = SysAllocString(configuration);
    LONG result = 0;
    assembly->SetComponentState(state, 0, -1, -1, name, envelope, &result);
    SysFreeString(name);
    component->FollowUp(&done);
    assembly->Release();
    return true;
}
