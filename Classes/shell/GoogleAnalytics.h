#pragma once
// The analytics tracker of the host: started at launch with the tracking id,
// told the name of every screen but the splash.
#include <string>

class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void sendScreen(const std::string& screenName);
};
