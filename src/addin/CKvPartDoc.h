// CKvPartDoc: the wrapper of one open host part. Besides the base's answers it
// counts the part's solid bodies and keeps two parallel face lists (the faces of the
// part's bodies and of copies of them), which stay empty until they are collected.
#pragma once

#include "addin/CKvModelDoc.h"
#include "model/NRFpArray.h"

class CKvPartDoc : public CKvModelDoc {
public:
    explicit CKvPartDoc(IKvModelDoc* document);
    ~CKvPartDoc() override;

    // Solid bodies of the part; 0 without a part interface or bodies.
    int GetBodyCount();

    // Copies of the two face lists; the faces carry no reference of the copy's own.
    void GetBodyFaces(NRFpArray<IFace*>& faces) const { faces = m_bodyFaces; }
    void GetCopyFaces(NRFpArray<IFace*>& faces) const { faces = m_copyFaces; }

protected:
    NRFpArray<IFace*> m_bodyFaces;
    NRFpArray<IFace*> m_copyFaces;
};
