#include "addin/nrqoxApp.h"

namespace {
nrqoxApp* g_addinApp = nullptr;
nrMessageMap* g_publishedMessageMap = nullptr;
} // namespace

nrqoxApp::nrqoxApp() {
    g_addinApp = this;
}

nrqoxApp::~nrqoxApp() {
    if (g_addinApp == this) g_addinApp = nullptr;
}

CString nrqoxApp::GetAppName() {
    return L"QuonixKv";
}

void nrqoxApp::PublishMessageMap(nrMessageMap* map) {
    g_publishedMessageMap = map;
}

nrMessageMap* nrqoxApp::GetPublishedMessageMap() {
    return g_publishedMessageMap;
}

nrqoxApp* GetAddinApp() {
    return g_addinApp;
}
