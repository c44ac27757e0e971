#include "lists/nrRowFormat.h"

#include "model/TextLookup.h"
#include "ui/dialogs/kvUIDialogRules.h"

nrRowFormat::nrRowFormat() : m_length(ActiveHostDocument()), m_angle(ActiveHostDocument()) {}

const CString& nrRowFormat::Text(int id) {
    auto found = m_texts.find(id);
    if (found == m_texts.end()) found = m_texts.emplace(id, LoadResString(id)).first;
    return found->second;
}
