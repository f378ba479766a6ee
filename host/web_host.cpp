/*
 * Passes the game's host calls to the page through two C functions, one for screen names and one
 * for pictures. Sharing and saving both run through handOver, which resolves the name to a
 * writable path, checks that the file exists, and only then calls the page.
 */
#include "host/web_host.h"

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

// The page's side of each call (web/library.js).
extern "C" {
void ww_web_send_screen(const char* name, const char* storageKey);
void ww_web_hand_over(const char* path, const char* name, const char* what);
}

namespace ww {

HostBridge::PicturePlaces WebHost::picturePlaces() const {
    return {"this browser's own storage for the game (not a folder on the disk)",
            "the browser's downloads (it saves it in Downloads or asks where)"};
}

void WebHost::sendScreen(const std::string& name) {
    ww_web_send_screen(name.c_str(), kAnalyticsKey);
}

void WebHost::handOver(const std::string& fileName, const char* what) {
    const auto file = FileUtils::shared().writableFilePath(fileName);
    if (!file) {
        log("host: refused to %s \"%s\": not a picture of the game's folder", what,
            fileName.c_str());
        return;
    }
    // This reference points into the local result above, which lives until the function ends, so
    // the pointer given to the page stays valid for the call.
    const std::string& path = *file;
    if (!FileUtils::fileExists(path)) {
        log("host: nothing to %s, %s is missing", what, path.c_str());
        return;
    }
    // The share sheet where there is one for files, else a download.
    ww_web_hand_over(path.c_str(), fileName.c_str(), what);
}

void WebHost::share(const std::string& fileName) {
    handOver(fileName, "share");
    shareDone();
}

void WebHost::saveToGallery(const std::string& fileName) {
    handOver(fileName, "save");
}

}  // namespace ww
