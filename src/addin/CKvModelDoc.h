// CKvModelDoc: the add-in's wrapper of one open host document. It owns one reference
// on the host document and answers the document's questions with a default when
// there is no document ("" for texts, -1 for numbers). This form holds what the
// feature adapters and the application framework ask of it: path, title, the active
// configuration, the user preferences and the extended interface.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

class CKvApp;

class CKvModelDoc : public CObject {
public:
    // Takes over the caller's reference on the document (none is added).
    explicit CKvModelDoc(IKvModelDoc* document);
    ~CKvModelDoc() override;
    CKvModelDoc(const CKvModelDoc&) = delete;
    CKvModelDoc& operator=(const CKvModelDoc&) = delete;

    virtual void SetApplication(CKvApp* application);
    CKvApp* GetApplication() const { return m_application; }

    // Borrowed: no reference is added.
    IKvModelDoc* GetModelDoc() const { return m_document; }

    // "" for a document that was never saved.
    CString GetPathName();
    CString GetTitle();
    // The extended interface with a reference for the caller; null when there is none.
    IKvModelDocEx* GetModelDocEx();
    // A path the document stands for instead of its own (a copy made for it); "" for none.
    const CString& GetAlternativePath() const { return m_alternativePath; }
    void SetAlternativePath(const CString& path) { m_alternativePath = path; }

    CString GetActiveConfigName();
    // -1 and -1.0 without a host document.
    int GetIntPreference(int id);
    double GetDoublePreference(int id);

protected:
    IKvModelDoc* m_document;
    CKvApp* m_application = nullptr;
    CString m_alternativePath;
};
