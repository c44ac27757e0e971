// The application's modelling object and its registration as the running application.
#include "hostsim/HsApplication.h"
#include "hostsim/brep/HsBrepModeler.h"

namespace {

const wchar_t kProgId[] = L"Korvane.Application";
KV_DEFINE_GUID(CLSID_HsApplication, 0x4B56F001u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);

} // namespace

HRESULT HsApplication::GetModeler(IKvModeler** modeler) {
    HS_CHECK_OUT(modeler);
    HS_FAULT_OBJ("IKvApp::GetModeler", modeler);
    *modeler = HsBrepModeler::NewTransient();
    return S_OK;
}

void HsApplication::RegisterRunning() {
    KvRegisterProgID(kProgId, CLSID_HsApplication);
    RegisterActiveObject(static_cast<IKvApp*>(this), CLSID_HsApplication, ACTIVEOBJECT_WEAK,
                         &runningRegistration_);
}

void HsApplication::RevokeRunning() {
    if (runningRegistration_) RevokeActiveObject(runningRegistration_, nullptr);
    runningRegistration_ = 0;
    IUnknown* other = nullptr;
    // The identifier stays while another simulated application still runs.
    if (FAILED(GetActiveObject(CLSID_HsApplication, nullptr, &other))) KvRevokeProgID(kProgId);
    if (other) other->Release();
}
