// The English dialog templates: each with its controls.
#include "EnglishResources.h"

const std::vector<KvDialogTemplate>& EnglishDialogs() {
    static const std::vector<KvDialogTemplate> dialogs = {};
    return dialogs;
}
