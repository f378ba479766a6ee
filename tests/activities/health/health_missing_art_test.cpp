// The clinic with pieces of its art missing.
#include <filesystem>
#include <functional>

#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/file_utils.h"
#include "health_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;
namespace fs = std::filesystem;

class HealthWithMissingArt : public HealthTest {
protected:
    void SetUp() override {}  // each case opens its own clinic
    void TearDown() override {
        tearDownGame();
        forgetLoadedArt();
    }
    static void forgetLoadedArt() {
        ww::TextureCache::shared().removeAllTextures();
        ww::skel::SkeletonCache::shared().clear();
    }
    // Opens the clinic from a copy of the resource folder that lacks every
    // file `missing` names.
    Health* openWithout(const std::function<bool(const std::string&)>& missing) {
        setUpGame("health-art");
        const fs::path root = dataDir / "resources";
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(WW_RESOURCES_DIR)) {
            const std::string name = e.path().filename().string();
            if (!missing(name)) fs::create_symlink(e.path(), root / name);
        }
        ww::FileUtils::shared().setResourceRoot(root.string());
        forgetLoadedArt();
        ww::Random::shared().seed(1);
        ww::Scene* scene = Health::createScene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        step();
        health = activity = screen<Health>();
        advance(2.1);
        return health;
    }
};

// A missing skeleton gives an empty figure, a missing picture or font an
// empty node: the clinic opens all the same, the examinations that do not
// need the missing piece still finish, and the way out stays open.
TEST_F(HealthWithMissingArt, TheClinicGoesOnAroundWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> missing;
    };
    const Case cases[] = {
        {"her skeleton", [](const std::string& f) { return f == "Cat.json"; }},
        // Everything the clinic draws but its panel tools: the room, the board
        // and the machine, the tools in the hand, the cards and their font, the
        // eye close-ups, the x-ray picture and its viewer's window.
        {"the clinic's pictures",
         [](const std::string& f) {
             const bool panelTool = f.rfind("P2_PanelTool_", 0) == 0;
             return (f.rfind("P2_", 0) == 0 && !panelTool) || f.rfind("P4_Temp_", 0) == 0 ||
                    f.rfind("Clinic_", 0) == 0 || f == "ARLRDBD_0.TTF";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (health) {
            tearDownGame();
            health = nullptr;
        }
        ASSERT_NE(openWithout(c.missing), nullptr);

        pick(Health::Thermometer);
        move(Vec2(300, 400));
        move(atMouth());
        advance(3.1);
        EXPECT_TRUE(health->done[Health::Thermometer]);
        up(atMouth());

        putUp(Health::HeightBoard);
        carryKittenOn();
        untilInput();
        tap(Vec2(389, 108));
        release(Vec2(389, 108));

        pick(Health::Xray);
        sweep(Health::kXrayGoal);
        EXPECT_TRUE(health->done[Health::Xray]);
        up(Vec2(520, 400));

        openEye(Health::LeftEye);
        EXPECT_TRUE(health->eyePopupOpen(Health::LeftEye));
        dropInto(Health::LeftEye);
        up(dropperOver(Health::LeftEye));
        advance(11);  // her idle fidgets
        EXPECT_EQ(screen<Health>(), health);
        keyBack();  // a close-up with no dropper to take never closes, but the way out is open
        EXPECT_TRUE(leaving());
    }
}

}  // namespace
}  // namespace wwtest
