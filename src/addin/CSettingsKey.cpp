/*
 * Keeps a tree of named, typed settings in memory and passes it to and from the registry. A key's
 * child list mixes values and further keys, and the searches, SaveAll and LoadAll tell them apart
 * by dynamic type and descend into the keys. The Add methods create entries, usually with their
 * defaults in a constructor; the Set and Get methods then work on entries that exist. Changing a
 * value touches memory alone until SaveAll runs.
 */
#include "addin/CSettingsKey.h"

// MFC creates these classes by run-time type, which requires each to keep a constructor without
// arguments.
IMPLEMENT_DYNCREATE(CSettingsKey, CObject)
IMPLEMENT_DYNCREATE(nrqoxSettings, CSettingsKey)
IMPLEMENT_DYNCREATE(nrqoxInstallSettings, CSettingsKey)

namespace {
// Relative to the key's root, and shared by both settings classes below.
const wchar_t kSettingsPath[] = L"Software\\Korvane\\Korvane 2009\\Utilities\\Quonix";
} // namespace

CSettingsKey::~CSettingsKey() {
    DeleteAll(m_children);
}

// Each child is unlinked before it is deleted, and the list ends up empty. Deleting a child key
// runs its destructor, which clears that key's own children in turn.
void CSettingsKey::DeleteAll(CObList& list) {
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Like the other Add methods, this puts the new child at the head, so the latest addition is met
// first by searches, saving and loading. Names are not checked for duplicates; a later entry hides
// an earlier one of the same name.
void CSettingsKey::AddInt(const CString& name, int value) {
    m_children.AddHead(new CIntValue(name, value));
}
void CSettingsKey::AddShort(const CString& name, short value) {
    m_children.AddHead(new CShortValue(name, value));
}
void CSettingsKey::AddColor(const CString& name, uint32_t value) {
    m_children.AddHead(new CColorValue(name, value));
}
void CSettingsKey::AddDouble(const CString& name, double value) {
    m_children.AddHead(new CDoubleValue(name, value));
}
void CSettingsKey::AddString(const CString& name, const CString& value) {
    m_children.AddHead(new CStringValue(name, value));
}
void CSettingsKey::AddPoint(const CString& name, int32_t x, int32_t y) {
    m_children.AddHead(new CPointValue(name, x, y));
}
void CSettingsKey::AddRect(const CString& name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_children.AddHead(new CRectValue(name, left, top, right, bottom));
}
// Takes ownership: the key must come from new, belong to one parent only and not be deleted by the
// caller. Null is ignored.
void CSettingsKey::AddKey(CSettingsKey* key) {
    if (key) m_children.AddHead(key);
}

// Searches depth first in list order, so a child key is searched to its end before the values
// behind it. After AddInt of "A" and then AddKey of a key with its own "A", the nested one is
// found, because it stands nearer the head. Names must match in case.
CSettingsValue* CSettingsKey::FindValue(const CString& name) const {
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        CObject* child = m_children.GetNext(pos);
        if (auto* value = dynamic_cast<CSettingsValue*>(child)) {
            if (value->GetName() == name) return value;
        } else if (auto* key = dynamic_cast<CSettingsKey*>(child)) {
            if (CSettingsValue* found = key->FindValue(name)) return found;
        }
    }
    return nullptr;
}

// Uses the same depth-first order, testing a child key's own name before its descendants. The key
// the search starts from is not tested itself.
CSettingsKey* CSettingsKey::FindKey(const CString& name) const {
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        auto* key = dynamic_cast<CSettingsKey*>(m_children.GetNext(pos));
        if (!key) continue;
        if (key->GetName() == name) return key;
        if (CSettingsKey* found = key->FindKey(name)) return found;
    }
    return nullptr;
}

// The Set methods change an entry that Find returns and do nothing without one; they never create
// it, so the matching Add must have run before.
void CSettingsKey::SetInt(const CString& name, int value) {
    if (auto* v = Find<CIntValue>(name)) v->m_value = value;
}
void CSettingsKey::SetShort(const CString& name, short value) {
    if (auto* v = Find<CShortValue>(name)) v->m_value = value;
}
void CSettingsKey::SetColor(const CString& name, uint32_t value) {
    if (auto* v = Find<CColorValue>(name)) v->m_value = value;
}
void CSettingsKey::SetDouble(const CString& name, double value) {
    if (auto* v = Find<CDoubleValue>(name)) v->m_value = value;
}
void CSettingsKey::SetString(const CString& name, const CString& value) {
    if (auto* v = Find<CStringValue>(name)) v->m_value = value;
}
void CSettingsKey::SetPoint(const CString& name, int32_t x, int32_t y) {
    if (auto* v = Find<CPointValue>(name)) {
        v->m_x = x;
        v->m_y = y;
    }
}
void CSettingsKey::SetRect(const CString& name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (auto* v = Find<CRectValue>(name)) {
        v->m_left = left;
        v->m_top = top;
        v->m_right = right;
        v->m_bottom = bottom;
    }
}

// The Get methods leave the caller's variable untouched when Find returns nothing, so it should
// hold a usable default before the call.
void CSettingsKey::GetInt(const CString& name, int& value) const {
    if (auto* v = Find<CIntValue>(name)) value = v->m_value;
}
void CSettingsKey::GetShort(const CString& name, short& value) const {
    if (auto* v = Find<CShortValue>(name)) value = v->m_value;
}
void CSettingsKey::GetColor(const CString& name, uint32_t& value) const {
    if (auto* v = Find<CColorValue>(name)) value = v->m_value;
}
void CSettingsKey::GetDouble(const CString& name, double& value) const {
    if (auto* v = Find<CDoubleValue>(name)) value = v->m_value;
}
void CSettingsKey::GetString(const CString& name, CString& value) const {
    if (auto* v = Find<CStringValue>(name)) value = v->m_value;
}
void CSettingsKey::GetPoint(const CString& name, int32_t& x, int32_t& y) const {
    if (auto* v = Find<CPointValue>(name)) {
        x = v->m_x;
        y = v->m_y;
    }
}
void CSettingsKey::GetRect(const CString& name, int32_t& left, int32_t& top, int32_t& right,
                           int32_t& bottom) const {
    if (auto* v = Find<CRectValue>(name)) {
        left = v->m_left;
        top = v->m_top;
        right = v->m_right;
        bottom = v->m_bottom;
    }
}

// Opens the key's path under its root and creates it when it does not exist. The caller must close
// the handle with RegCloseKey; null means that the registry refused.
HKEY CSettingsKey::OpenKey() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(m_root, m_path, 0, const_cast<LPWSTR>(L""), 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Hands this key to each of its values, while child keys save their own values under their own
// root and path. The result is 1 in any case and says nothing about single values.
int CSettingsKey::SaveAll() {
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        CObject* child = m_children.GetNext(pos);
        if (auto* value = dynamic_cast<CSettingsValue*>(child))
            value->Save(*this);
        else if (auto* key = dynamic_cast<CSettingsKey*>(child))
            key->SaveAll();
    }
    return 1;
}

// Walks the tree in the same way as SaveAll, and likewise answers 1 whatever the single loads did.
int CSettingsKey::LoadAll() {
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        CObject* child = m_children.GetNext(pos);
        if (auto* value = dynamic_cast<CSettingsValue*>(child))
            value->Load(*this);
        else if (auto* key = dynamic_cast<CSettingsKey*>(child))
            key->LoadAll();
    }
    return 1;
}

// Returns the former root so that a caller can put it back afterwards. Child keys keep their own
// roots, and no registry handle is opened or closed here.
HKEY CSettingsKey::SetRootKey(HKEY root) {
    HKEY previous = m_root;
    m_root = root;
    return previous;
}

// The values given here stand until a load or a Set call replaces them; the simplification factor,
// for instance, starts at 0.1. The texts are the names that searches compare, so callers must
// spell them exactly alike.
nrqoxSettings::nrqoxSettings() : CSettingsKey(L"Quonix", kSettingsPath) {
    AddInt(L"Category to find", 0);
    AddInt(L"Feature to find", 0);
    AddString(L"Simplified features to find", L"All");
    AddDouble(L"Simplification factor", 0.1);
    AddInt(L"Simplified features search option", 0);
}

// Has the same name and path as nrqoxSettings; SetRootKey can place the two under different roots.
nrqoxInstallSettings::nrqoxInstallSettings() : CSettingsKey(L"Quonix", kSettingsPath) {
    AddString(L"ToolVersion", L"2009");
}
