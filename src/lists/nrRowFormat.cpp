/*
 * Turns lengths, angles and string ids into row texts, keeping each unit and text once it is
 * fetched.
 */
#include "lists/nrRowFormat.h"

#include "model/TextLookup.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

// The flag must be the unit's own: with the other unit's flag, this one could be left without a
// document.
CString ValueText(nrBaseUnit& unit, bool& bound, double value) {
    if (!bound) unit.SetDocument(ActiveHostDocument());
    bound = true;
    return unit.ValueToText(value, true, false);
}

} // namespace

CString nrRowFormat::Length(double value) {
    return ValueText(m_length, m_lengthBound, value);
}

CString nrRowFormat::Angle(double value) {
    return ValueText(m_angle, m_angleBound, value);
}

// The reference stays valid as more texts are added, since inserting into a std::map moves no
// element.
const CString& nrRowFormat::Text(int id) {
    auto found = m_texts.find(id);
    if (found == m_texts.end()) found = m_texts.emplace(id, LoadResString(id)).first;
    return found->second;
}
