// How the two faces of a topology pair differ: one record per kind of change found.
// The records carry their kind only; the pair they are added to frees them.
#pragma once

class BdfFacepairChangeInfo {
public:
    explicit BdfFacepairChangeInfo(int kind) : m_kind(kind) {}
    virtual ~BdfFacepairChangeInfo() = default;
    BdfFacepairChangeInfo(const BdfFacepairChangeInfo&) = delete;
    BdfFacepairChangeInfo& operator=(const BdfFacepairChangeInfo&) = delete;
    // 0 geometry, 1 radius, 2 rotational, 3 translational.
    int GetKind() const { return m_kind; }

private:
    int m_kind;
};

class BdfFacepairGeometryChange : public BdfFacepairChangeInfo {
public:
    explicit BdfFacepairGeometryChange(int kind = 0) : BdfFacepairChangeInfo(kind) {}
};

class BdfFacepairRadiusChange : public BdfFacepairChangeInfo {
public:
    explicit BdfFacepairRadiusChange(int kind = 1) : BdfFacepairChangeInfo(kind) {}
};

class BdfFacepairRotationalChange : public BdfFacepairChangeInfo {
public:
    explicit BdfFacepairRotationalChange(int kind = 2) : BdfFacepairChangeInfo(kind) {}
};

class BdfFacepairTranslationalChange : public BdfFacepairChangeInfo {
public:
    explicit BdfFacepairTranslationalChange(int kind = 3) : BdfFacepairChangeInfo(kind) {}
};
