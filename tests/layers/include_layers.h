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
// The same for the engine's module folders under `engineDir`.
FolderGraph engineFolderGraph(const std::filesystem::path& engineDir);

// One line per pair of game folders that include each other both ways.
std::vector<std::string> bothWays(const FolderGraph& graph);

// One line per include in the engine's sources of anything of the game or
// the program: a quoted include that is not the engine's, or any include of
// a game folder (as found under `classesDir`), Classes, app, host or tests.
std::vector<std::string> engineIncludesOutside(const std::filesystem::path& engineDir,
                                               const std::filesystem::path& classesDir);

// The engine's declared face: every header named in backticks at the start
// of a table row of the engine's README ("| `engine/base/log.h` | ...").
std::set<std::string> declaredFace(const std::filesystem::path& readme);

// One line per include in the game's sources of an engine header outside
// the face, or of anything of the program, the hosts or the tests.
std::vector<std::string> gameIncludesOutsideFace(const std::filesystem::path& classesDir,
                                                 const std::set<std::string>& face);

// One line per include, in a file of one activity's folder under
// `activitiesDir`, of another activity's folder.
std::vector<std::string> activitiesIncludingEachOther(const std::filesystem::path& activitiesDir);

}  // namespace ww::layers
