// nrqoxPartDoc: the add-in's handler of one host part, and nrqoxKvPartDoc, the class
// that is made for every open part and every distinct part of an assembly. This first
// form is the part wrapper itself; the search lists it owns come with their classes.
#pragma once

#include "addin/CKvPartDoc.h"

class nrqoxPartDoc : public CKvPartDoc {
public:
    explicit nrqoxPartDoc(IKvModelDoc* document) : CKvPartDoc(document) {}
    ~nrqoxPartDoc() override = default;
};

class nrqoxKvPartDoc : public nrqoxPartDoc {
public:
    explicit nrqoxKvPartDoc(IKvModelDoc* document) : nrqoxPartDoc(document) {}
    ~nrqoxKvPartDoc() override = default;
};
