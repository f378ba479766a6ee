#pragma once
// The host the tests stand the game on: it records what the game asks of it,
// with the game time, and can pretend it cannot do some calls.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"
#include "engine/scene/director.h"

namespace wwtest {

struct HostRequest {
    ww::HostCall call = ww::HostCall::ActivityInstance;
    std::string text;
    double time = 0;  // game time
};

class RecordingHost : public ww::HostBridge {
public:
    bool call(ww::HostCall call, const std::string& text) override {
        if (missing.count(call)) return false;
        requests.push_back({call, text, ww::Director::getInstance()->gameTime()});
        return true;
    }
    int count(ww::HostCall call) const {
        return int(std::count_if(requests.begin(), requests.end(),
                                 [call](const HostRequest& r) { return r.call == call; }));
    }
    // The texts of one call, in order (the screen names sent to analytics).
    std::vector<std::string> texts(ww::HostCall call) const {
        std::vector<std::string> out;
        for (const auto& r : requests)
            if (r.call == call) out.push_back(r.text);
        return out;
    }
    std::vector<HostRequest> requests;
    std::set<ww::HostCall> missing;
};

// Installs a host for a scope and puts the one before back.
class HostInstalled {
public:
    explicit HostInstalled(ww::HostBridge& host) : _before(ww::setHostBridge(&host)) {}
    ~HostInstalled() { ww::setHostBridge(_before); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;

private:
    ww::HostBridge* _before;
};

}  // namespace wwtest
