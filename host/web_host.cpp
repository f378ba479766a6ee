#include "host/web_host.h"

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww {

void WebHost::sendScreen(const std::string& name) {
    EM_ASM(
        {
            const name = UTF8ToString($0);
            const key = UTF8ToString($1);
            console.info("analytics screen: " + name);
            try {
                localStorage.setItem(key, (localStorage.getItem(key) || "") + name + "\n");
            } catch (e) {
                // Private windows may refuse storage; the console line stays.
            }
        },
        name.c_str(), kAnalyticsKey);
}

void WebHost::download(const std::string& fileName, const char* what) {
    const auto file = FileUtils::shared().writableFilePath(fileName);
    if (!file) {
        log("host: refused to %s \"%s\": not a picture of the game's folder", what,
            fileName.c_str());
        return;
    }
    const std::string& path = *file;
    if (!FileUtils::fileExists(path)) {
        log("host: nothing to %s, %s is missing", what, path.c_str());
        return;
    }
    // The browser's own download of the file, under the picture's name.
    EM_ASM(
        {
            const path = UTF8ToString($0);
            const name = UTF8ToString($1);
            const blob = new Blob([FS.readFile(path)], {
                type:
                    "image/png"
            });
            const a = document.createElement("a");
            a.href = URL.createObjectURL(blob);
            a.download = name;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(() = > URL.revokeObjectURL(a.href), 10000);
        },
        path.c_str(), fileName.c_str());
    log("host: %s %s handed to the browser as a download", what, fileName.c_str());
}

void WebHost::share(const std::string& fileName) {
    download(fileName, "share");
    shareDone();
}

void WebHost::saveToGallery(const std::string& fileName) {
    download(fileName, "save");
}

}  // namespace ww
