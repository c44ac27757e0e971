// The part wrapper's bodies, the size maps of the automatic simplification and the
// fillet-search pair.
#include "addin/CKvPartDoc.h"

#include <vector>

#include "addin/CKvModelDocExPtr.h"

namespace {

const int kPartMassRecordSize = 12;

// The caller owns the returned reference and must release it; null without a document or when it
// has no part interface.
IKvPartDoc* PartOf(IKvModelDoc* document) {
    IKvPartDoc* part = nullptr;
    if (document) document->QueryInterface(IID_IKvPartDoc, reinterpret_cast<void**>(&part));
    return part;
}

bool HasBodies(IKvPartDoc* part, LONG kind) {
    VARIANT bodies;
    VariantInit(&bodies);
    part->GetBodies(kind, 0, &bodies);
    // The variant starts as VT_EMPTY, so a query that leaves it untouched counts as no bodies.
    const bool any = bodies.vt != VT_EMPTY;
    VariantClear(&bodies);
    return any;
}

} // namespace

bool CKvPartDoc::GetBodies(NRFpArray<IBody2*>& bodies, int kind, bool flag) {
    IKvPartDoc* part = PartOf(m_document);
    if (!part) return false;
    IKvEnumBodies* list = nullptr;
    if (SUCCEEDED(part->EnumBodies(kind, flag ? 1 : 0, &list)) && list) {
        for (;;) {
            IBody2* body = nullptr;
            ULONG fetched = 0;
            // An enumerator can end with a success code, so the fetched count is tested as well as
            // the result. The reference that came with the body passes to the array.
            if (FAILED(list->Next(1, &body, &fetched)) || fetched != 1 || !body) break;
            bodies.Add(body);
        }
        list->Release();
    }
    part->Release();
    return bodies.GetSize() >= 1;
}

bool CKvPartDoc::IsEmpty() {
    LONG type = 0;
    // A document whose type cannot be read, or that is not a part, counts as empty.
    if (!m_document || FAILED(m_document->GetType(&type)) || type != kvDocPart) return true;
    IKvPartDoc* part = PartOf(m_document);
    if (!part) return true;
    const bool empty = !HasBodies(part, 0) && !HasBodies(part, 1);
    part->Release();
    return empty;
}

IFeature* CKvPartDoc::GetFeatureByName(CString name) {
    return LookUpFeature(name, nullptr);
}

IFeature* CKvPartDoc::LookUpFeature(CString name, bool* failed) {
    if (failed) *failed = false;
    IKvPartDoc* part = PartOf(m_document);
    if (!part) {
        // Having no document is not a host failure; a document that refuses the part interface is.
        if (failed) *failed = m_document != nullptr;
        return nullptr;
    }
    BSTR text = SysAllocString(name);
    IFeature* feature = nullptr;
    if (FAILED(part->FindFeature(text, &feature))) {
        feature = nullptr;
        if (failed) *failed = true;
    }
    SysFreeString(text);
    part->Release();
    return feature;
}

double CKvPartDoc::GetBodyVolume(IBody2* body) {
    if (!body) return 0.0;
    // Starts at a value other than 0, so a kind the host does not write gives 0.0 instead of
    // passing for a solid.
    LONG kind = 5;
    body->GetBodyKind(&kind);
    if (kind != 0) return 0.0;
    double record[kPartMassRecordSize] = {};
    body->IGetMassProperties(1.0, record);
    return record[3];
}

// Gathers the distinct bodies behind the feature's faces, then takes the smallest of their entries
// in the body size map. Faces on bodies recorded as 8.0 and 2.5 give 2.5. It reads the map and
// computes no volume itself, so ComputeBodySizes fills that map before calling it.
double CKvPartDoc::GetFeatureBodyVolume(IFeature* feature) {
    LONG count = 0;
    if (!feature || FAILED(feature->GetFaceCount(&count)) || count < 1) return 0.0;
    std::vector<IFace*> faces(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    if (FAILED(feature->GetFaces(count, faces.data(), &filled))) filled = 0;
    // The host's count is capped at the size of the buffer, so the loop cannot read past it.
    filled = std::min(filled, count);
    NRFpArray<IBody*> bodies;
    for (LONG i = 0; i < filled; ++i) {
        IFace* face = faces[static_cast<size_t>(i)];
        if (!face) continue;
        IBody* body = nullptr;
        if (SUCCEEDED(face->IGetBody(&body)) && body) {
            bool known = false;
            // Bodies are told apart by pointer. A repeated one gives its extra reference back at
            // once, so the array holds one reference for each entry.
            for (int j = 0; j < bodies.GetSize() && !known; ++j) known = bodies.GetAt(j) == body;
            if (known) body->Release();
            else bodies.Add(body);
        }
        face->Release();
    }
    double smallest = 0.0;
    for (int j = 0; j < bodies.GetSize(); ++j) {
        IBody* body = bodies.GetAt(j);
        double value = 0.0;
        IBody2* key = nullptr;
        // The map is keyed by IBody2 pointers while the faces answer IBody, so the matching
        // interface is fetched for the lookup. A body that is not in the map leaves the value at
        // 0.0.
        if (m_bodySizes && SUCCEEDED(body->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&key))) && key) {
            m_bodySizes->Lookup(key, value);
            key->Release();
        }
        // The first value is taken as it is; compared with the initial 0.0, no positive volume
        // would ever be chosen.
        if (j == 0 || smallest > value) smallest = value;
        body->Release();
    }
    return smallest;
}

bool CKvPartDoc::ComputeBodySizes() {
    // An existing feature map marks the work as done. ClearSizeMaps deletes it, and the next call
    // then measures the part afresh.
    if (m_featureSizes) return true;
    m_featureSizes = new CKvFeatureSizeMap(10);
    NRFpArray<IBody2*> bodies;
    if (!GetBodies(bodies, -1, false)) return false;
    m_bodySizes = new CKvBodySizeMap(10);
    for (int i = 0; i < bodies.GetSize(); ++i) {
        IBody2* body = bodies.GetAt(i);
        if (!body) continue;
        double existing = 0.0;
        // The references from GetBodies are released at the end of this method, so the key needs
        // another. A body met twice gets just one, matching the single release in ClearSizeMaps.
        if (!m_bodySizes->Lookup(body, existing)) body->AddRef(); // the key's own reference
        m_bodySizes->SetAt(body, GetBodyVolume(body));
    }
    // With one body, the features met all get its volume without being asked for faces. With
    // several, a feature without faces gets no entry.
    const bool single = bodies.GetSize() == 1;
    const double singleVolume = single ? GetBodyVolume(bodies.GetAt(0)) : 0.0;

    bool visited = false;
    IFeature* feature = nullptr;
    if (m_document && SUCCEEDED(m_document->GetFirstFeature(&feature))) {
        while (feature) {
            visited = true;
            // Tells whether the map takes over the reference the walk holds on this feature. It
            // does so for a new key; a feature already in the map, or one left out of it, is
            // released.
            bool keep = false;
            double existing = 0.0;
            const bool known = m_featureSizes->Lookup(feature, existing) != FALSE;
            if (single) {
                m_featureSizes->SetAt(feature, singleVolume);
                keep = !known;
            } else {
                LONG faces = 0;
                if (SUCCEEDED(feature->GetFaceCount(&faces)) && faces > 0) {
                    m_featureSizes->SetAt(feature, GetFeatureBodyVolume(feature));
                    keep = !known;
                }
            }
            IFeature* next = nullptr;
            // The successor is fetched before the current feature is released, because the call
            // needs the current one alive.
            const HRESULT hr = feature->GetNextFeature(&next);
            if (!keep) feature->Release();
            if (FAILED(hr)) {
                if (next) next->Release();
                break;
            }
            feature = next;
        }
    }
    for (int i = 0; i < bodies.GetSize(); ++i)
        if (IBody2* body = bodies.GetAt(i)) body->Release();
    return visited;
}

// Leaving early on a null feature map skips no body sizes, since ComputeBodySizes creates the
// feature map first. Keys are released while the maps still exist, as deleting a map does not
// release the pointers in it.
void CKvPartDoc::ClearSizeMaps() {
    if (!m_featureSizes) return;
    for (POSITION at = m_featureSizes->GetStartPosition(); at;) {
        IFeature* feature = nullptr;
        double value = 0.0;
        m_featureSizes->GetNextAssoc(at, feature, value);
        if (feature) feature->Release();
    }
    delete m_featureSizes;
    m_featureSizes = nullptr;
    if (!m_bodySizes) return;
    for (POSITION at = m_bodySizes->GetStartPosition(); at;) {
        IBody2* body = nullptr;
        double value = 0.0;
        m_bodySizes->GetNextAssoc(at, body, value);
        if (body) body->Release();
    }
    delete m_bodySizes;
    m_bodySizes = nullptr;
}

void CKvPartDoc::PrepareFilletSearch() {
    // A name left from an earlier search would move the tree to a stale place.
    m_storedItemName.Empty();
    CKvModelDocExPtr docEx(m_document);
    if (!docEx.Get()) return;
    LONG count = 0;
    if (FAILED(docEx.Get()->GetTreeItemCount(&count))) return;
    for (LONG i = 0; i < count; ++i) {
        IKvTreeItem* item = nullptr;
        if (FAILED(docEx.Get()->GetTreeItem(i, &item)) || !item) continue;
        VARIANT_BOOL flag = 1;
        // An item whose flag cannot be read is passed over, so the name comes from the first item
        // that reports 0.
        const bool found = SUCCEEDED(item->GetFlag(&flag)) && flag == 0;
        if (found) {
            BSTR name = nullptr;
            item->GetName(&name);
            // The string takes its own copy, so the host's text can be freed right after.
            m_storedItemName = name;
            SysFreeString(name);
        }
        item->Release();
        if (found) return;
    }
}

void CKvPartDoc::FinishFilletSearch() {
    // An empty name means the search stored no item, and the tree then stays where it is.
    if (!m_aux1 || m_storedItemName.IsEmpty()) return;
    BSTR name = SysAllocString(m_storedItemName);
    VARIANT_BOOL done = 0;
    m_aux1->SetTreePosition(4, name, &done);
    SysFreeString(name);
}
