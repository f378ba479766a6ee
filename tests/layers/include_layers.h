#pragma once
// Which folder's files include which folder's headers, read from the source
// tree: the layers stand on each other one way only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ww::layers {

// The header paths a source text includes, in "..." or <...>, in order.
std::vector<std::string> includesOf(const std::string& text);

// Folder -> the folders its files include, for the game's top folders under
// `classesDir` (shell, toolkit, screens, activities, ...), with one example
// file for each edge.
struct FolderGraph {
    std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> example file
};
FolderGraph gameFolderGraph(const std::filesystem::path& classesDir);

// One line per pair of game folders that include each other both ways.
std::vector<std::string> bothWays(const FolderGraph& graph);

// One line per include in the engine's sources of anything of the game or
// the program: a quoted include that is not the engine's, or any include of
// a game folder (as found under `classesDir`), Classes, app, host or tests.
std::vector<std::string> engineIncludesOutside(const std::filesystem::path& engineDir,
                                               const std::filesystem::path& classesDir);

}  // namespace ww::layers
