#include "shell/GoogleAnalytics.h"

#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";

// `method` names the tracker's own method in the log when the host lacks it.
void callWithText(ww::HostCall call, const char* method, const std::string& text) {
    if (!ww::callHost(call, text)) ww::logTag(kTag, "Failed to find static method of %s", method);
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    callWithText(ww::HostCall::StartAnalytics, "setTrackerWithTrackingId", trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    ww::logTag(kTag, "called");
    callWithText(ww::HostCall::SendScreen, "sendScreen", screenName);
}
