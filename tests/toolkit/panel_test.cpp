// The pause panel over an activity: the popup rule, freezing the activity
// and leaving for the map.
#include "broken_route.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "menus_fixture.h"
#include "screens/LevelScreen.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/TransitionRoundFade.h"

using namespace ww;

namespace {
// A stand-in activity: squashed like the real ones, with its own timer and
// action and a sprite of its own that keeps turning.
class FakeActivity : public Layer {
public:
    static FakeActivity* create() { return makeAutoreleased<FakeActivity>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setScaleY(0.8f);
        spinner = Sprite::create("Setting_Menu.png");
        spinner->setPosition(400, 400);
        addChild(spinner);
        // This action belongs to the child sprite, so stopping the activity's own actions and
        // timers leaves it turning.
        spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        // This action and the timer below each add one step at 0.3 s. An undisturbed activity
        // reaches 2, and any lower count tells that one of them was stopped.
        runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { ++steps; })));
        scheduleOnce([this](float) { ++steps; }, 0.3f, "step");
        panel = SettingPanel::create();
        addChild(panel, 1000);
        panel->setPositionY(132);
        return true;
    }
    Sprite* spinner = nullptr;
    SettingPanel* panel = nullptr;
    int steps = 0;
};
}  // namespace

class PanelTest : public wwtest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Scene* s = Scene::create();
        activity = FakeActivity::create();
        s->addChild(activity);
        director()->runWithScene(s);
        step();
    }
    // The button's position is in the panel's space, so the panel is passed along with it.
    void tapButton() { tapIn(activity->panel, activity->panel->menuButton()->getPosition()); }
    FakeActivity* activity = nullptr;
};

TEST_F(PanelTest, ButtonSitsInTheTopLeftCorner) {
    const Vec2 inActivity = activity->panel->convertToWorldSpace(Vec2(57, 968));
    EXPECT_NEAR(inActivity.x, 57, 0.01);
    // The panel sits 132 up, so the button is at 968 + 132 = 1100 in the activity. The 0.8 squash
    // works about the middle, 512, giving 512 + 588 * 0.8 = 982.4.
    EXPECT_NEAR(inActivity.y, 512 + (1100 - 512) * 0.8f, 0.01);
}

TEST_F(PanelTest, IgnoredWhileTheChecklistIsOpen) {
    Node* popup = Layer::create();
    // A bare layer is enough, because the tag alone marks an open popup for the panel.
    activity->addChild(popup, 2000, SettingPanel::kPopupTag);
    tapButton();
    advance(0.5);
    EXPECT_EQ(activity->steps, 2) << "the activity went on";
    EXPECT_EQ(playsOf("Other button.mp3"), 0);
    advance(1.0);
    EXPECT_EQ(runningClass(), "");
    EXPECT_EQ(screen<FakeActivity>(), activity);

    // With the popup gone the same tap must work, so the ignored one has left nothing blocked.
    popup->removeFromParent();
    tapButton();
    advance(1.6);
    EXPECT_EQ(runningClass(), "LevelScreen");
}

TEST_F(PanelTest, HitFreezesTheActivityButNotItsSpritesAndLeavesOnce) {
    // Looped, so it would still be playing after the tap unless the panel stopped it.
    const unsigned noise = AudioEngine::shared().playEffect("particle 1.mp3", true);
    tapButton();
    EXPECT_FALSE(AudioEngine::shared().isEffectPlaying(noise)) << "effects stop at the tap";
    EXPECT_EQ(playsOf("Other button.mp3"), 1);
    EXPECT_EQ(activity->getNumberOfRunningActions(), 0);
    const float angle = activity->spinner->getRotation();
    // Longer than the 0.3 s of the action and the timer, so both would have counted by now if the
    // tap had not stopped them.
    advance(0.4);
    EXPECT_EQ(activity->steps, 0) << "no step of the activity fires after the tap";
    EXPECT_NE(activity->spinner->getRotation(), angle) << "its sprites keep moving";
    // Tapped during the wait before the fade, when the activity is still the running scene and
    // could take a second hit.
    tapButton();
    EXPECT_EQ(playsOf("Other button.mp3"), 1) << "a second tap does nothing";
    // At 0.6 s after the tap the fade is the running scene; the 1.1 s further down outlasts its
    // one second.
    advance(0.2);
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    advance(1.1);
    EXPECT_EQ(runningClass(), "LevelScreen");
}

TEST_F(PanelTest, WithoutAMapTheActivityStaysAndTheButtonCanBeTriedAgain) {
    // Lives to the end of the test, so the map is missing for both attempts.
    wwtest::BrokenRoute broken(routes::Route::Map);
    LogCapture log;
    // The second round is the point: its log entry appears only if the first failure left the
    // button usable again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        tapButton();
        advance(1.0);
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_EQ(screen<FakeActivity>(), activity);
        EXPECT_EQ(log.count("could not be made"), attempt);
    }
}
