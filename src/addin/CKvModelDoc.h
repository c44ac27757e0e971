// CKvModelDoc: the add-in's wrapper of one open host document. It owns one reference
// on the host document, one on each of the two auxiliary interfaces of its extended
// interface (the feature manager and the mass-property/attachment interface), the
// wrappers of the document's model views and its mass-property record. Every host
// question first tests for a document and otherwise answers its default ("" for
// texts, -1 for counts, false for tests, null for objects); failed host calls leave
// the defaults. Only the option warning ever speaks to the user.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

class CKvApp;
class CKvGraphicsView;

class CKvModelDoc : public CObject {
public:
    // Takes over the caller's reference on the document (none is added).
    explicit CKvModelDoc(IKvModelDoc* document);
    // Deletes the record, then the view wrappers, then gives back the host interfaces.
    ~CKvModelDoc() override;
    CKvModelDoc(const CKvModelDoc&) = delete;
    CKvModelDoc& operator=(const CKvModelDoc&) = delete;

    virtual void SetApplication(CKvApp* application);
    // A new, unattached view wrapper.
    virtual CKvGraphicsView* CreateView();
    virtual bool RefreshMassProperties();
    virtual bool IsEmpty() { return false; }
    // True when the document has an object under edit.
    virtual bool IsEditing();
    // The feature of that name with a reference for the caller; none here.
    virtual IFeature* GetFeatureByName(CString name);

    CKvApp* GetApplication() const { return m_application; }
    // Borrowed: no reference is added.
    IKvModelDoc* GetModelDoc() const { return m_document; }
    // The extended interface with a reference for the caller; null when there is none.
    IKvModelDocEx* GetModelDocEx();
    bool IsActiveDocument() const;
    // 0 part, 1 assembly, 2 drawing, 3 anything else or no document.
    int GetDocumentKind();
    void Refresh();

    // "" for a document that was never saved.
    CString GetPathName();
    CString GetTitle();
    // A path the document stands for instead of its own (a copy made for it); "" for none.
    const CString& GetAlternativePath() const { return m_alternativePath; }
    void SetAlternativePath(const CString& path) { m_alternativePath = path; }

    // Views. AddView takes over the caller's reference on the host view.
    void AddView(IKvModelView* view);
    void RemoveView(CKvGraphicsView* view);
    CKvGraphicsView* FindView(IKvModelView* view) const;
    CKvGraphicsView* GetActiveView();
    int GetViewCount() const { return static_cast<int>(m_views.GetCount()); }

    // Configurations; names compare without regard to case.
    int GetConfigurationCount();
    // Copies at most *count names into names; *count becomes the number copied.
    void GetConfigurationNames(int* count, CString* names);
    CString GetActiveConfigName();
    CString GetActiveConfigText();
    bool HasConfiguration(const CString& name);
    // base_1, base_2, ...: the first that no configuration bears (never base itself).
    CString MakeUniqueConfigName(const CString& base);
    // An empty parent name adds through the extended interface, otherwise through the
    // configuration manager. True when the host made a configuration.
    bool AddConfiguration(const CString& name, const CString& comment, const CString& alternateName, int options,
                          IKvConfiguration** configuration, const CString& parentName,
                          const CString& description);
    bool ShowConfiguration(const CString& name);

    // ---- utilities: preferences and toggles ----
    bool GetTogglePreference(int id);
    bool SetTogglePreference(int id, int value);
    void SaveToggles();
    void ClearToggle197();
    void ClearToggles32And33();
    void RestoreToggles();
    void SaveToggle3();
    void ClearToggle3();
    // Refreshes the document when the saved value was on.
    void RestoreToggle3();
    // -1 and -1.0 without a host document.
    int GetIntPreference(int id);
    double GetDoublePreference(int id);

    // Values of the mass-property record; 0.0 without one.
    double GetMassElement0() const { return MassValue(0); }
    double GetMassElement1() const { return MassValue(1); }
    double GetMassElement2() const { return MassValue(2); }
    double GetMassVolume() const { return MassValue(3); }
    double GetMassElement5() const { return MassValue(5); }

    // Feature tree counts that leave out the reference planes, origin profile and folders.
    int CountUserFeatures();
    int CountSuppressedUserFeatures();
    CString GetDetailCabinetName();

    // Named views.
    void GetViewNames(CStringArray& names);
    static bool IsCustomViewName(const CString& name);
    void GetCustomViewNames(CStringArray& names);
    void MakeUniqueViewName(CString& name);

    // Asks the user (Yes/No) before the document option is switched on; true when it is on.
    bool WarnAndEnableOption(const CString& message);

    // Component tree: adds the part and assembly components under the component.
    void CountModelComponents(int* count, IKvComponent* component);
    static bool IsPartComponent(IKvComponent* component);
    static bool IsAssemblyComponent(IKvComponent* component);

    // Side archive and attached files.
    bool PackSideArchive(const CString& folder);
    bool AttachFile(const CString& path);
    CString FindAttachedFile(const CString& fileName);
    bool HasAttachedFile(const CString& fileName);
    void ReadDocumentState();
    void PassFileAttributes();
    bool HasAttachment() const { return m_attached; }
    SHORT GetDocumentState() const { return m_documentState; }

    // Length in bytes of the document's file; 0 without a path or file.
    ULONGLONG GetFileLength();
    // The distinct non-empty texts of the first of the document's seven item lists
    // (case ignored) into texts, and the fifth list as it came (the caller clears it);
    // answers the number of texts.
    static int GetDistinctListTexts(IKvModelDoc* document, CStringArray& texts, VARIANT& fifthList);

    // One-call operations of the document's further interface. Without a document the
    // commands and the save-reminder operations answer S_FALSE; ForceRebuild and
    // SetUndoLevels, which act on the document, answer E_POINTER.
    HRESULT ZoomToFit();
    HRESULT ClearUndoHistory();
    HRESULT ShowAllBodies();
    HRESULT ForceRebuild();
    // Not sent while the active view shows hidden lines (display value 2, also when
    // the view cannot tell); S_FALSE then.
    HRESULT RepaintGraphics();
    int CountEntitiesOfType(int type);           // 0 by default
    CString GetLayerName(int index);             // "" by default
    CString GetLayerDescription(int index);      // "" by default
    bool IsReadOnly();
    bool IsLightweight();
    int GetEdgeSegmentCount(SHORT quality, SHORT kind); // index count halved; 0 by default
    CString GetCustomProperty(const CString& configuration, const CString& name);
    int GetCustomPropertyType(const CString& configuration, const CString& name); // -1 by default
    int GetCustomPropertyCount(const CString& configuration);                     // -1 by default
    // A new array of GetCustomPropertyCount texts (the caller deletes it); null when
    // that count is below 1. *count is the array's length.
    CString* GetCustomPropertyNames(const CString& configuration, int* count);
    HRESULT GetSaveReminder(bool* set);
    HRESULT SetSaveReminder(bool set);
    HRESULT SetUndoLevels(int levels);
    int GetObjectId(IDispatch* object); // -1 by default
    // Ten values each: colour (3), ambient, diffuse, specular, position or direction
    // (3), spread. True when the host added the light.
    bool AddDirectionalLight(const double values[10]);
    bool AddSpotLight(const double values[10]);

protected:
    double MassValue(int index) const { return m_massRecord ? m_massRecord[index] : 0.0; }

    IKvModelDoc* m_document;
    CObList m_views{10};
    CKvApp* m_application = nullptr;
    int m_savedToggles[4] = {0, 0, 0, 0}; // 197, 32, 33, 3
    SHORT m_documentState = 0;
    double* m_massRecord = nullptr;
    IKvFeatureManager* m_aux1 = nullptr;
    IKvDocAux2* m_aux2 = nullptr;
    bool m_attached = false;
    CString m_alternativePath;
};

// The folder type names, made at load and gone at unload.
void InitFolderTypeNames();
void FreeFolderTypeNames();
// The view-name counter, for tests (it is never reset otherwise).
int& ViewNameCounter();
