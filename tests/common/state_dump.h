// The driver's state dumps (`dump` in a script), read by the play-through
// checks: one dump with its nodes in drawing order, and a tally of failed
// checks that says each one on stderr.
#pragma once

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace statedump {
using nlohmann::json;

struct Dump {
    std::string name;
    json data;
    std::vector<const json*> nodes;  // point into data: a dump is never copied

    Dump() = default;
    Dump(const Dump&) = delete;
    Dump& operator=(const Dump&) = delete;

    std::string scene() const { return data.value("scene", ""); }
    bool inputOn() const { return data.value("dispatch", true); }

    std::vector<const json*> withFile(const std::string& file) const {
        std::vector<const json*> found;
        for (const json* n : nodes)
            if (n->value("file", "") == file) found.push_back(n);
        return found;
    }
    // The first node showing the file; an empty object when there is none.
    const json& node(const std::string& file) const {
        static const json none = json::object();
        for (const json* n : nodes)
            if (n->value("file", "") == file) return *n;
        return none;
    }
    bool has(const std::string& file) const { return !node(file).empty(); }
    bool visible(const std::string& file) const { return node(file).value("visible", false); }

    // The checklist's ticks: {shown, all}.
    std::pair<int, int> ticks() const {
        int shown = 0, all = 0;
        for (const json* n : withFile("CL_tick.png")) {
            ++all;
            shown += n->value("visible", false);
        }
        return {shown, all};
    }
};

inline void collect(const json& node, std::vector<const json*>& out) {
    out.push_back(&node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect(child, out);
}

// Reads the dump at path into d; says why on stderr when it is missing, not a
// dump, or (when scene is given) shows another screen.
inline bool load(const std::string& path, Dump& d, const std::string& scene = "") {
    d.name = path;
    std::ifstream in(path);
    d.data = json::parse(in, nullptr, false);
    d.nodes.clear();
    if (d.data.is_discarded() || !d.data.is_object()) {
        std::fprintf(stderr, "%s is missing or not a state dump\n", path.c_str());
        return false;
    }
    if (d.data.contains("nodes")) collect(d.data["nodes"], d.nodes);
    if (!scene.empty() && d.scene() != scene) {
        std::fprintf(stderr, "%s shows %s, not %s\n", path.c_str(), d.scene().c_str(),
                     scene.c_str());
        return false;
    }
    return true;
}

struct Checks {
    int failures = 0;
    void operator()(bool ok, const std::string& what) {
        if (ok) return;
        std::fprintf(stderr, "%s\n", what.c_str());
        ++failures;
    }
    void operator()(bool ok, const Dump& d, const std::string& what) {
        (*this)(ok, d.name + ": " + what);
    }
    // The program's exit code, with the summary line printed on success.
    int result(const char* summary) const {
        if (failures) return 1;
        std::printf("%s\n", summary);
        return 0;
    }
};
}  // namespace statedump
