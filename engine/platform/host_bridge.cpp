/*
 * Holds one process-wide pointer to the installed host and passes calls on to it; without a host a
 * call just reports false.
 */
#include "engine/platform/host_bridge.h"

namespace ww {

namespace {
HostBridge* g_host = nullptr;
}

bool hostCallTakesText(HostCall call) {
    switch (call) {
        case HostCall::LanguageCode:
        case HostCall::SharePicture:
        case HostCall::SaveToGallery:
        case HostCall::StartAnalytics:
        case HostCall::SendScreen:
            return true;
        default:
            return false;
    }
}

HostBridge* setHostBridge(HostBridge* host) {
    HostBridge* previous = g_host;
    g_host = host;
    return previous;
}

HostBridge* getHostBridge() {
    return g_host;
}

bool callHost(HostCall call, const std::string& text) {
    // Text given to a call that takes none is replaced by an empty string before the host sees it.
    return g_host && g_host->call(call, hostCallTakesText(call) ? text : std::string());
}

}  // namespace ww
