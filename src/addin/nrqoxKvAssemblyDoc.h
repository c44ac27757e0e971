// nrqoxKvAssemblyDoc: the add-in's handler of one host assembly. For the assembly's
// simplification it owns seven search lists, walks the component tree, makes one part
// handler per distinct part (file path and referenced configuration), gathers every
// instance's candidates into its current list with the instance's component name
// (the path of names from the top, "Sub-1/Part-1") and configuration, and with mate
// protection on removes the candidates that the assembly's mates depend on. It also
// creates the simplified configuration, finds components by name, and selects host
// objects for the lists.
//
// One owner per object: the current list owns the candidates and models; records and
// the per-row lists keep plain pointers, and the rows of one part's instances share
// the part's objects.
#pragma once

#include <unordered_map>

#include "addin/CKvAssemblyDoc.h"
#include "addin/CxComponentInfo.h"
#include "addin/CxUniqueFeatureComponentInfo.h"
#include "mfc/CList.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "model/NRFpArray.h"

class ComponentRecord;
class nrFeatureList;

class nrqoxKvAssemblyDoc : public CKvAssemblyDoc {
public:
    static constexpr int kListCount = 7;

    // The current list is the one of the command sheet's feature type, or the first
    // list when there is no sheet or the assembly keeps no list of that type.
    explicit nrqoxKvAssemblyDoc(IKvModelDoc* document);
    // The slot of the list of a command sheet's feature-type text; -1 for a type the
    // assembly keeps no list of, or an unknown text.
    static int ListIndexForTypeText(const CString& text);
    ~nrqoxKvAssemblyDoc() override;

    void SetSuppressedCount(int count) { m_suppressedCount = count; }
    int GetSuppressedCount() const { return m_suppressedCount; }
    void SetStateFlag(bool flag) { m_stateFlag = flag; }
    bool GetStateFlag() const { return m_stateFlag; }

    // Selects a host object with the host's resources current: flag 1 appends it
    // (the feature select with append and mark 0), any other flag selects it alone
    // (the entity select). The host's answer (non-zero when selected); 0 without a
    // document or an object, or when the object offers neither select.
    int SelectEntity(BYTE flag, IDispatch* object);

    // --- One Simplify run: clear, mate option, content test, walk, rows ---
    void ClearResults();
    void SetMateProtection(int on) { m_mateProtection = on; }
    int GetMateProtection() const { return m_mateProtection; }
    // False without a document, or when the root has neither a model nor children.
    bool HasContent();
    void CollectComponents();
    void ShowResults(CListCtrl* list);

    // --- The apply step ---
    CStringList& GetComponentsToPrepare() { return m_componentsToPrepare; }
    // A component by its name from the top ("Sub-1/Part-1"), exact; the caller
    // releases it. None when there is none.
    IKvComponent* FindComponent(const CString& name);
    // Creates the configuration named on the Simplify page (blanks trimmed), derived
    // from the active one. False, with string 3065, for an invalid or existing name,
    // and false when the host adds no configuration.
    bool CreateSimplifiedConfig();

    // --- Lists and rows ---
    nrFeatureList* GetList(int index) const { return index >= 0 && index < kListCount ? m_lists[index] : nullptr; }
    nrFeatureList* GetCurrentList() const { return m_currentList; }
    void SetCurrentList(nrFeatureList* list) { m_currentList = list; }
    // One entry per row key of the current list (its found index): the name of the
    // component in which the row's feature was found and that component's
    // configuration. A key out of range reads as empty text and is not written.
    // Arrays: every row of an assembly run reads its entries by key.
    CStringArray& GetCandidateComponentNames() { return m_candidateComponentNames; }
    CStringArray& GetCandidateConfigurations() { return m_candidateConfigurations; }
    CString GetCandidateComponentName(int key) const { return EntryAt(m_candidateComponentNames, key); }
    CString GetCandidateConfiguration(int key) const { return EntryAt(m_candidateConfigurations, key); }
    void SetCandidateConfiguration(int key, const CString& name) {
        if (key >= 0 && key < m_candidateConfigurations.GetSize()) m_candidateConfigurations.SetAt(key, name);
    }
    // The distinct parts records (the component walk's, then the assembly-context
    // suppression's).
    CList<CxComponentInfo>& GetDistinctParts() { return m_distinctParts; }
    // Beside each record the assembly-context suppression appends, by its position: the
    // file path of the part document it was made for, with a copy of the record, so that
    // a position that came to hold another record is not taken for it.
    struct DerivedRecordDocument {
        CxComponentInfo record;
        CString document;
    };
    std::unordered_map<POSITION, DerivedRecordDocument>& GetDerivedRecordDocuments() { return m_derivedDocuments; }
    int GetRecordCount() const { return m_recordCount; }
    ComponentRecord* GetRecord(int i) const { return i >= 0 && i < m_recordCount ? m_records.GetAt(i) : nullptr; }
    // The mates collected for mate protection.
    int GetProtectingMateCount() const { return m_mates.GetSize(); }
    int GetProtectedFeatureCount() const { return m_protectedFeatures.GetSize(); }

protected:
    void VisitComponent(IKvComponent* component, int& count);
    // A part component (a leaf) of the walk: its record collects the candidates.
    void VisitPart(IKvComponent* component, const CString& name, int& count);
    bool RegisterUniquePart(IKvComponent* component, int& count);
    void NoteComponentToPrepare(IKvComponent* component);
    IKvComponent* FindComponentInTree(const CString& name, IKvComponent* component);

    // Mate protection (nrqoxKvAssemblyDocMates.cpp).
    void CollectMates(IKvComponent* component);
    void ProcessMates();
    void RegisterMateFeature(IFeature* feature, IKvComponent* component);
    void RegisterParents(IFeature* feature, IKvComponent* component);
    void ApplyMateProtection();
    bool IsProtected(IFeature* feature, IKvComponent* component);
    void RemoveRow(int i);

private:
    static CString EntryAt(const CStringArray& entries, int key) {
        return key >= 0 && key < entries.GetSize() ? entries.GetAt(key) : CString();
    }
    // Every entry holds its own reference, repeated pointers too.
    template <class T> static void ReleaseAll(NRFpArray<T*>& array) {
        for (int i = array.GetSize() - 1; i >= 0; --i)
            if (array.GetAt(i)) array.GetAt(i)->Release();
        array.RemoveAll();
    }

    nrFeatureList* m_currentList = nullptr;
    CStringList m_componentsToPrepare{10};
    CStringArray m_candidateComponentNames;
    CStringArray m_candidateConfigurations;
    CList<CxComponentInfo> m_distinctParts{10};
    std::unordered_map<POSITION, DerivedRecordDocument> m_derivedDocuments;
    NRFpArray<IKvMate*> m_mates;
    NRFpArray<IKvComponent*> m_protectedComponents;
    NRFpArray<IFeature*> m_protectedFeatures;
    int m_mateProtection = 0;
    // A mate, its entities or the features they lie on could not all be read: which
    // candidates mates depend on is not known, so none is kept as a candidate.
    bool m_matesUnread = false;
    // A host text of the mate protection; a failed read marks the mates unread.
    template <class Object> CString MateText(Object* object, HRESULT (Object::*get)(BSTR*));
    int m_recordCount = 0;
    nrFeatureList* m_lists[kListCount] = {};
    NRFpArray<ComponentRecord*> m_records;
    CList<CxUniqueFeatureComponentInfo> m_registeredFeatures{10};
    CList<CxUniqueFeatureComponentInfo> m_protectionAnswers{10};
    // Features already met by RegisterParents in one protection pass (one reference each).
    NRFpArray<IFeature*> m_parentsSeen;
    int m_suppressedCount = 0;
    bool m_stateFlag = false;
};
