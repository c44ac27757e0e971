// nrRowFormat: what the rows of a list are written with — the active document's
// length and angle units and the texts of the string table. A run makes one for its
// whole loop (nrRowFormatScope), so that a row costs no unit binding and no text
// look-up it already made; outside a run each row gets a fresh one. Each unit is bound
// to the active document when a row first formats a value of its kind, so a run whose
// rows format no value asks the host for no unit.
#pragma once

#include <map>

#include "mfc/kvmfc.h"
#include "ui/dialogs/nrKvLengthUnit.h"

class nrRowFormat {
public:
    nrRowFormat() = default;
    nrRowFormat(const nrRowFormat&) = delete;
    nrRowFormat& operator=(const nrRowFormat&) = delete;

    // Empty texts when the active document has no host document.
    CString Length(double value);
    CString Angle(double value);
    // The string table's text, looked up once per format.
    const CString& Text(int id);
    CString YesNo(bool flag) { return Text(flag ? 2962 : 2963); }

private:
    nrKvLengthUnit m_length;
    nrKvAngleUnit m_angle;
    bool m_lengthBound = false;
    bool m_angleBound = false;
    std::map<int, CString> m_texts;
};
