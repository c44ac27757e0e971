// Named values of a settings key, each read from and written to the registry under the
// key's path with its own type: CIntValue, CShortValue and CColorValue as REG_DWORD,
// CDoubleValue as the 8 bytes of the double (REG_BINARY), CStringValue as REG_SZ with
// its terminator, CPointValue and CRectValue as REG_SZ texts of 32-bit numbers
// ("x y", "l t r b"). A read of a value that is missing, or stored with another type,
// size or text form, fails and leaves the object's value as it was.
#pragma once

#include "mfc/kvmfc.h"

class CSettingsKey;

class CSettingsValue : public CObject {
    DECLARE_DYNCREATE(CSettingsValue)

public:
    CSettingsValue() = default;
    explicit CSettingsValue(const CString& name) : m_name(name) {}

    const CString& GetName() const { return m_name; }
    virtual bool Save(CSettingsKey& key);
    virtual bool Load(CSettingsKey& key);

protected:
    CString m_name;
};

class CIntValue : public CSettingsValue {
public:
    CIntValue(const CString& name, int value) : CSettingsValue(name), m_value(value) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    int m_value;
};

class CShortValue : public CSettingsValue {
public:
    CShortValue(const CString& name, short value) : CSettingsValue(name), m_value(value) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    short m_value;
};

class CColorValue : public CSettingsValue {
public:
    CColorValue(const CString& name, uint32_t value) : CSettingsValue(name), m_value(value) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    uint32_t m_value;
};

class CDoubleValue : public CSettingsValue {
public:
    CDoubleValue(const CString& name, double value) : CSettingsValue(name), m_value(value) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    double m_value;
};

class CStringValue : public CSettingsValue {
public:
    CStringValue(const CString& name, const CString& value) : CSettingsValue(name), m_value(value) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    CString m_value;
};

class CPointValue : public CSettingsValue {
public:
    CPointValue(const CString& name, int32_t x, int32_t y) : CSettingsValue(name), m_x(x), m_y(y) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    int32_t m_x, m_y;
};

class CRectValue : public CSettingsValue {
public:
    CRectValue(const CString& name, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : CSettingsValue(name), m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}
    bool Save(CSettingsKey& key) override;
    bool Load(CSettingsKey& key) override;
    int32_t m_left, m_top, m_right, m_bottom;
};
