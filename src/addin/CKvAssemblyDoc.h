// CKvAssemblyDoc: the wrapper of one open host assembly. It owns the assembly's event
// sink (created and connected when it is given its application) and the hooks the
// sink calls for the assembly events (each does nothing and answers 1), keeps the
// root component of the active configuration at hand, classifies components as part
// or assembly files and prepares a component's state for the simplification's apply
// step. A family of statistics over the component tree and the feature trees
// (component, part, mate and feature counts) is kept for callers that want it
// (CKvAssemblyDocStatistics.cpp).
#pragma once

#include <cstdint>

#include "addin/CKvModelDoc.h"
#include "addin/nrComponentInfo.h"
#include "mfc/CList.h"

class kvxAssemblyEvents;

class CKvAssemblyDoc : public CKvModelDoc {
public:
    explicit CKvAssemblyDoc(IKvModelDoc* document) : CKvModelDoc(document), m_root(document), m_knownComponents(10) {}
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

    // --- Statistics (CKvAssemblyDocStatistics.cpp) ---
    // Walks the tree from the root: counts of components by kind and state, distinct
    // parts and sub-assemblies, the objects the components enumerate, the depth.
    void ComputeStatistics();
    int GetPartCount() const { return m_counts.parts; }
    int GetSubAssemblyCount() const { return m_counts.subAssemblies; }
    int GetComponentCount() const { return m_counts.components; }
    int GetState0Count() const { return m_counts.state0; }
    int GetState1Count() const { return m_counts.state1; }
    int GetState3Count() const { return m_counts.state3; }
    int GetState2Count() const { return m_counts.state2; }
    int GetState4Count() const { return m_counts.state4; }
    int GetDistinctPartCount() const { return m_counts.distinctParts; }
    int GetDistinctSubAssemblyCount() const { return m_counts.distinctSubAssemblies; }
    int GetEnumeratedObjectCount() const { return m_counts.enumeratedObjects; }
    int GetDepth() const { return m_counts.depth; }
    // Counts the features of every part's document; answers the flagged ones.
    int CountPartFeatures();
    int GetPartFeatureCount() const { return m_counts.partFeatures; }
    // Each recounts the root's direct children.
    int GetTopLevelState0Count();
    int GetTopLevelState1Count();
    int GetTopLevelComponentCount();
    // Each recounts the assembly's own feature tree.
    int GetMateCount();
    int GetTreeFeatureCount();
    const CList<nrComponentInfo>& GetKnownComponents() const { return m_knownComponents; }

    static bool IsState0(IKvComponent* component) { return HasState(component, 0); }
    static bool IsState1(IKvComponent* component) { return HasState(component, 1); }
    static bool IsState2(IKvComponent* component) { return HasState(component, 2); }
    static bool IsState3(IKvComponent* component) { return HasState(component, 3); }
    static bool IsState4(IKvComponent* component) { return HasState(component, 4); }
    static bool IsMateGroup(IFeature* feature);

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

    void CountComponents(IKvComponent* component, int& depth);
    void CountEnumeratedObjects(IKvComponent* component);
    bool RegisterComponentInfo(IKvComponent* component);
    void CountTopLevel();
    void CountMatesAndFeatures();
    int CountMatesInGroup(IFeature* group);
    void CountPartFeaturesIn(IKvComponent* component);
    void CountFeaturesOfComponent(IKvComponent* component);
    static bool HasState(IKvComponent* component, LONG state);

    kvxAssemblyEvents* m_events = nullptr;
    RootHolder m_root;
    // In the order the statistics list them.
    struct Counts {
        std::int32_t parts, subAssemblies, components;
        std::int32_t state0, state1, state3, state2, state4;
        std::int32_t distinctParts, distinctSubAssemblies, enumeratedObjects;
        std::int32_t partFeatures, flaggedPartFeatures;
        std::int32_t topLevelState0, topLevelState1, topLevelComponents;
        std::int32_t mates, treeFeatures, depth;
    } m_counts = {};
    CList<nrComponentInfo> m_knownComponents;
    bool m_warningAnswered = false;
};
