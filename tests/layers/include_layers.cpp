/*
 * Reads source files as plain text and checks which folders include which, returning each broken
 * rule as a readable sentence; an empty list means the rule holds. Each check walks a tree in
 * sorted order, picks out the include lines with a regex and looks at the first part of the
 * included path. The two folder graphs are input for bothWays, and the set from declaredFace is
 * input for gameIncludesOutsideFace; the caller connects them. Nothing is preprocessed, so an
 * include inside an inactive #if counts too.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace ww::layers {
namespace {

// The comparison is case-sensitive, and files with other endings, such as ".c", are passed over.
bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

std::string readText(const fs::path& p) {
    // A file that cannot be opened gives an empty text, and so no includes, rather than an error.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "engine/render/a.h" gives "engine". Without a slash, find returns npos and the whole text comes
// back, so "a.h" stays "a.h".
std::string firstComponent(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// In path order, so that reports read the same on every machine.
template <class F>
void eachSource(const fs::path& dir, F&& f) {
    // The list is complete and sorted before `f` sees the first file, because directory iterators
    // promise no order. A missing `dir` throws.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) f(file);
}

}  // namespace

std::vector<std::string> includesOf(const std::string& text) {
    static const std::regex line(R"(^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">])");
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string l;
    std::smatch m;
    // Line by line, so that ^ means the start of a line: "// #include" does not match, but an
    // include line inside a block comment does.
    while (std::getline(in, l))
        if (std::regex_search(l, m, line)) found.push_back(m[1]);
    return found;
}

namespace {
// Folder -> folders for the folders under `dir`; includes are read from the
// include root, so `prefix` ("Classes/", "engine/") is taken off first.
FolderGraph folderGraph(const fs::path& dir, const std::string& prefix) {
    // Only the folders directly under `dir` become nodes. Their names are collected first, because
    // an include counts only if it starts with one of them: <string> gives "string", which is no
    // folder here, and drops out.
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    FolderGraph graph;
    eachSource(dir, [&](const fs::path& file) {
        const fs::path rel = fs::relative(file, dir);
        const std::string from = firstComponent(rel.generic_string());
        if (!folders.count(from)) return;  // a file at the top, in no folder
        for (std::string inc : includesOf(readText(file))) {
            // With the prefix "Classes/", both "Classes/shell/a.h" and "shell/a.h" lead to the
            // folder "shell".
            if (inc.rfind(prefix, 0) == 0) inc = inc.substr(prefix.size());
            const std::string to = firstComponent(inc);
            // Only the first file that makes an edge is kept, as an example for the report. Files
            // come in path order, so the example is the same on each run.
            if (to != from && folders.count(to) && !graph.edges[from].count(to))
                graph.edges[from][to] = rel.generic_string();
        }
    });
    return graph;
}
}  // namespace

FolderGraph gameFolderGraph(const fs::path& classesDir) {
    return folderGraph(classesDir, "Classes/");
}

FolderGraph engineFolderGraph(const fs::path& engineDir) {
    return folderGraph(engineDir, "engine/");
}

// Finds pairs that include each other directly. A longer ring, such as a to b to c and back to a,
// is not reported.
std::vector<std::string> bothWays(const FolderGraph& graph) {
    std::vector<std::string> pairs;
    for (const auto& [from, tos] : graph.edges)
        for (const auto& [to, example] : tos) {
            if (from > to) continue;  // each pair once
            auto back = graph.edges.find(to);
            if (back == graph.edges.end()) continue;
            auto backEdge = back->second.find(from);
            if (backEdge == back->second.end()) continue;
            pairs.push_back(from + " and " + to + " include each other (" + example + ", " +
                            backEdge->second + ")");
        }
    return pairs;
}

std::vector<std::string> engineIncludesOutside(const fs::path& engineDir,
                                               const fs::path& classesDir) {
    // The project's other top folders and the game's folders, however included.
    std::set<std::string> foreign{"Classes", "app", "host", "tests"};
    // The game's folder names are added because its headers can also be included without
    // "Classes/" in front.
    for (const auto& entry : fs::directory_iterator(classesDir))
        if (entry.is_directory()) foreign.insert(entry.path().filename().string());
    static const std::regex line(R"(^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">])");
    std::vector<std::string> outside;
    eachSource(engineDir, [&](const fs::path& file) {
        std::istringstream in(readText(file));
        std::string l;
        std::smatch m;
        while (std::getline(in, l)) {
            if (!std::regex_search(l, m, line)) continue;
            // The included path is in m[2] and the opening quote or bracket in m[1]. So
            // "render/a.h" in quotes is reported because it lacks "engine/", <vector> passes, and
            // <app/a.h> is caught by the set of foreign names.
            const std::string inc = m[2], top = firstComponent(inc);
            // A quoted include is one of the project's own headers: the engine's only.
            if ((m[1] == "\"" && top != "engine") || foreign.count(top))
                outside.push_back(fs::relative(file, engineDir.parent_path()).generic_string() +
                                  " includes " + inc);
        }
    });
    return outside;
}

std::set<std::string> declaredFace(const fs::path& readme) {
    // Matches a table row whose first cell begins with a path in backticks under engine/; other
    // lines are ignored. If the readme cannot be read the set is empty, and then every engine
    // header the game includes in quotes is reported.
    static const std::regex row(R"(^\|\s*`(engine/[^`]+)`)");
    std::set<std::string> face;
    std::istringstream in(readText(readme));
    std::string l;
    std::smatch m;
    while (std::getline(in, l))
        if (std::regex_search(l, m, row)) face.insert(m[1]);
    return face;
}

std::vector<std::string> gameIncludesOutsideFace(const fs::path& classesDir,
                                                 const std::set<std::string>& face) {
    static const std::set<std::string> others{"app", "host", "tests"};
    static const std::regex line(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re");
    std::vector<std::string> outside;
    eachSource(classesDir, [&](const fs::path& file) {
        std::istringstream in(readText(file));
        std::string l;
        std::smatch m;
        while (std::getline(in, l)) {
            if (!std::regex_search(l, m, line)) continue;
            const std::string inc = m[1], top = firstComponent(inc);
            // The path must match the declared one in full: declaring one header of an engine
            // folder does not open its neighbours.
            if ((top == "engine" && !face.count(inc)) || others.count(top))
                outside.push_back("Classes/" + fs::relative(file, classesDir).generic_string() +
                                  " includes " + inc);
        }
    });
    return outside;
}

// Each folder directly under `activitiesDir` is one activity; files may include their own folder
// but not another activity's.
std::vector<std::string> activitiesIncludingEachOther(const fs::path& activitiesDir) {
    std::set<std::string> activities;
    for (const auto& entry : fs::directory_iterator(activitiesDir))
        if (entry.is_directory()) activities.insert(entry.path().filename().string());
    std::vector<std::string> found;
    eachSource(activitiesDir, [&](const fs::path& file) {
        const std::string rel = fs::relative(file, activitiesDir).generic_string();
        const std::string own = firstComponent(rel);
        if (!activities.count(own)) return;  // the frame and the table, beside the folders
        for (const std::string& inc : includesOf(readText(file))) {
            std::string path = inc;
            // 11 and 3 are the lengths of the two prefixes, so "activities/bath/b.h" and
            // "../bath/b.h" both become "bath/b.h". Includes written in another way are skipped.
            if (path.rfind("activities/", 0) == 0)
                path = path.substr(11);
            else if (path.rfind("../", 0) == 0)
                path = path.substr(3);
            else
                continue;
            const std::string other = firstComponent(path);
            // Names that are no activity folder, such as a shared header beside the folders, are
            // allowed.
            if (other != own && activities.count(other))
                found.push_back(own + "/" + rel.substr(own.size() + 1) + " includes " + inc);
        }
    });
    return found;
}

}  // namespace ww::layers
