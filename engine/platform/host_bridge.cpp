#include "engine/platform/host_bridge.h"

namespace ww {

namespace {
HostBridge* g_host = nullptr;
}

HostBridge* setHostBridge(HostBridge* host) {
    HostBridge* previous = g_host;
    g_host = host;
    return previous;
}

HostBridge* getHostBridge() {
    return g_host;
}

bool callHostStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::vector<std::string>& args) {
    return g_host && g_host->callStaticMethod(classPath, method, signature, args);
}

}  // namespace ww
