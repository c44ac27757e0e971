// nrComponentInfo: a component's name, path and referenced configuration, as the
// assembly statistics remember the distinct components they met. Two records are
// equal when all three texts are, ignoring case.
#pragma once

#include "mfc/CString.h"

class nrComponentInfo {
public:
    nrComponentInfo() = default;
    nrComponentInfo(const CString& name, const CString& path, const CString& configuration)
        : m_name(name), m_path(path), m_configuration(configuration) {}
    nrComponentInfo(const nrComponentInfo&) = default;
    nrComponentInfo& operator=(const nrComponentInfo& other) {
        if (!(*this == other)) {
            m_name = other.m_name;
            m_path = other.m_path;
            m_configuration = other.m_configuration;
        }
        return *this;
    }
    bool operator==(const nrComponentInfo& other) const {
        return m_name.CompareNoCase(other.m_name) == 0 && m_path.CompareNoCase(other.m_path) == 0 &&
               m_configuration.CompareNoCase(other.m_configuration) == 0;
    }

    CString m_name;
    CString m_path;
    CString m_configuration;
};
