// Tessellation records: a point, a triangle with its unit normal, the triangles of
// one face and the faces of one body. Each carries an identifier (-1 until set)
// that the tessellation fills in. A triangle owns its three points; the list
// records own their elements and delete them with themselves. The normal of three
// points on one line is not a number: the length is not tested.
#pragma once

#include "model/NRFpArray.h"

class CKvTessPoint {
public:
    CKvTessPoint(double x, double y, double z) : m_xyz{x, y, z} {}
    const double* GetCoordinates() const { return m_xyz; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }

private:
    double m_xyz[3];
    int m_id = -1;
};

class CKvTessTriangle {
public:
    CKvTessTriangle(CKvTessPoint* p0, CKvTessPoint* p1, CKvTessPoint* p2);
    ~CKvTessTriangle();
    CKvTessTriangle(const CKvTessTriangle&) = delete;
    CKvTessTriangle& operator=(const CKvTessTriangle&) = delete;

    // Copies the normal into out; nothing without out.
    void GetNormal(double* out) const;
    CKvTessPoint* GetPoint(int i) const { return m_points[i]; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }

private:
    CKvTessPoint* m_points[3];
    double m_normal[3];
    int m_id = -1;
};

// The list records: null elements are not added; ElementAt does not test bounds.
template <class T> class CKvTessList {
public:
    CKvTessList() = default;
    ~CKvTessList() {
        for (int i = 0; i < m_items.GetSize(); ++i) delete m_items.GetAt(i);
    }
    CKvTessList(const CKvTessList&) = delete;
    CKvTessList& operator=(const CKvTessList&) = delete;

    void Add(T* item) {
        if (item) m_items.Add(item);
    }
    int GetSize() const { return m_items.GetSize(); }
    T** ElementAt(int i) { return m_items.ElementAt(i); }
    // Removes without deleting; false when i is past the end.
    bool RemoveAt(int i) { return i >= 0 && m_items.RemoveAt(i); }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }

private:
    NRFpArray<T*> m_items;
    int m_id = -1;
};

class CKvTessFace : public CKvTessList<CKvTessTriangle> {};
class CKvTessBody : public CKvTessList<CKvTessFace> {};
