// The document wrapper's further operations: toggles and preferences, feature-tree
// counts, named views, the option warning, component counts, the side archive and
// the attached files.
#include "addin/CKvModelDoc.h"

#include <sys/stat.h>

#include <vector>

#include "addin/CKvApp.h"
#include "addin/CKvFeatureWalk.h"
#include "addin/CKvModelDocExPtr.h"
#include "addin/ZipSideArchive.h"
#include "model/FilePath.h"

namespace {

// Null means not made yet. FolderTypeNames makes the text on demand, so the feature counts also
// work before InitFolderTypeNames has been called.
CString* folderTypeNames = nullptr;
// One counter for all documents: a number used up for a view name in one document is not used
// again in the next.
int viewNameCounter = 0;

// The reference is good only until FreeFolderTypeNames runs, so it must not be kept beyond a
// single walk.
const CString& FolderTypeNames() {
    if (!folderTypeNames) InitFolderTypeNames();
    return *folderTypeNames;
}

// The order must match kToggleIds and the slots of m_savedToggles, since one index serves both
// arrays.
enum { kToggle197, kToggle32, kToggle33, kToggle3 };
const int kToggleIds[] = {197, 32, 33, 3};

} // namespace

void InitFolderTypeNames() {
    // A repeated call keeps the existing text, so references already handed out stay good.
    if (!folderTypeNames)
        folderTypeNames = new CString(L"DetailCabinet,SurfaceBodyFolder,SolidBodyFolder,EnvFolder,Attribute, FtrFolder");
}

void FreeFolderTypeNames() {
    delete folderTypeNames;
    folderTypeNames = nullptr;
}

int& ViewNameCounter() {
    return viewNameCounter;
}

// ---- toggles ----

bool CKvModelDoc::GetTogglePreference(int id) {
    VARIANT_BOOL value = 0;
    if (!m_document || FAILED(m_document->GetBoolPref(id, &value))) return false;
    return value == 1;
}

// Any value other than 1 is sent as 0, so 2 would switch the preference off. The result tells
// whether the host took the change, not the new state.
bool CKvModelDoc::SetTogglePreference(int id, int value) {
    VARIANT_BOOL done = 0;
    if (!m_document || FAILED(m_document->SetBoolPref(id, value == 1 ? 1 : 0, &done))) return false;
    return done == 1;
}

void CKvModelDoc::SaveToggles() {
    // A preference that cannot be read is saved as 0, and RestoreToggles will then switch it off.
    for (int i : {kToggle197, kToggle32, kToggle33}) m_savedToggles[i] = GetTogglePreference(kToggleIds[i]);
}

void CKvModelDoc::ClearToggle197() {
    SetTogglePreference(197, 0);
}

void CKvModelDoc::ClearToggles32And33() {
    SetTogglePreference(32, 0);
    SetTogglePreference(33, 0);
}

// Call SaveToggles first: the slots start at 0, so a restore without it switches all three
// preferences off. The saved values are kept, so the restore can be repeated.
void CKvModelDoc::RestoreToggles() {
    for (int i : {kToggle197, kToggle32, kToggle33}) SetTogglePreference(kToggleIds[i], m_savedToggles[i]);
}

void CKvModelDoc::SaveToggle3() {
    m_savedToggles[kToggle3] = GetTogglePreference(3);
}

void CKvModelDoc::ClearToggle3() {
    SetTogglePreference(3, 0);
}

void CKvModelDoc::RestoreToggle3() {
    SetTogglePreference(3, m_savedToggles[kToggle3]);
    // The refresh comes after the preference has been set back, so it runs with the restored
    // value.
    if (m_savedToggles[kToggle3] == 1) Refresh();
}

// ---- feature tree ----

int CKvModelDoc::CountUserFeatures() {
    int planes = 0, origins = 0, result = 0;
    // The folder test looks for the type name anywhere inside this one joined text, with regard to
    // case. A mere part of a listed name, such as BodyFolder, therefore counts as a folder type
    // too.
    const CString& folders = FolderTypeNames();
    WalkFeatures(m_document, [&](IFeature* feature) {
        const CString type = FeatureTypeName(feature);
        // Only the first three planes and the first origin profile are left out; later ones fall
        // through to the folder test and are counted. Five planes, two origin profiles and one
        // other feature give 2 + 1 + 1 = 4.
        if (type.CompareNoCase(L"RefPlane") == 0 && planes < 3) {
            ++planes;
        } else if (type.CompareNoCase(L"OriginProfileFeature") == 0 && origins == 0) {
            ++origins;
        } else if (folders.Find(type) < 0) {
            ++result;
        }
        return true;
    });
    return result;
}

int CKvModelDoc::CountSuppressedUserFeatures() {
    int result = 0;
    const CString& folders = FolderTypeNames();
    WalkFeatures(m_document, [&](IFeature* feature) {
        if (folders.Find(FeatureTypeName(feature)) >= 0) return true;
        // Stays 0 when the host call fails, so a feature that cannot answer counts as not
        // suppressed.
        VARIANT_BOOL suppressed = 0;
        feature->IsSuppressed(&suppressed);
        if (suppressed == 1) ++result;
        return true;
    });
    return result;
}

CString CKvModelDoc::GetDetailCabinetName() {
    CString name;
    WalkFeatures(m_document, [&](IFeature* feature) {
        if (FeatureTypeName(feature) != L"DetailCabinet") return true;
        BSTR text = nullptr;
        feature->GetName(&text);
        name = TakeHostText(text);
        return false;
    });
    return name;
}

// ---- named views ----

void CKvModelDoc::GetViewNames(CStringArray& names) {
    LONG count = 0;
    // The count is needed first to size the buffer the host fills. On each early return the
    // caller's array is left as it was; names are appended to it, never cleared.
    if (!m_document || FAILED(m_document->GetNamedViewCount(&count)) || count < 1) return;
    std::vector<BSTR> texts(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    if (FAILED(m_document->GetNamedViewNames(count, texts.data(), &filled))) return;
    // Keeps the loop inside the buffer should the host report more names than it was given room
    // for.
    filled = std::min(filled, count);
    for (LONG i = 0; i < filled; ++i) names.Add(TakeHostText(texts[static_cast<size_t>(i)]));
}

// The comparison is exact, including the asterisk and the case: *Front is standard, while Front
// and *front are custom.
bool CKvModelDoc::IsCustomViewName(const CString& name) {
    static const wchar_t* const standard[] = {L"*Normal To", L"*Front",     L"*Back",      L"*Left",
                                              L"*Right",     L"*Top",       L"*Bottom",    L"*Isometric",
                                              L"*Trimetric", L"*Dimetric"};
    for (const wchar_t* text : standard)
        if (name == text) return false;
    return true;
}

void CKvModelDoc::GetCustomViewNames(CStringArray& names) {
    CStringArray all;
    GetViewNames(all);
    for (int i = 0; i < all.GetSize(); ++i)
        if (IsCustomViewName(all.GetAt(i))) names.Add(all.GetAt(i));
}

// A free name is left alone and uses no number. Otherwise the number is added to the name as it
// stands, including digits from an earlier round: with View and View1 taken and the counter at 0,
// View becomes View1 and then View12.
void CKvModelDoc::MakeUniqueViewName(CString& name) {
    CStringArray names;
    GetViewNames(names);
    for (bool taken = true; taken;) {
        taken = false;
        for (int i = 0; i < names.GetSize() && !taken; ++i) taken = names.GetAt(i) == name;
        if (taken) name.AppendFormat(L"%d", ++viewNameCounter);
    }
}

// ---- option warning ----

bool CKvModelDoc::WarnAndEnableOption(const CString& message) {
    CKvModelDocExPtr docEx(m_document);
    if (!docEx.Get()) return false;
    IKvDocOption* option = nullptr;
    if (FAILED(docEx.Get()->GetOption(&option)) || !option) return false;
    option->Refresh();
    VARIANT_BOOL flag = 0;
    option->GetFlag(&flag);
    bool on = flag != 0;
    // The question appears only while the option is off; when it is already on, the method answers
    // true without a message.
    if (!on && MessageBoxW(nullptr, message, L"Warning", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        option->Refresh();
        VARIANT_BOOL done = 0;
        option->SetFlag(1, &done);
        option->GetFlag(&flag);
        on = true;
    }
    option->Release();
    return on;
}

// ---- components ----

void CKvModelDoc::CountModelComponents(int* count, IKvComponent* component) {
    if (m_application) m_application->ActivateDocument(this);
    if (!count || !component) return;
    LONG children = 0;
    if (FAILED(component->GetChildCount(&children)) || children < 1) return;
    std::vector<IKvComponent*> list(static_cast<size_t>(children), nullptr);
    LONG filled = 0;
    if (FAILED(component->GetChildren(children, list.data(), &filled))) return;
    filled = std::min(filled, children);
    for (LONG i = 0; i < filled; ++i) {
        IKvComponent* child = list[static_cast<size_t>(i)];
        if (!child) continue;
        // A child of neither kind is not counted, but its own children are still visited.
        if (IsPartComponent(child) || IsAssemblyComponent(child)) ++*count;
        CountModelComponents(count, child);
        // Each child in the list carries a reference, given back only after its subtree has been
        // walked.
        child->Release();
    }
}

namespace {
// Case is ignored. The extensions are compared with their leading dot, so the texts passed in must
// have it.
bool ComponentExtensionIs(IKvComponent* component, const wchar_t* first, const wchar_t* second) {
    if (!component) return false;
    BSTR path = nullptr;
    component->GetPathName(&path);
    const CString extension = FilePath(TakeHostText(path)).GetExtension();
    return extension.CompareNoCase(first) == 0 || extension.CompareNoCase(second) == 0;
}
} // namespace

bool CKvModelDoc::IsPartComponent(IKvComponent* component) {
    return ComponentExtensionIs(component, L".prt", L".krvprt");
}

bool CKvModelDoc::IsAssemblyComponent(IKvComponent* component) {
    return ComponentExtensionIs(component, L".asm", L".krvasm");
}

// ---- side archive and attachments ----

bool CKvModelDoc::PackSideArchive(const CString& folder) {
    // The archive lies beside the folder: C:\work\part gives C:\work\part.utl. The folder must
    // come without a trailing backslash, or the archive would land inside the folder being packed.
    const CString archivePath = folder + L".utl";
    const bool result = ZipFolder(archivePath, folder) && AttachFile(archivePath);
    // The archive on disk is only a carrier and is deleted whether or not packing and attaching
    // worked.
    DeleteFileW(archivePath);
    return result;
}

bool CKvModelDoc::AttachFile(const CString& path) {
    // An attachment with the same file name is removed first, so the new file replaces it. The
    // search tests m_aux2 itself and can therefore run ahead of the test below.
    const CString existing = FindAttachedFile(FilePath(path).GetFileName());
    if (!m_aux2) return false;
    BSTR hostExisting = SysAllocString(existing);
    VARIANT_BOOL removed = 0;
    m_aux2->RemoveAttachment(hostExisting, &removed);
    SysFreeString(hostExisting);
    BSTR hostPath = SysAllocString(path);
    VARIANT_BOOL added = 0;
    m_aux2->AddAttachment(hostPath, 0, &added);
    SysFreeString(hostPath);
    // Each attempt overwrites the flag, which PassFileAttributes reads: a later attach that fails
    // clears it again.
    m_attached = added == 1;
    return added != 0;
}

CString CKvModelDoc::FindAttachedFile(const CString& fileName) {
    CString found;
    LONG count = 0;
    if (!m_aux2 || FAILED(m_aux2->GetAttachmentCount(&count)) || count < 1) return found;
    std::vector<VARIANT_BOOL> flags(static_cast<size_t>(count), 0);
    std::vector<BSTR> names(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    if (FAILED(m_aux2->GetAttachments(count, flags.data(), names.data(), &filled))) return found;
    filled = std::min(filled, count);
    for (LONG i = 0; i < filled; ++i) {
        const CString name = TakeHostText(names[static_cast<size_t>(i)]);
        // There is no early exit, so among several matches the last wins. The result is the name
        // as the host lists it, not just its file name part, which is what AttachFile needs for
        // the removal.
        if (FilePath(name).GetFileName().CompareNoCase(fileName) == 0) found = name;
    }
    return found;
}

bool CKvModelDoc::HasAttachedFile(const CString& fileName) {
    return !FindAttachedFile(fileName).IsEmpty();
}

// Call this before PassFileAttributes, which does nothing in state 1. Without the extended
// interface the previous state stays.
void CKvModelDoc::ReadDocumentState() {
    CKvModelDocExPtr docEx(m_document);
    if (docEx.Get()) docEx.Get()->GetDocState(&m_documentState);
}

void CKvModelDoc::PassFileAttributes() {
    if (m_documentState == 1 || m_attached) return;
    CKvModelDocExPtr docEx(m_document);
    if (!docEx.Get()) return;
    BSTR path = nullptr;
    if (FAILED(docEx.Get()->GetFilePath(&path)) || !path || !*path) {
        SysFreeString(path);
        return;
    }
    const DWORD attributes = GetFileAttributesW(path);
    // The invalid value has all bits set and would pass the read-only mask, so a file that cannot
    // be queried has to be ruled out first.
    const VARIANT_BOOL readOnly =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
    LONG result = 0;
    docEx.Get()->NoteFileAttributes(readOnly, path, 1, &result);
    SysFreeString(path);
}

int CKvModelDoc::GetDistinctListTexts(IKvModelDoc* document, CStringArray& texts, VARIANT& fifthList) {
    // Done before the first return, so the caller can clear the variant whatever the outcome.
    VariantInit(&fifthList);
    CKvModelDocExPtr docEx(document);
    LONG length = -1;
    if (!docEx.Get() || FAILED(docEx.Get()->GetItemListLength(&length)) || length < 1) return 0;
    VARIANT lists[7];
    // Makes all seven fit for the clearing below, even if the host fails without filling them.
    for (VARIANT& list : lists) VariantInit(&list);
    if (SUCCEEDED(docEx.Get()->GetItemLists(lists)) && lists[0].vt == (VT_ARRAY | VT_BSTR) && lists[0].parray) {
        LONG upper = -1;
        SafeArrayGetUBound(lists[0].parray, 1, &upper);
        // The upper bound is an inclusive index, hence length - 1: a bound of 9 with a length of 5
        // reads entries 0 to 4. If the bound cannot be read it stays -1 and the loop does not run.
        for (LONG i = 0; i <= std::min(upper, length - 1); ++i) {
            BSTR text = nullptr;
            if (FAILED(SafeArrayGetElement(lists[0].parray, &i, &text))) continue;
            const CString entry = TakeHostText(text);
            // An empty text is treated as already seen. The comparison covers everything in texts,
            // so entries the caller brought along also suppress duplicates and are included in the
            // returned number.
            bool seen = entry.IsEmpty();
            for (int j = 0; j < texts.GetSize() && !seen; ++j) seen = texts.GetAt(j).CompareNoCase(entry) == 0;
            if (!seen) texts.Add(entry);
        }
    }
    fifthList = lists[4];
    // The fifth list now belongs to the caller. Resetting this copy keeps the loop below from
    // freeing the array the caller has just received.
    VariantInit(&lists[4]);
    for (VARIANT& list : lists) VariantClear(&list);
    return static_cast<int>(texts.GetSize());
}

ULONGLONG CKvModelDoc::GetFileLength() {
    const CString path = GetPathName();
    if (path.IsEmpty()) return 0;
    struct stat st;
    // A folder or other non-regular file answers 0 like a missing one, so 0 does not tell these
    // cases from an empty file.
    if (stat(KvNativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<ULONGLONG>(st.st_size);
}
