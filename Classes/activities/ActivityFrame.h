#pragma once
// What every activity stands on: the touch and back-key plumbing, the input
// lock, the voice line and tool-noise channels, praise, the kitten's random
// idle behaviour, putting a dragged tool away and the ending back to the map.
//
// An activity derives from ActivityFrame, fills an ActivityFrame::Settings
// with its own values (what the lock switches, its lines, praise, idle
// table, put-away flight, checklist, pause panel, bursts, hints, ending and
// leaving), builds its scene in buildScene() and answers its touches in
// touchBegan / Moved / Ended. The frame owns the whole life: it sets the
// activity up (sceneBuilt() is the one hook after the build), holds its one
// popup at a time, and every way out (the back key, the pause panel, the
// activity's own buttons, its ending) goes through leaveTo or finishActivity.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/PointingHand.h"
#include "engine/base/types.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/Screen.h"

namespace ww {
class Node;
class SkeletonAnimation;
}  // namespace ww

class CheckList;
class HintAnimation;
class HitAreaOverlay;
class ParticleSetup;
class SettingPanel;

class ActivityFrame : public Screen {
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

    // Leaving for another scene (leaveTo, leaveToMap): the back key, the
    // pause panel, the activity's own buttons.
    struct Leaving {
        bool removeAllListeners = false;  // every listener of the game goes first
        bool stopActions = false;         // every action on the layer stops
        float fade = 1.0f;                // the back key's and the pause panel's fade
    };

    // The frame's own pieces on the layer. Each is made before the scene's
    // objects, so that at equal z-order the scene draws over it, unless the
    // activity lays it over its scene (made after the build, in that order).
    enum class Piece { CheckList, PausePanel, BurstLayer, Hints };

    struct Settings {
        std::string className;  // analytics and logs: the activity's kClassName
        LockScope lockScope = LockScope::WholeDispatch;
        BackKeyForm backKeyForm = BackKeyForm::ArmedAfterDelay;
        float backKeyDelay = 2.0f;  // the back key does nothing before this
        std::string openingLine;    // Start_Vocal's line; empty: openingLine() decides
        float openingDelay = 1.0f;
        // The lines it says besides its opening, praise and closing lines
        // (instructions, cheers): decoded as the scene is set up, so that
        // none waits for its decoding.
        std::vector<std::string> voiceLines;
        Praise praise;
        std::vector<IdleCase> idleCases;  // drawn by (r mod count) + 1
        float idleInterval = 10.0f;
        float putAwayFlight = 0.0f;  // 0: the tool vanishes at once; else it flies home (eased)
        bool hasPausePanel = true;
        int pausePanelZ = 1000;
        bool hasBurstLayer = true;
        int burstLayerZ = 10000;
        // One hint for each z-order, numbered from 1 (at most kHintCount).
        std::vector<int> hintZOrders = std::vector<int>(kHintCount, 1000);
        int checkListLevel = 0;  // whichLevel; 0: no checklist
        int checkListItems = 0;
        int checkListZ = 2;
        ww::Vec2 checkListIcon{700, 700};        // design units
        float checkListLift = 0;                 // the whole list this much higher (design units)
        std::optional<ww::Vec2> checkListSheet;  // where its sheet opens (points); none: centred
        std::vector<Piece> overTheScene;         // pieces made after the build, in this order
        Ending ending;
        Leaving leaving;
    };

    // The tables the bath and the health check share.
    static const std::vector<std::string>& standardPraiseLines();
    static const std::vector<IdleCase>& standardIdleCases();

    explicit ActivityFrame(Settings settings);
    ~ActivityFrame() override;
    bool init() override;
    const Settings& settings() const { return _settings; }

    // ---- set-up (init, in this order) --------------------------------------
    // The scene's voice lines decoded and kept while it runs; the report to
    // analytics; the frame's pieces under the scene; buildScene(); the pieces
    // over it; sceneBuilt(); the opening line, the back key, the touch
    // listener, the per-frame update and the tall-screen squash.
    virtual bool buildScene() = 0;  // the activity's own objects

    // ---- input lock -----------------------------------------------------------
    // Locks input now and unlocks it after t; a later call replaces a pending
    // unlock, even with a shorter time.
    void Touch_Method(float t);
    void EnableTouch();
    void DisableTouch();
    void Touch_Enable() { EnableTouch(); }
    void Touch_Disable() { DisableTouch(); }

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

    // ---- leaving and ending --------------------------------------------------
    // The one way out to another scene: to `next` through a round fade of
    // `fade` (0: at once), the leaving() hook, then the settings' leaving
    // (listeners, actions) and every sound stops. False, and nothing
    // changed, when `next` (`what`) cannot be made.
    bool leaveTo(ww::Scene* next, float fade, const char* what);
    // To the map, with the settings' fade or another.
    bool leaveToMap();
    bool leaveToMap(float fade);
    virtual bool allTasksDone() const { return false; }
    void update(float dt) override;
    // Starts the ending (once); the per-frame update calls it when every task is done.
    void finishActivity();

    // ---- the popup -------------------------------------------------------------
    // One popup at a time over the scene (the bath's germs, an eye, the nose
    // close-up, the food card, the photo frame): the activity says when it
    // opens and when it closes; it animates it itself. While it is open the
    // pause panel's button ignores touches, and the back key calls `close`
    // once the popup runs no action (none: the back key leaves as ever).
    void popupOpened(ww::Node* popup, std::function<void()> close);
    void popupClosed();
    bool isPopupOpen() const { return _popup != nullptr; }
    bool isPopupOpen(const ww::Node* popup) const { return _popup && _popup == popup; }

    // ---- pause panel ----------------------------------------------------------------
    // Out of sight while a tool is dragged; the frame shows it when a touch ends.
    void hidePausePanel();
    void showPausePanel();

    // ---- geometry -------------------------------------------------------------
    // The two nodes' boxes in this layer meet.
    bool overlaps(const ww::Node* a, const ww::Node* b) const;
    // With --debug-boxes the boxes the screen's box test looks at are
    // outlined as they are tested; rules that test a fixed spot or a box of
    // their own mark it here.
    void markHitSpot(ww::Vec2 p) const;
    void markHitBox(const ww::Rect& box) const;

    // ---- the pointing hand ---------------------------------------------------------
    // The next step as the hand shows it to a child who has not touched for
    // kHandIdleDelay seconds (when ParentSettings::handShown()): a tap, a
    // drag, or none while the activity is busy. It goes at the next touch.
    virtual std::optional<HandStep> nextStep() const { return std::nullopt; }
    static constexpr float kHandIdleDelay = 4.0f;
    // The idle seconds before the hand shows; a timed run, where a child who
    // waits four seconds has lost, shortens it.
    virtual float handDelay() const { return kHandIdleDelay; }
    const PointingHand* pointingHand() const { return _hand; }
    // The middle of a node's box in this layer: where the hand points at it.
    ww::Vec2 middleOf(const ww::Node* node) const;
    // A node's position in this layer, whatever it hangs from.
    ww::Vec2 placeOf(const ww::Node* node) const;

    HintAnimation* hint(int k) const {
        return (k >= 1 && k <= kHintCount) ? hints[k - 1] : nullptr;
    }

    // Emitters are engine nodes; these start and stop them.
    static void restartParticle(ww::Node* emitter);
    static void stopParticle(ww::Node* emitter);

    // ---- frame members --------------------------------------------------------
    CheckList* checkList = nullptr;
    SettingPanel* settingPanel = nullptr;
    ParticleSetup* particleLayer = nullptr;
    std::array<HintAnimation*, kHintCount> hints{};
    ww::SkeletonAnimation* kitten = nullptr;
    unsigned currentVocal = 0;
    unsigned currentToolSound = 0;
    bool finished = false;

protected:
    // The activity's touch rules are the screen's touch hooks (touchBegan,
    // touchMoved, touchEnded); lastTouchPoint is already up to date.
    // The pause panel comes back as a touch ends.
    void touchEnding() override { showPausePanel(); }
    // Each touch event outlines afresh what it tests (only with --debug-boxes).
    void touchArriving() override;
    void boxTested(const ww::Rect& box, bool carried) const override;
    void spotTested(ww::Vec2 p) const override { markHitSpot(p); }
    // The checklist popup, an own popup, else the way to the map.
    void backKey() override;
    // After the build and the pieces over the scene: what the activity sets
    // on top of the frame's pieces (nose care's pictures stretched to the
    // screen, the trampoline's start).
    virtual void sceneBuilt() {}
    // The scene is being left for good (leaveTo): what the activity must
    // stop so that nothing of it fires behind the fade.
    virtual void leaving() {}
    // Idle work on every frame, before the completion test.
    virtual void everyFrame(float) {}
    // The ending's picture, with its burst (burstDelay after the start).
    virtual void endingShown() {}

private:
    // Outlines what the last touch event tested (only with --debug-boxes).
    HitAreaOverlay* hitAreas() const;
    bool makePiece(Piece piece);
    bool setUpCheckList();  // whichLevel, the checklist and its icon
    void setUpPausePanel();
    void setUpBurstLayer();
    void setUpHints();
    void keepScreenLines();
    void scheduleOpening();
    void setUpBackKey();
    void setUpTouch();
    void endingBurst();
    void tendHand(float dt);

    Settings _settings;
    ww::Node* _popup = nullptr;
    std::function<void()> _closePopup;
    mutable HitAreaOverlay* _hitAreas = nullptr;
    ww::Node* _praiseTimer = nullptr;  // its running wait is the praise cool-down
    PointingHand* _hand = nullptr;     // made the first time it shows
    float _untouched = 0;              // seconds with no finger down
};
