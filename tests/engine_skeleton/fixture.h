/*
 * Reads named files from the WW_SKELETON_FIXTURES folder and parses their text from memory,
 * handing tests shared, read-only atlas or skeleton data. The file name goes along to the parser
 * with the text.
 */
#pragma once
// Shared helpers of the skeleton tests: fixture files and loading them.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace fixture {

inline std::string read(const std::string& name) {
    // Binary mode keeps the bytes as stored. A file that does not open yields an empty string
    // here.
    std::ifstream in(std::string(WW_SKELETON_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::shared_ptr<const ww::skel::Atlas> atlas(const std::string& name) {
    return std::shared_ptr<const ww::skel::Atlas>(ww::skel::Atlas::parse(read(name), name));
}

inline std::shared_ptr<const ww::skel::SkeletonData> skeleton(const std::string& json,
                                                              const std::string& atlasName = "",
                                                              float scale = 1) {
    // Without an atlas name the parser gets a null atlas.
    std::shared_ptr<const ww::skel::Atlas> a = atlasName.empty() ? nullptr : atlas(atlasName);
    return std::shared_ptr<const ww::skel::SkeletonData>(
        ww::skel::SkeletonData::parse(read(json), a, scale, json));
}

}  // namespace fixture
