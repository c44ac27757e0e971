// nrRowFormat: what the rows of a list are written with — the active document's
// length and angle units and the texts of the string table. A run makes one for its
// whole loop (nrRowFormatScope), so that a row costs no unit binding and no text
// look-up it already made; outside a run each row gets a fresh one.
#pragma once

#include <map>

#include "mfc/kvmfc.h"
#include "ui/dialogs/nrKvLengthUnit.h"

class nrRowFormat {
public:
    // Binds both units to the active document's host document (none: empty texts).
    nrRowFormat();
    nrRowFormat(const nrRowFormat&) = delete;
    nrRowFormat& operator=(const nrRowFormat&) = delete;

    CString Length(double value) { return m_length.ValueToText(value, true, false); }
    CString Angle(double value) { return m_angle.ValueToText(value, true, false); }
    // The string table's text, looked up once per format.
    const CString& Text(int id);
    CString YesNo(bool flag) { return Text(flag ? 2962 : 2963); }

private:
    nrKvLengthUnit m_length;
    nrKvAngleUnit m_angle;
    std::map<int, CString> m_texts;
};
