/*
 * Wraps an open host document for the rest of the add-in: its views, configurations, mass record,
 * texts and preferences. Host calls go through the document pointer or through the extended
 * interface queried from it, and failures come back as neutral values such as false, null, an
 * empty text or -1. View wrappers are made in AddView, found by their host view and deleted by
 * RemoveView or the destructor. Configuration names are read through one holder that frees the
 * host's strings.
 */
#include "addin/CKvModelDoc.h"

#include "addin/CKvApp.h"
#include "addin/CKvGraphicsView.h"
#include "addin/CKvFeatureWalk.h"
#include "addin/CKvModelDocExPtr.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// Both the length of the allocated record and the capacity told to the host, which must stay
// equal.
const int kMassRecordSize = 12;

} // namespace

// No reference is added here although the destructor releases one, so the wrapper takes over the
// caller's reference on the document.
CKvModelDoc::CKvModelDoc(IKvModelDoc* document) : m_document(document) {
    CKvModelDocExPtr docEx(m_document);
    if (!docEx.Get()) return;
    docEx.Get()->GetFeatureManager(&m_aux1);
    docEx.Get()->GetDocAux2(&m_aux2);
}

CKvModelDoc::~CKvModelDoc() {
    // The views are deleted before the host references are released, so their sinks end while the
    // document is still held.
    delete[] m_massRecord;
    m_massRecord = nullptr;
    while (!m_views.IsEmpty()) delete static_cast<CKvGraphicsView*>(m_views.RemoveHead());
    for (IUnknown** held : {reinterpret_cast<IUnknown**>(&m_document), reinterpret_cast<IUnknown**>(&m_aux1),
                            reinterpret_cast<IUnknown**>(&m_aux2)}) {
        if (*held) (*held)->Release();
        *held = nullptr;
    }
}

void CKvModelDoc::SetApplication(CKvApp* application) {
    m_application = application;
}

CKvGraphicsView* CKvModelDoc::CreateView() {
    return new CKvGraphicsView;
}

bool CKvModelDoc::RefreshMassProperties() {
    delete[] m_massRecord;
    // A zeroed record exists after every call, even when the answer is false.
    m_massRecord = new double[kMassRecordSize]();
    if (!m_aux2) return false;
    // Starting at 1 makes a status the host never wrote count as a failure, since only 0 is
    // success.
    LONG status = 1;
    const HRESULT hr = m_aux2->GetMassProperties(1, &status, kMassRecordSize, m_massRecord);
    if (SUCCEEDED(hr) && status == 0) return true;
    // A failed call may have filled part of the record, so it is cleared again.
    std::fill(m_massRecord, m_massRecord + kMassRecordSize, 0.0);
    return false;
}

bool CKvModelDoc::IsEditing() {
    if (!m_document) return false;
    IDispatch* object = nullptr;
    // An edit object means that something is being edited; only its presence matters, so it is
    // released at once.
    if (FAILED(m_document->GetEditObject(&object)) || !object) return false;
    object->Release();
    return true;
}

IFeature* CKvModelDoc::GetFeatureByName(CString) {
    return nullptr;
}

// The caller owns the returned reference and must release it.
IKvModelDocEx* CKvModelDoc::GetModelDocEx() {
    if (!m_document) return nullptr;
    IKvModelDocEx* docEx = nullptr;
    if (FAILED(m_document->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&docEx)))) return nullptr;
    return docEx;
}

bool CKvModelDoc::IsActiveDocument() const {
    return m_application && m_application->GetActiveDoc() == this;
}

int CKvModelDoc::GetDocumentKind() {
    LONG type = 0;
    if (!m_document || FAILED(m_document->GetType(&type))) return 3;
    // Host types 1, 2 and 3 become 0, 1 and 2; any other type, like a missing document or a failed
    // call, gives 3.
    return type >= 1 && type <= 3 ? type - 1 : 3;
}

void CKvModelDoc::Refresh() {
    CKvModelDocExPtr docEx(m_document);
    VARIANT_BOOL done = 0;
    if (docEx.Get()) docEx.Get()->Refresh(&done);
}

CString CKvModelDoc::GetPathName() {
    if (!m_document) return CString();
    BSTR path = nullptr;
    m_document->GetPathName(&path);
    return TakeHostText(path);
}

CString CKvModelDoc::GetTitle() {
    if (!m_document) return CString();
    BSTR title = nullptr;
    m_document->GetTitle(&title);
    return TakeHostText(title);
}

// ---- views ----

void CKvModelDoc::AddView(IKvModelView* view) {
    // The caller's reference is taken over on every path, so callers must not release the view
    // afterwards. A view that already has a wrapper is only released.
    if (!view) return;
    if (FindView(view)) {
        view->Release();
        return;
    }
    CKvGraphicsView* wrapper = CreateView();
    if (!wrapper) {
        view->Release();
        return;
    }
    wrapper->SetOwnerDocument(this);
    wrapper->Attach(view); // keeps a reference of its own
    view->Release();
    m_views.AddTail(wrapper);
}

void CKvModelDoc::RemoveView(CKvGraphicsView* view) {
    // A pointer that is not in the list is left alone; one that is gets deleted, so the caller
    // must not use it again.
    POSITION at = m_views.Find(view);
    if (!at) return;
    m_views.RemoveAt(at);
    delete view;
}

CKvGraphicsView* CKvModelDoc::FindView(IKvModelView* view) const {
    for (POSITION at = m_views.GetHeadPosition(); at;) {
        auto* wrapper = static_cast<CKvGraphicsView*>(m_views.GetNext(at));
        // Views are matched by pointer identity.
        if (wrapper->GetHostView() == view) return wrapper;
    }
    return nullptr;
}

CKvGraphicsView* CKvModelDoc::GetActiveView() {
    if (!m_document) return nullptr;
    IKvModelView* view = nullptr;
    if (FAILED(m_document->GetActiveView(&view)) || !view) return nullptr;
    CKvGraphicsView* wrapper = FindView(view);
    // The wrapper keeps its own reference, so this one can go. The answer is null when the active
    // view was never added.
    view->Release();
    return wrapper;
}

// ---- configurations ----

int CKvModelDoc::GetConfigurationCount() {
    LONG count = -1;
    if (m_document) m_document->GetConfigurationCount(&count);
    return count;
}

namespace {
// Configuration names as the host handed them out, freed when the holder goes.
class HostNames {
public:
    // At most capacity names of the document (none for a failed call).
    HostNames(IKvModelDoc* document, int capacity)
        : texts_(static_cast<size_t>(std::max(capacity, 0)), nullptr) {
        // A capacity of -1, as GetConfigurationCount gives without an answer, ends here with no
        // names.
        if (!document || capacity < 1) return;
        LONG filled = 0;
        if (FAILED(document->GetConfigurationNames(capacity, texts_.data(), &filled))) filled = 0;
        // The host's number is limited to the array: with capacity 5, an answer of 7 becomes 5 and
        // -1 becomes 0.
        count_ = std::max<LONG>(0, std::min<LONG>(filled, capacity));
    }
    // The whole array is freed, not just the first count_ entries, so strings written by a call
    // that then failed are given back too.
    ~HostNames() {
        for (BSTR text : texts_)
            SysFreeString(text);
    }
    // A copy would free the same strings a second time.
    HostNames(const HostNames&) = delete;
    HostNames& operator=(const HostNames&) = delete;
    int Count() const { return count_; }
    // "" for a name the host gave as none.
    LPCWSTR At(int i) const {
        const BSTR text = texts_[static_cast<size_t>(i)];
        return text ? text : L"";
    }

private:
    std::vector<BSTR> texts_;
    int count_ = 0;
};
} // namespace

void CKvModelDoc::GetConfigurationNames(int* count, CString* names) {
    // *count is the capacity of names on entry and the number of names written on return.
    if (!count) return;
    if (!m_document || *count < 1 || !names) {
        *count = 0;
        return;
    }
    const HostNames texts(m_document, *count);
    for (int i = 0; i < texts.Count(); ++i)
        names[i] = texts.At(i);
    *count = texts.Count();
}

namespace {
CString ActiveConfigText(IKvModelDoc* document, HRESULT (IKvConfiguration::*query)(BSTR*)) {
    if (!document) return CString();
    IKvConfiguration* configuration = nullptr;
    if (FAILED(document->GetActiveConfiguration(&configuration)) || !configuration) return CString();
    // The text stays null when the query gives nothing, and TakeHostText turns that into an empty
    // string.
    BSTR text = nullptr;
    (configuration->*query)(&text);
    configuration->Release();
    return TakeHostText(text);
}
} // namespace

CString CKvModelDoc::GetActiveConfigName() {
    return ActiveConfigText(m_document, &IKvConfiguration::GetName);
}

CString CKvModelDoc::GetActiveConfigText() {
    return ActiveConfigText(m_document, &IKvConfiguration::GetComment);
}

namespace {
// n when name is prefix (in any case, as CompareNoCase compares) followed by n as "%d"
// writes it, 1 <= n <= most; else 0. An ASCII digit is the only character that folds
// to one.
int NumberAfter(const CString& prefix, LPCWSTR name, int most) {
    const size_t head = static_cast<size_t>(prefix.GetLength());
    const size_t length = std::wcslen(name);
    // The length test also keeps name[head] inside the text. A leading zero is refused because
    // "%d" never writes one for a positive number: base_07 does not occupy 7.
    if (length <= head || name[head] == L'0') return 0;
    long long n = 0;
    for (size_t i = head; i < length; ++i) {
        if (name[i] < L'0' || name[i] > L'9') return 0;
        n = n * 10 + (name[i] - L'0');
        // Stopping as soon as n passes most keeps the next multiplication from overflowing,
        // however long the digits run.
        if (n > most) return 0;
    }
    // The exact comparison comes first, so a temporary string is built only when the case differs.
    // With prefix base_ and most 20, BASE_12 gives 12.
    if (std::wcsncmp(name, prefix, head) != 0 &&
        CString(name, static_cast<int>(head)).CompareNoCase(prefix) != 0)
        return 0;
    return static_cast<int>(n);
}
} // namespace

bool CKvModelDoc::HasConfiguration(const CString& name) {
    if (name.IsEmpty()) return false;
    const int count = GetConfigurationCount();
    if (count < 1) return false;
    const HostNames names(m_document, count);
    for (int i = 0; i < names.Count(); ++i)
        if (name.CompareNoCase(names.At(i)) == 0) return true;
    return false;
}

// The names are read once and each is looked at once: a part may hold a configuration
// per component of an assembly, and reading them all for every try of base_1, base_2,
// ... made naming them cubic. Of n = 1, 2, ... the first that no name bears in any case
// is the answer, as the tries would find it.
CString CKvModelDoc::MakeUniqueConfigName(const CString& base) {
    const HostNames names(m_document, GetConfigurationCount());
    CString prefix;
    prefix.Format(L"%s_", static_cast<LPCWSTR>(base));
    // With n names, one of 1 .. n + 1 is free.
    const int most = names.Count() + 1;
    // Slot 0 collects the names that do not fit the pattern and is never examined, because the
    // search starts at 1.
    std::vector<bool> taken(static_cast<size_t>(most) + 1, false);
    for (int i = 0; i < names.Count(); ++i)
        taken[static_cast<size_t>(NumberAfter(prefix, names.At(i), most))] = true;
    int n = 1;
    // No bounds test is needed, since one slot up to most is free. For base with the names
    // Default, base_1 and Base_3, most is 4, slots 0, 1 and 3 are set and the answer is base_2.
    while (taken[static_cast<size_t>(n)])
        ++n;
    CString unique;
    unique.Format(L"%s_%d", static_cast<LPCWSTR>(base), n);
    return unique;
}

bool CKvModelDoc::AddConfiguration(const CString& name, const CString& comment, const CString& alternateName,
                                   int options, IKvConfiguration** configuration, const CString& parentName,
                                   const CString& description) {
    if (!configuration) return false;
    CKvModelDocExPtr docEx(m_document);
    if (!docEx.Get()) return false;
    // These strings live until the function returns, so they outlast whichever host call uses
    // them.
    CallText hostName(name), hostComment(comment), hostAlternate(alternateName), hostParent(parentName),
        hostDescription(description);
    HRESULT hr = E_FAIL;
    // Without a parent the document adds the configuration itself and the description is not used;
    // with one, the configuration manager takes both.
    if (parentName.IsEmpty()) {
        hr = docEx.Get()->AddConfiguration(hostName, hostComment, hostAlternate, options, configuration);
    } else {
        IKvConfigurationManager* manager = nullptr;
        if (FAILED(docEx.Get()->GetConfigurationManager(&manager)) || !manager) return false;
        hr = manager->AddConfiguration(hostName, hostComment, hostAlternate, options, hostParent, hostDescription,
                                       configuration);
        manager->Release();
    }
    // Success also needs an object in *configuration; the early returns leave *configuration
    // untouched.
    return SUCCEEDED(hr) && *configuration;
}

bool CKvModelDoc::ShowConfiguration(const CString& name) {
    if (!m_document) return false;
    // The active configuration counts as shown, whatever the case of the name, and the host is not
    // asked to switch.
    if (GetActiveConfigName().CompareNoCase(name) == 0) return true;
    CallText hostName(name);
    LONG result = 0;
    if (FAILED(m_document->ShowConfiguration(hostName, &result))) return false;
    // The call can succeed and still report no switch, so the result has to be positive as well.
    return result > 0;
}

// ---- preferences ----

int CKvModelDoc::GetIntPreference(int id) {
    // Without a document the answer is -1, which a caller cannot tell from a stored value of -1.
    LONG value = -1;
    if (m_document) m_document->GetIntPref(id, &value);
    return value;
}

double CKvModelDoc::GetDoublePreference(int id) {
    double value = -1.0;
    if (m_document) m_document->GetDoublePref(id, &value);
    return value;
}
