// CxComponentInfo: a value record of the assembly handler. The component walk keeps
// one per distinct part (path, referenced configuration, candidate count); the
// suppression in the assembly's context keeps one per component it gave a derived
// configuration (component name, path, the configuration it held, the derived one).
// Fields in the record's order; copies copy all five.
#pragma once

#include "mfc/CString.h"

class CxComponentInfo {
public:
    CString m_name;          // first text: the component's name
    CString m_path;          // the component's file path
    CString m_configuration; // the referenced configuration
    CString m_derived;       // fourth text: the configuration derived from it
    int m_candidateCount = 0;
};
