#pragma once
// The host in the browser: the desktop host's record of calls, with the
// browser's part of each. Screen names go to the page's local storage (and
// to the console with ?log), never over the network; sharing and saving to
// the gallery hand the picture to the system's share sheet where the browser
// offers one for files, else to the browser as a download.
#include "host/desktop_host.h"

namespace ww {

class WebHost : public DesktopHost {
public:
    // The local-storage key of the screen names (one a line).
    static constexpr const char* kAnalyticsKey = "whiskerwell.analytics-screens";

    // No folder to show: the page's own storage, and the browser's downloads.
    PicturePlaces picturePlaces() const override;

protected:
    void share(const std::string& fileName) override;
    void saveToGallery(const std::string& fileName) override;
    void sendScreen(const std::string& name) override;

private:
    void handOver(const std::string& fileName, const char* what);
};

}  // namespace ww
