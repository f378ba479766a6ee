#pragma once
// What every activity stands on: the touch and back-key plumbing, the input
// lock, the voice line and tool-noise channels, praise, the kitten's random
// idle behaviour, putting a dragged tool away and the ending back to the map.
//
// An activity derives from ActivityFrame, fills an ActivityFrame::Settings
// with its own values (what the lock switches, its opening line, praise
// lines, idle table, put-away flight, checklist, pause panel, ending), builds
// its scene in buildScene() and answers its touches in touchBegan / Moved /
// Ended. The default init() runs the set-up steps in the bath's order; an
// activity with another order calls the same steps itself.
#include <array>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/key_code.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "toolkit/GameHelpers.h"  // makeLayerScene for the activities' scene factories

namespace ww {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace ww

class CheckList;
class HintAnimation;
class HitAreaOverlay;
class ParticleSetup;
class SettingPanel;

class ActivityFrame : public ww::Layer {
public:
    // Where objects not in use wait, far off-screen.
    static inline const ww::Vec2 kParked{100000, 100000};
    // A child with this tag marks an open popup (the pause panel checks it).
    static constexpr int kOpenPopupTag = 333;
    static constexpr int kHintCount = 6;

    // What the input lock switches.
    enum class LockScope {
        WholeDispatch,  // the game's whole input dispatch: nothing reaches any listener
        OwnListener     // only this layer's touch listener
    };
    // When the back-key listener comes to life.
    enum class BackKeyForm {
        ArmedAfterDelay,    // created at set-up, disabled, enabled after the delay
        CreatedWhenEnabled  // EnabledKeyBack creates it (the trampoline)
    };

    // One case of the kitten's random idle behaviour.
    struct IdleCase {
        const char* sound;                    // plain effect, or nullptr
        std::vector<const char*> animations;  // set the first, queue the rest (each once)
        const char* restingLoop;              // queued looping
        const char* timingAnimation;  // whose length, with one resting cycle, keeps her busy
    };

    // Praise on the vocal channel.
    struct Praise {
        // Drawn by r mod count; an empty line says nothing. None: no praise.
        std::vector<std::string> lines;
        float coolDown = 0;    // seconds after a praise in which none follows
        bool oddGate = false;  // only when a fresh draw is odd (drawn first, always)
    };

    // The ending once every task is done (or finishActivity is called).
    struct Ending {
        bool stopAllEffects = false;  // every sound stops first
        bool unscheduleAll = false;   // every callback of the layer is cancelled first
        std::string line;             // the closing line on the vocal channel; empty: none
        bool burst = true;            // the full-screen burst
        ww::Vec2 burstPosition;
        float burstDelay = 0;             // seconds from the start; endingShown() runs then too
        bool dispatchOff = true;          // the whole input dispatch off until the map
        float delay = 3.0f;               // seconds from the start to the fade; 0: at once
        float fade = 1.0f;                // the round fade to the map
        bool stopEffectsOnLeave = false;  // every sound stops as the fade starts
    };

    // Leaving for the map by the back key (leaveToMap).
    struct Leaving {
        bool removeAllListeners = false;  // every listener of the game goes first
        bool stopActions = false;         // every action on the layer stops
        float fade = 1.0f;
    };

    struct Settings {
        std::string className;  // analytics and logs: the activity's kClassName
        LockScope lockScope = LockScope::WholeDispatch;
        BackKeyForm backKeyForm = BackKeyForm::ArmedAfterDelay;
        float backKeyDelay = 2.0f;  // the back key does nothing before this
        std::string openingLine;    // Start_Vocal's line; empty: openingLine() decides
        float openingDelay = 1.0f;
        Praise praise;
        std::vector<IdleCase> idleCases;  // drawn by (r mod count) + 1
        float idleInterval = 10.0f;
        float putAwayFlight = 0.0f;  // 0: the tool vanishes at once; else it flies home (eased)
        bool hasPausePanel = true;
        int pausePanelZ = 1000;
        int burstLayerZ = 10000;
        // One hint for each z-order, numbered from 1 (at most kHintCount).
        std::vector<int> hintZOrders = std::vector<int>(kHintCount, 1000);
        int checkListLevel = 0;  // whichLevel; 0: no checklist
        int checkListItems = 0;
        ww::Vec2 checkListIcon{700, 700};
        Ending ending;
        Leaving leaving;
        bool squash = true;  // the tall-screen squash about the centre
    };

    // The tables the bath and the health check share.
    static const std::vector<std::string>& standardPraiseLines();
    static const std::vector<IdleCase>& standardIdleCases();

    explicit ActivityFrame(Settings settings);
    ~ActivityFrame() override;
    bool init() override;
    std::string className() const override { return _settings.className; }
    const Settings& settings() const { return _settings; }

    // ---- set-up steps (init runs them in this order) ------------------------
    bool setUpCheckList();  // whichLevel, the checklist and its icon
    void reportScreen();    // analytics and the host's cross-promotion
    void setUpPausePanel();
    void setUpBurstLayer();
    void setUpHints();
    virtual bool buildScene() = 0;  // the activity's own objects
    void scheduleOpening();
    void setUpBackKey();
    void setUpTouch();
    void squashForTallScreen();
    // The scene's voice lines decoded now and kept while it runs.
    void keepScreenLines();

    // ---- input lock -----------------------------------------------------------
    // Locks input now and unlocks it after t; a later call replaces a pending
    // unlock, even with a shorter time.
    void Touch_Method(float t);
    void EnableTouch();
    void DisableTouch();
    void Touch_Enable() { EnableTouch(); }
    void Touch_Disable() { DisableTouch(); }
    void EnabledKeyBack();
    void DisabledKeyBack();

    // ---- voice and noise ------------------------------------------------------
    virtual std::string openingLine();  // the settings' line unless overridden
    void Start_Vocal();
    // A new line stops the one now playing.
    void playVocal(const std::string& file);
    void stopVocal();
    // A praise line by the settings' rule; false when the rule gave none.
    bool praise();
    // A tool's looped noise; a new one stops the old one.
    void startToolSound(const std::string& file);
    void stopToolSound();

    // ---- the kitten -----------------------------------------------------------
    // One tick of the idle behaviour (default: a case of the idle table).
    virtual void Cat_RandomAnimation();
    void scheduleRandomIdle();
    void unscheduleRandomIdle();
    // Sets the reaction, queues the resting loop and restarts the idle clock.
    void playReaction(const std::string& animation, const std::string& restingLoop = "Eat_Idle");
    // Keeps the kitten busy for one animation and one resting cycle.
    void runBusyWait(const std::string& animation, const std::string& restingLoop);
    bool isKittenBusy() const;

    // ---- tools ----------------------------------------------------------------
    void Touch_End_MovingSprite(ww::Node* sprite, ww::Vec2 home);
    // A small burst on the burst layer.
    void burstAt(ww::Vec2 p, float delay);

    // ---- back key and ending --------------------------------------------------
    void onKeyReleased(ww::KeyCode key);
    // An activity's own popup that the back key closes first; true if it did.
    virtual bool closeOwnPopupOnBack() { return false; }
    // The back key's way to the map; false (and nothing changed) when the
    // map cannot be made.
    bool leaveToMap();
    virtual bool allTasksDone() const { return false; }
    void update(float dt) override;
    // Starts the ending (once); the per-frame update calls it when every task is done.
    void finishActivity();

    // ---- pause panel ----------------------------------------------------------------
    // Out of sight while a tool is dragged; the frame shows it when a touch ends.
    void hidePausePanel();
    void showPausePanel();
    // While an own popup is open the panel's button ignores touches.
    void setOwnPopupOpen(bool open);

    // ---- geometry -------------------------------------------------------------
    // A node's box in this layer's coordinates, wherever it hangs.
    ww::Rect boxInLayer(const ww::Node* node) const;
    bool overlaps(const ww::Node* a, const ww::Node* b) const;
    // The touch inside a node's box in this layer (an empty box holds nothing).
    bool containsTouch(const ww::Node* node) const;
    // With --debug-boxes the boxes above are outlined as they are tested;
    // rules that test a fixed spot or a box of their own mark it here.
    void markHitSpot(ww::Vec2 p) const;
    void markHitBox(const ww::Rect& box) const;

    HintAnimation* hint(int k) const {
        return (k >= 1 && k <= kHintCount) ? hints[k - 1] : nullptr;
    }

    // Emitters are engine nodes; these start and stop them.
    static void restartParticle(ww::Node* emitter);
    static void stopParticle(ww::Node* emitter);

    // ---- frame members --------------------------------------------------------
    // Held, not borrowed: leaving may remove every listener of the game while
    // a pending unlock or the back-key switch still reaches for them.
    ww::RefPtr<ww::EventListenerTouchOneByOne> touchListener;
    ww::RefPtr<ww::EventListenerKeyboard> keyListener;
    CheckList* checkList = nullptr;
    SettingPanel* settingPanel = nullptr;
    ParticleSetup* particleLayer = nullptr;
    std::array<HintAnimation*, kHintCount> hints{};
    ww::SkeletonAnimation* kitten = nullptr;
    ww::Vec2 lastTouchPoint;
    unsigned currentVocal = 0;
    unsigned currentToolSound = 0;
    bool finished = false;

protected:
    // The activity's touch rules; lastTouchPoint is already up to date.
    // touchBegan claims the touch (true) or refuses it (false): a refused
    // touch has no moves and no end.
    virtual bool touchBegan() { return true; }
    virtual void touchMoved() {}
    virtual void touchEnded() {}
    // Idle work on every frame, before the completion test.
    virtual void everyFrame(float) {}
    // The ending's picture, with its burst (burstDelay after the start).
    virtual void endingShown() {}

private:
    bool onTouchBegan(ww::Touch* touch, ww::Event* event);
    void onTouchMoved(ww::Touch* touch, ww::Event* event);
    void onTouchEnded(ww::Touch* touch, ww::Event* event);
    void createKeyListener();
    void endingBurst();

    // Outlines what the last touch event tested (only with --debug-boxes).
    HitAreaOverlay* hitAreas() const;
    void markBox(const ww::Rect& box, bool carried) const;

    Settings _settings;
    ww::Node* _praiseTimer = nullptr;  // its running wait is the praise cool-down
    mutable HitAreaOverlay* _hitAreas = nullptr;
};
