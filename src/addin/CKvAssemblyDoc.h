// CKvAssemblyDoc: the wrapper of one open host assembly. It owns the assembly's event
// sink (created and connected when it is given its application) and the hooks the
// sink calls for the assembly events (each does nothing and answers 1), keeps the
// root component of the active configuration at hand, classifies components as part
// or assembly files and prepares a component's state for the simplification's apply
// step.
#pragma once

#include "addin/CKvModelDoc.h"

class kvxAssemblyEvents;

class CKvAssemblyDoc : public CKvModelDoc {
public:
    explicit CKvAssemblyDoc(IKvModelDoc* document) : CKvModelDoc(document), m_root(document) {}
    ~CKvAssemblyDoc() override;

    void SetApplication(CKvApp* application) override;
    // True when the active configuration has no root or the root has no children.
    bool IsEmpty() override;

    virtual int OnEvent21() { return 1; }
    virtual int OnEvent3() { return 1; }
    virtual int OnEvent18(LONG, const CString&) { return 1; }
    virtual int OnEvent20(LONG, const CString&) { return 1; }
    virtual int OnEvent11() { return 1; }
    virtual int OnEvent5() { return 1; }
    virtual int OnEvent33() { return 1; }

    kvxAssemblyEvents* GetEventSink() const { return m_events; }

    // The root component of the active configuration, borrowed: valid until the next
    // call or the wrapper's end. None without a document or an active configuration.
    IKvComponent* GetRootComponent() { return m_root.Get(); }
    // By the extension of the component's file, ignoring case.
    static bool IsPartComponent(IKvComponent* component);
    static bool IsAssemblyComponent(IKvComponent* component);

    // Prepares a component's state in a configuration for the apply step. The user is
    // warned with the text once per document; false (stop) only when the user says No.
    bool PrepareComponent(IKvComponentEx* component, const CString& configuration, const CString& text);
    bool GetWarningAnswered() const { return m_warningAnswered; }

protected:
    // Holds one reference on the root component it last handed out.
    class RootHolder {
    public:
        explicit RootHolder(IKvModelDoc* document) : m_document(document) {}
        ~RootHolder() { Reset(); }
        IKvComponent* Get();
        void Reset() {
            if (m_root) m_root->Release();
            m_root = nullptr;
        }

    private:
        IKvModelDoc* m_document;
        IKvComponent* m_root = nullptr;
    };

    kvxAssemblyEvents* m_events = nullptr;
    RootHolder m_root;
    bool m_warningAnswered = false;
};
