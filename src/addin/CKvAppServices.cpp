// CKvApp: questions about the active document, the journal, file copies and the
// language resource library.
#include "addin/CKvApp.h"

#include "addin/CKvFeatureWalk.h"
#include "addin/CKvResourcePath.h"
#include "addin/nrResourceGuard.h"
#include "model/FilePath.h"

namespace {

// The characters a copy's name may not take over from the original or the suffix.
void RemoveNameCharacters(CString& text) {
    for (const wchar_t* c = L"\\/[]:|<>+;=.?\""; *c; ++c)
        text.Remove(*c);
}

} // namespace

bool CKvApp::IsDocumentBusy() {
    IKvModelDoc* document = ActiveHostDoc();
    if (!document) return true;
    // Starting at -1 makes a failed command query count as busy, since only command 0 together
    // with a clear busy flag answers false.
    LONG command = -1;
    VARIANT_BOOL busy = 0;
    document->GetActiveCommand(&command);
    document->GetBusy(&busy);
    document->Release();
    return !(command == 0 && busy == 0);
}

bool CKvApp::HasActiveEditObject() {
    IKvModelDoc* document = ActiveHostDoc();
    if (!document) return false;
    IDispatch* object = nullptr;
    const HRESULT status = document->GetEditObject(&object);
    document->Release();
    // An object that came with a failure status is still released below, but the answer is then
    // false.
    if (!object) return false;
    object->Release();
    return SUCCEEDED(status);
}

int CKvApp::GetActiveDocType() {
    IKvModelDoc* document = ActiveHostDoc();
    if (!document) return -1;
    LONG type = -1;
    document->GetType(&type);
    document->Release();
    return type;
}

void CKvApp::QueryHostDoubleValue(int id, double* value) {
    if (m_hostApp && value) m_hostApp->GetValue(id, value);
}

void CKvApp::SendJournalText(const CString& text) {
    if (!m_hostApp) return;
    IKvJournal* journal = nullptr;
    if (FAILED(m_hostApp->QueryInterface(IID_IKvJournal, reinterpret_cast<void**>(&journal))) || !journal) return;
    const CString wrapped = L"<KVUTILITIES>" + text + L"</KVUTILITIES>";
    // The host only borrows the string during the call, so it is freed here whatever AddText
    // returns.
    BSTR entry = SysAllocString(wrapped);
    journal->AddText(entry);
    SysFreeString(entry);
    journal->Release();
}

void CKvApp::FinishAssemblyRun(CKvModelDoc* document) {
    if (!document || !m_hostApp) return;
    const CallText path(document->GetPathName());
    VARIANT_BOOL done = 0;
    m_hostApp->DocumentChanged(path, &done);
}

bool CKvApp::CopyToUniqueFile(CString& path, const CString& suffix) {
    const FilePath source(path);
    CString name = source.GetFileTitle();
    CString cleanSuffix = suffix;
    RemoveNameCharacters(name);
    RemoveNameCharacters(cleanSuffix);
    // For C:\x\Part[1].prt and the suffix "v.2" the cleaned pieces are "Part1" and "v2", so the
    // first candidate is Part1_v2.prt in the temporary folder. The extension is added after the
    // cleaning, which would otherwise strip its dot.
    const CString stem = GetTempFolder() + name + L"_" + cleanSuffix;
    CString candidate = stem + source.GetExtension();
    // A name is taken when a file has it or when an open document has that file name in whatever
    // folder, as GetOpenStatus answers 7 for that. The example goes on with Part1_v2_1.prt, then
    // Part1_v2_2.prt, until one is free.
    for (int n = 1; GetOpenStatus(candidate, CString()) != 0 ||
                    GetFileAttributesW(candidate) != INVALID_FILE_ATTRIBUTES;
         ++n) {
        CString counter;
        counter.Format(L"_%d", n);
        candidate = stem + counter + source.GetExtension();
    }
    const BOOL copied = CopyFileW(path, candidate, FALSE);
    if (copied) path = candidate;
    // CopyFileW carries the attributes over, so the copy of a read-only original would be
    // read-only too; the flag is cleared to keep the copy writable.
    const DWORD attributes = GetFileAttributesW(candidate);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(candidate, attributes & ~FILE_ATTRIBUTE_READONLY);
    return copied != FALSE;
}

bool CKvApp::LoadResourceDll() {
    const CString path = CKvResourcePath(this).GetResourceDllPath();
    // The old library goes before the new one is tried, so after a failed load the handle is null
    // and no earlier language remains.
    FreeResourceDll();
    m_resourceHandle = reinterpret_cast<HINSTANCE>(LoadLibraryW(path));
    if (m_resourceHandle) return true;
    CString text;
    text.Format(L"%s : Resource DLL could not be found.", static_cast<LPCTSTR>(path));
    AfxMessageBox(text, MB_OK);
    return false;
}

void CKvApp::FreeResourceDll() {
    if (!m_resourceHandle) return;
    // The current resource module must not name the library once it is gone: a later
    // text lookup (of this add-in loaded again, say) would read freed memory.
    if (AfxGetResourceHandle() == m_resourceHandle) nrResourceGuard::UseOriginalResources();
    // Covers the case where the call above left this library as the current one; the handle must
    // be cleared before FreeLibrary.
    if (AfxGetResourceHandle() == m_resourceHandle) AfxSetResourceHandle(nullptr);
    FreeLibrary(reinterpret_cast<HMODULE>(m_resourceHandle));
    m_resourceHandle = nullptr;
}
