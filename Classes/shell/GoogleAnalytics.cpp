/*
 * Passes the tracking id and screen names to static methods of the host's analytics class, and
 * logs a call that fails without telling the caller.
 */
#include "shell/GoogleAnalytics.h"

#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";
constexpr const char* kAnalytics = "org/pellium/lib/PelliumGoogleAnalytics";

// The signature is fixed, so this only reaches methods taking one String and returning void.
void callWithText(const char* method, const std::string& text) {
    if (!ww::callHostStaticMethod(kAnalytics, method, "(Ljava/lang/String;)V", {text}))
        ww::logTag(kTag, "Failed to find static method of %s", method);
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    callWithText("setTrackerWithTrackingId", trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    ww::logTag(kTag, "called");
    callWithText("sendScreen", screenName);
}
