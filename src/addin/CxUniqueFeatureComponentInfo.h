// CxUniqueFeatureComponentInfo: a value record of the assembly handler's mate
// protection: a feature by its name in a component (path, referenced configuration),
// with a flag (registered, or the protection answer). Copies copy all four fields.
#pragma once

#include "mfc/CString.h"

class CxUniqueFeatureComponentInfo {
public:
    CxUniqueFeatureComponentInfo() = default;
    CxUniqueFeatureComponentInfo(const CString& feature, const CString& path, const CString& configuration,
                                 int flag)
        : m_feature(feature), m_path(path), m_configuration(configuration), m_flag(flag) {}
    // Exact, case-sensitive.
    bool Matches(const CString& feature, const CString& path, const CString& configuration) const {
        return m_path == path && m_configuration == configuration && m_feature == feature;
    }

    CString m_feature;
    CString m_path;
    CString m_configuration;
    int m_flag = 0;
};
