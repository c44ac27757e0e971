// nrModelDialogList: what a list with criteria and replacement models of one class and
// find and modify dialogs shares. The constructor makes the two models (their
// parameters reset by `reset`) and the two dialogs (the modify one of the find
// dialog's own class in mode 2, else of its own class) and makes the models the
// active ones; the destructor deletes all four.
//
//   class nrDomeList : public nrModelDialogList<nrCopyModifyList, modDome, kvUIDome> ...
//   nrDomeList::nrDomeList() : nrModelDialogList(ResetDomeParameters) {}
//   nrDomeList::~nrDomeList() = default;   // in the .cpp, where Model and Dialog are complete
#pragma once

#include <type_traits>

class modFeature;

template <class Base, class Model, class Dialog, class ModifyDialog = Dialog>
class nrModelDialogList : public Base {
public:
    Model* criteria = nullptr;
    Model* replacement = nullptr;
    Dialog* findDialog = nullptr;
    ModifyDialog* modifyDialog = nullptr;

protected:
    explicit nrModelDialogList(void (*reset)(modFeature*)) {
        criteria = new Model(nullptr, nullptr);
        replacement = new Model(nullptr, nullptr);
        reset(criteria);
        reset(replacement);
        findDialog = new Dialog(nullptr);
        modifyDialog = new ModifyDialog(nullptr);
        if constexpr (std::is_same_v<Dialog, ModifyDialog>) modifyDialog->m_dialogMode = 2;
        this->activeCriteria = criteria;
        this->activeReplacement = replacement;
    }
    ~nrModelDialogList() override {
        delete criteria;
        criteria = nullptr;
        delete replacement;
        replacement = nullptr;
        delete findDialog;
        findDialog = nullptr;
        delete modifyDialog;
        modifyDialog = nullptr;
        this->activeCriteria = this->activeReplacement = nullptr;
    }
};
