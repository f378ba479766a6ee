// The layers of the house, read from the includes: the engine includes
// nothing of the game, no two game folders include each other both ways, the
// game takes of the engine only its declared face, and no activity includes
// another.
#include "include_layers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace ww::layers;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// A small tree with each fault once: toolkit and screens include each other,
// one engine file includes a game header while another names it with angle
// brackets, a game file reaches past the engine's face and one into a host,
// and the bath includes nose care.
class LayersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ww_layers_" + std::to_string(::getpid()));
        fs::remove_all(root);
        write("Classes/shell/Globals.h", "#pragma once\n#include \"engine/base/log.h\"\n");
        write("Classes/toolkit/Helpers.cpp",
              "#include \"toolkit/Helpers.h\"\n#include \"shell/Globals.h\"\n");
        write("Classes/toolkit/Helpers.h",
              "#pragma once\n  #  include \"screens/Map.h\"  // the fault\n");
        write("Classes/screens/Map.cpp",
              "#include <vector>\n#include \"Classes/toolkit/Helpers.h\"\n#include "
              "\"shell/Globals.h\"\n");
        write("Classes/screens/Map.h",
              "#pragma once\n// #include \"activities/Frame.h\" is only a comment\n");
        write("Classes/activities/bath/Bath.cpp",
              "#include \"toolkit/Helpers.h\"\n#include \"activities/Frame.h\"\n"
              "#include \"activities/nose/Nose.h\"  // the fault\n#include \"Bath.h\"\n");
        write("Classes/activities/nose/Nose.h", "#pragma once\n#include \"../Frame.h\"\n");
        write("Classes/activities/Table.cpp",
              "#include \"activities/bath/Bath.h\"\n#include \"activities/nose/Nose.h\"\n");
        write("Classes/shell/Entry.cpp",
              "#include \"engine/base/log.h\"\n#include \"engine/render/renderer.h\"\n"
              "#include \"host/jni_host.h\"\n#include <engine/scene/sprite.h>\n");
        write("engine/README.md",
              "# The engine\n\n| Header | What |\n|---|---|\n| `engine/base/log.h` | the log |\n"
              "| `engine/scene/sprite.h` | pictures |\nnot a row: `engine/render/renderer.h`\n");
        write("Classes/Top.cpp", "#include \"screens/Map.h\"\n#include \"toolkit/Helpers.h\"\n");
        write("engine/base/log.h", "#pragma once\n#include <cstdio>\n#include <SDL2/SDL.h>\n");
        write("engine/scene/node.cpp",
              "#include \"engine/base/log.h\"\n#include \"shell/Globals.h\"\n");
        write("engine/scene/sprite.cpp", "#include <toolkit/Helpers.h>\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

TEST_F(LayersFixture, FindsFoldersIncludingEachOtherBothWays) {
    const FolderGraph graph = gameFolderGraph(root / "Classes");
    EXPECT_EQ(joined(bothWays(graph)),
              "screens and toolkit include each other (screens/Map.cpp, toolkit/Helpers.h)\n");
    // One-way edges, the activity's sub-folder counted as its top folder, a
    // file outside any folder ignored.
    EXPECT_EQ(graph.edges.at("toolkit").count("shell"), 1u);
    EXPECT_EQ(graph.edges.at("activities").count("toolkit"), 1u);
    EXPECT_EQ(graph.edges.count("shell"), 0u);
    EXPECT_EQ(graph.edges.at("screens").count("activities"), 0u)
        << "a commented-out include does not count";
}

TEST_F(LayersFixture, FindsTheEngineIncludingTheGame) {
    EXPECT_EQ(joined(engineIncludesOutside(root / "engine", root / "Classes")),
              "engine/scene/node.cpp includes shell/Globals.h\n"
              "engine/scene/sprite.cpp includes toolkit/Helpers.h\n");
}

TEST_F(LayersFixture, FindsTheGameReachingPastTheEnginesFace) {
    const std::set<std::string> face = declaredFace(root / "engine/README.md");
    EXPECT_EQ(face, (std::set<std::string>{"engine/base/log.h", "engine/scene/sprite.h"}));
    EXPECT_EQ(joined(gameIncludesOutsideFace(root / "Classes", face)),
              "Classes/shell/Entry.cpp includes engine/render/renderer.h\n"
              "Classes/shell/Entry.cpp includes host/jni_host.h\n");
}

TEST_F(LayersFixture, FindsAnActivityIncludingAnother) {
    EXPECT_EQ(joined(activitiesIncludingEachOther(root / "Classes/activities")),
              "bath/Bath.cpp includes activities/nose/Nose.h\n");
}

TEST(Layers, TheHouseStandsOneWay) {
    const fs::path source = WW_SOURCE_DIR;
    const FolderGraph graph = gameFolderGraph(source / "Classes");
    ASSERT_FALSE(graph.edges.empty()) << "no game folders found under " << source;
    EXPECT_EQ(joined(bothWays(graph)), "");
    EXPECT_EQ(joined(engineIncludesOutside(source / "engine", source / "Classes")), "");
    EXPECT_EQ(joined(activitiesIncludingEachOther(source / "Classes/activities")), "");
    // The engine's lower modules know nothing of the scene graph above them.
    const FolderGraph engine = engineFolderGraph(source / "engine");
    for (const char* lower : {"base", "storage", "render", "audio", "input", "sched"}) {
        auto from = engine.edges.find(lower);
        if (from == engine.edges.end()) continue;
        for (const char* upper : {"scene", "actions", "skeleton", "particles", "platform"})
            EXPECT_EQ(from->second.count(upper), 0u)
                << lower << " includes " << upper << " (" << from->second.at(upper) << ")";
    }
    const std::set<std::string> face = declaredFace(source / "engine/README.md");
    ASSERT_FALSE(face.empty()) << "no face declared in engine/README.md";
    for (const std::string& header : face)
        EXPECT_TRUE(fs::exists(source / header))
            << header << " is in the face but not in the engine";
    EXPECT_EQ(joined(gameIncludesOutsideFace(source / "Classes", face)), "");
}

}  // namespace
