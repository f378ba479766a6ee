#pragma once
// The host in the browser: the desktop host's record of calls, with the
// browser's part of each. Screen names go to the page's console and its
// local storage, never over the network; sharing and saving to the gallery
// hand the picture to the browser as a download.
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
    void download(const std::string& fileName, const char* what);
};

}  // namespace ww
