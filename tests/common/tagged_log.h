#pragma once
// Collects every log line with its tag while it lives.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace wwtest {

class TaggedLog {
public:
    TaggedLog() {
        ww::setLogToStderr(false);
        _previous = ww::setLogSink([this](const std::string& tag, const std::string& line) {
            lines.emplace_back(tag, line);
        });
    }
    ~TaggedLog() { ww::setLogSink(std::move(_previous)); }

    int count(const std::string& tag, const std::string& line) const {
        int n = 0;
        for (const auto& [t, l] : lines)
            if (t == tag && l == line) ++n;
        return n;
    }
    int countContaining(const std::string& needle) const {
        int n = 0;
        for (const auto& [t, l] : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
    // Position of the first line with this tag and text, or -1.
    int indexOf(const std::string& tag, const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].first == tag && lines[i].second == line) return int(i);
        return -1;
    }

    std::vector<std::pair<std::string, std::string>> lines;

private:
    ww::LogSink _previous;
};

}  // namespace wwtest
