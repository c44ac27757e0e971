// CObject and run-time class information: the root of the class library's objects.
// A class that declares DECLARE_DYNAMIC (or DECLARE_DYNCREATE) in its body and
// IMPLEMENT_DYNAMIC (or IMPLEMENT_DYNCREATE) in one source file can be asked for its
// class (GetRuntimeClass, IsKindOf) and, with DYNCREATE, be created from it
// (CRuntimeClass::CreateObject, which answers null for a class that cannot be).
// Objects are not copyable, as on the home platform.
#pragma once

#include "mfc/AfxCore.h"

class CObject;
// Serialisation and diagnostic dumps are not modelled; the virtual slots exist so
// that derived classes keep the home platform's layout of virtual operations.
class CArchive;
class CDumpContext;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                                       \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),  \
                                                         0xFFFF, pfnNew, RUNTIME_CLASS(base_class_name)};    \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* cls) const;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};
