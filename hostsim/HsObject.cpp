/*
 * Ties each host object to the audit, which lists it from construction to destruction.
 */
#include "hostsim/HsObject.h"

HsObject::HsObject(const char* kind) : kind_(kind) {
    HsAudit::Instance().Register(this);
}

HsObject::~HsObject() {
    HsAudit::Instance().Unregister(this);
}

ULONG HsObject::ReleaseHostRef() {
    // Checked first because refs_ is unsigned and would wrap below zero.
    if (refs_ == 0) {
        HsAudit::Instance().RecordOverRelease(this);
        return 0;
    }
    return --refs_;
}

void HsObject::Dispose(HsObject* object) {
    if (!object) return;
    if (object->refs_ == 0) {
        delete object;
        return;
    }
    HsAudit::Instance().Keep(object);
}

void HsObject::MakeTransient() {
    HsAudit::Instance().Keep(this);
}
