// The settings store: any bytes as the store's file; the keys the game reads
// never fail, and what a flush writes reads back as the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_default.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        ww::setLogToStderr(false);
        std::string d = std::filesystem::temp_directory_path() /
                        ("ww-settings-fuzz-" + std::to_string(::getpid()) + "/");
        std::filesystem::create_directories(d);
        ww::FileUtils::shared().setWritablePath(d);
        return d;
    }();
    auto* store = ww::UserDefault::getInstance();
    std::filesystem::remove(dir + std::string(ww::UserDefault::kFileName) + ".bad");
    if (FILE* f = std::fopen(store->filePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    store->reload();
    store->getIntegerForKey("SpineResetData");
    store->getBoolForKey("isRetry");
    store->getStringForKey("1000");
    store->setIntegerForKey("SpineIndex", 1);
    const nlohmann::json before = store->toJson();
    if (!store->flush()) std::abort();
    store->reload();
    if (store->toJson() != before) std::abort();
    return 0;
}
