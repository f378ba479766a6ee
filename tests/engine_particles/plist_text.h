/*
 * Assembles property-list XML as plain strings: the value helpers add a type tag, make() wraps the
 * pairs in one dict, and single() supplies defaults for a test to override. Nothing is escaped, so
 * keys and texts must not contain characters such as < or &.
 */
#pragma once
// Builds particle descriptions for tests from (key, value) pairs.
#include <string>
#include <utility>
#include <vector>

namespace plist {

using Entries = std::vector<std::pair<std::string, std::string>>;  // value: "<real>1</real>" etc.

inline std::string real(double v) {
    // std::to_string writes six decimals: 0.25 becomes 0.250000, and anything finer is rounded
    // away.
    return "<real>" + std::to_string(v) + "</real>";
}
inline std::string integer(long v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}
inline std::string text(const std::string& v) {
    return "<string>" + v + "</string>";
}

inline std::string make(const Entries& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : entries) s += "\t<key>" + k + "</key>\n\t" + v + "\n";
    return s + "</dict>\n</plist>\n";
}

// One particle at a time, no variances: easy to follow by hand.
inline Entries single(Entries extra = {}) {
    Entries e = {{"maxParticles", integer(1)},
                 {"emissionRate", real(60)},
                 {"particleLifespan", real(10)},
                 {"duration", real(-1)},
                 {"angle", real(0)},
                 {"speed", real(0)},
                 {"startParticleSize", real(10)},
                 {"finishParticleSize", real(10)},
                 {"textureFileName", text("dot.png")}};
    // A known key is replaced in place and a new one appended, so no key appears twice; if extra
    // repeats a key, its last value wins.
    for (auto& x : extra) {
        bool replaced = false;
        for (auto& y : e)
            if (y.first == x.first) y.second = x.second, replaced = true;
        if (!replaced) e.push_back(x);
    }
    return e;
}

}  // namespace plist
