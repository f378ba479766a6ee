#pragma once
// The command line of `whiskerwell`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ww::app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string script;  // "-" reads standard input
    std::string record;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string resources;
    std::optional<std::string> trackingId;
    bool debugBoxes = false;  // outline the skeletons' bounding boxes and the hit tests
    bool verbose = false;     // the development log on stderr too, not only in its file
    std::string
        progress;       // with --headless: where the run reports its frames, screens and log lines
    int drawEvery = 1;  // with --headless: draw one frame in this many
};

// False with a message for an unknown option, a missing value or a bad seed.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usageText();

}  // namespace ww::app
