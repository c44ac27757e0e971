// The simplification slots of nrFeatureList. Until the simplification candidates are
// part of the build these collect nothing and show no row.
#include "lists/nrFeatureList.h"

void nrFeatureList::AddSimplifyRow(CListCtrl*, nrAPSFeature*, int, int, int) {}

int nrFeatureList::CollectSimplifyCandidates(nrqoxPartDoc*, ComponentRecord*, int) {
    return 0;
}

int nrFeatureList::CollectSimplifyCandidatesBySize(CListCtrl*, int, int, int) {
    return 0;
}

void nrFeatureList::AddAssemblySimplifyRow(const CString&, CListCtrl*, nrAPSFeature*, int, int, int) {}

void nrFeatureList::DeleteSimplifyItems() {
    // Nothing can have been collected yet; the records' class deletes them once it
    // is part of the build.
    simplifyItems.RemoveAll();
}
