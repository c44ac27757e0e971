// CSettingsKey: a registry key of the add-in's settings under HKEY_CURRENT_USER. It
// owns its values (CSettingsValue.h) and child keys; a later value comes first. The
// setters and getters find values by exact name (child keys searched depth first)
// and do nothing for a name that is not there; only SaveAll writes and only LoadAll
// reads. nrqoxSettings holds the command sheet's choices, nrqoxInstallSettings the
// value written at registration.
#pragma once

#include "addin/CSettingsValue.h"

class CSettingsKey : public CObject {
    DECLARE_DYNCREATE(CSettingsKey)

public:
    CSettingsKey() = default;
    CSettingsKey(const CString& name, const CString& path) : m_name(name), m_path(path) {}
    ~CSettingsKey() override;
    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;

    void AddInt(const CString& name, int value);
    void AddShort(const CString& name, short value);
    void AddColor(const CString& name, uint32_t value);
    void AddDouble(const CString& name, double value);
    void AddString(const CString& name, const CString& value);
    void AddPoint(const CString& name, int32_t x, int32_t y);
    void AddRect(const CString& name, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The key becomes a child of this one, which owns it.
    void AddKey(CSettingsKey* key);

    CSettingsValue* FindValue(const CString& name) const;
    CSettingsKey* FindKey(const CString& name) const;
    CSettingsKey* GetKey(const CString& name) const { return FindKey(name); }

    void SetInt(const CString& name, int value);
    void SetShort(const CString& name, short value);
    void SetColor(const CString& name, uint32_t value);
    void SetDouble(const CString& name, double value);
    void SetString(const CString& name, const CString& value);
    void SetPoint(const CString& name, int32_t x, int32_t y);
    void SetRect(const CString& name, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void GetInt(const CString& name, int& value) const;
    void GetShort(const CString& name, short& value) const;
    void GetColor(const CString& name, uint32_t& value) const;
    void GetDouble(const CString& name, double& value) const;
    void GetString(const CString& name, CString& value) const;
    void GetPoint(const CString& name, int32_t& x, int32_t& y) const;
    void GetRect(const CString& name, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

    // Creates or opens the key's path under its root; null when that fails. The
    // caller closes it.
    HKEY OpenKey();
    // Every value and child key, from the head; failures are not reported. Answer 1.
    int SaveAll();
    int LoadAll();
    HKEY SetRootKey(HKEY root);
    const CString& GetName() const { return m_name; }
    const CString& GetPath() const { return m_path; }
    // Deletes the objects of the list and empties it.
    static void DeleteAll(CObList& list);

private:
    template <class T> T* Find(const CString& name) const {
        return dynamic_cast<T*>(FindValue(name));
    }

    CString m_name;
    CString m_path;
    HKEY m_root = HKEY_CURRENT_USER;
    CObList m_children{10};
};

class nrqoxSettings : public CSettingsKey {
    DECLARE_DYNCREATE(nrqoxSettings)

public:
    nrqoxSettings();
};

class nrqoxInstallSettings : public CSettingsKey {
    DECLARE_DYNCREATE(nrqoxInstallSettings)

public:
    nrqoxInstallSettings();
};
