#pragma once
// The menus' tests stand on one recording host for the whole program.
#include "recording_host.h"

namespace wwtest {

inline RecordingHost& host() {
    static RecordingHost h;
    return h;
}
inline void clearHostCalls() {
    host().requests.clear();
}
inline int hostCallCount(ww::HostCall call) {
    return host().count(call);
}

}  // namespace wwtest
