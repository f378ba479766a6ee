#pragma once
// A host that records what the game asks of it and can pretend to lack
// any method.
#include <set>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"

namespace wwtest {

struct HostRequest {
    std::string classPath, method, signature;
    std::vector<std::string> args;
    bool operator==(const HostRequest&) const = default;
};

class RecordingHost : public ww::HostBridge {
public:
    bool callStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature,
                          const std::vector<std::string>& args) override {
        if (missing.count(method)) return false;
        requests.push_back({classPath, method, signature, args});
        return true;
    }
    std::vector<HostRequest> requests;
    std::set<std::string> missing;
};

}  // namespace wwtest
