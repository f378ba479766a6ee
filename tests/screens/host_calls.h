#pragma once
// A host that records every call the game makes to it, for the menus' tests.
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"

namespace wwtest {

class RecordingHost : public ww::HostBridge {
public:
    bool callStaticMethod(const std::string&, const std::string& method, const std::string&,
                          const std::vector<std::string>&) override {
        calls.push_back(method);
        return true;
    }
    int count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c == method;
        return n;
    }
    std::vector<std::string> calls;
};

inline RecordingHost& host() {
    static RecordingHost h;
    return h;
}
inline void clearHostCalls() {
    host().calls.clear();
}
// By the host method's name ("SaveImageAndroidJNI", "getInstance").
inline int hostCallCount(const std::string& method) {
    return host().count(method);
}

}  // namespace wwtest
