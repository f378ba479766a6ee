/*
 * Plays a script of commands against the running game and describes the game's state as JSON.
 * Driver::run takes the commands in order; touches and keys are queued with the Director and take
 * effect in the frames that step runs. Expectations look at the scene tree and the list of started
 * sounds as they stand, without running frames. The result is 0 when the whole script went
 * through, 1 for a failed expectation or hand step, 2 for a file that could not be written, and
 * 128 plus the signal number when stopped.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "activities/ActivityFrame.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/app_delegate.h"
#include "engine/platform/headless.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/dump_node.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/storage/user_default.h"
#include "host/desktop_host.h"
#include "shell/ParentSettings.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/ProgressMeter.h"

namespace ww::app {

using script::Op;

// During a transition the incoming scene counts as the running one, so names and layer coordinates
// already belong to the new screen. The first child with a class name is taken; children with an
// empty one are passed over.
Node* mainLayer(Scene* running) {
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    if (!running) return nullptr;
    for (Node* child : running->getChildren())
        if (!child->className().empty()) return child;
    return nullptr;
}

std::string sceneName() {
    Node* layer = mainLayer(Director::getInstance()->getRunningScene());
    return layer ? layer->className() : "";
}

namespace {
// The running activity, settled in (not in a transition).
const ActivityFrame* runningActivity() {
    // Unlike mainLayer this answers null all through a transition, so followHand has to ask
    // isInTransition to tell an activity still arriving from one that was left.
    Director* d = Director::getInstance();
    if (d->isInTransition()) return nullptr;
    return dynamic_cast<const ActivityFrame*>(mainLayer(d->getRunningScene()));
}

// The step the hand shows now, in screen points; none while it is hidden.
std::optional<HandStep> shownStep(const ActivityFrame& activity) {
    const PointingHand* hand = activity.pointingHand();
    if (!hand || !hand->shown()) return std::nullopt;
    // A copy, so that converting the points leaves the hand's own step in the activity's
    // coordinates.
    HandStep step = *hand->shown();
    for (Vec2& p : step.points) p = activity.convertToWorldSpace(p);
    return step;
}
}  // namespace

// There are three answers: null when no activity is settled or the hand is switched off, and
// basicState then leaves the key out; shown as false while the hand is hidden; otherwise the whole
// step.
nlohmann::json handState() {
    const ActivityFrame* activity = runningActivity();
    if (!activity || !ParentSettings::handShown()) return nullptr;
    const std::optional<HandStep> step = shownStep(*activity);
    if (!step) return {{"shown", false}};
    nlohmann::json points = nlohmann::json::array();
    // The pair of numbers becomes an array of its own, so points reads [[x, y], [x, y]].
    for (Vec2 p : step->points) points.push_back({p.x, p.y});
    nlohmann::json hand = {{"shown", true},
                           {"kind", step->kind == HandStep::Kind::Tap ? "tap" : "drag"},
                           {"points", points}};
    // In seconds; the key is left out when there is no hold.
    if (step->hold > 0) hand["hold"] = step->hold;
    return hand;
}

nlohmann::json captionsState() {
    nlohmann::json lines = nlohmann::json::array();
    for (const CaptionBar::Shown& s : CaptionBar::log())
        lines.push_back({{"id", s.id},
                         {"file", s.file},
                         {"text", s.text},
                         {"screen", s.screen},
                         {"from", s.from},
                         {"until", s.until ? nlohmann::json(*s.until) : nlohmann::json(nullptr)},
                         {"gone", CaptionBar::goneText(s.gone)}});
    // Read once, so that shown and text below cannot disagree. The setting is separate: captions
    // may be switched on while no text is up.
    const std::string text = CaptionBar::text();
    return {{"setting", ParentSettings::showText(ParentSettings::captions())},
            {"shown", !text.empty()},
            {"text", text},
            {"lines", lines}};
}

nlohmann::json metersState() {
    Scene* running = Director::getInstance()->getRunningScene();
    // In a transition only the incoming scene's meters are listed.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    nlohmann::json meters = nlohmann::json::array();
    for (const ProgressMeter* m : ProgressMeter::under(running))
        meters.push_back({{"name", m->getName()}, {"fraction", m->fraction()}});
    return meters;
}

nlohmann::json dumpState(const DesktopHost& host) {
    nlohmann::json state = basicState(host);
    // Only once captions can show or have shown: as they stand at launch,
    // with the vocal switch on, the dump is what it always was.
    if (ParentSettings::captionsShown() ||
        ParentSettings::captions() != ParentSettings::Show::WithVocalSwitch ||
        !CaptionBar::log().empty()) {
        // Both keys go in together, since a new meter is made under the same captions rule.
        state["captions"] = captionsState();
        state["meters"] = metersState();
    }
    return state;
}

nlohmann::json basicState(const DesktopHost& host) {
    Director* d = Director::getInstance();
    Scene* running = d->getRunningScene();
    // The nodes start at the running scene itself, which may be the transition, while the scene
    // name is that of the incoming layer.
    nlohmann::json state = {
        {"time", d->gameTime()},
        {"frame", d->getTotalFrames()},
        {"scene", sceneName()},
        {"transition", d->isInTransition()},
        {"dispatch", d->getEventDispatcher()->isEnabled()},
        {"nodes", running ? dumpNode(running) : nlohmann::json(nullptr)},
        {"audio", AudioEngine::shared().dumpJson()},
        {"settings", UserDefault::getInstance()->toJson()},
        {"host", host.dumpJson()},
    };
    // Only while the hand is in play, so that every other dump stays as it was.
    if (nlohmann::json hand = handState(); !hand.is_null()) state["hand"] = hand;
    return state;
}

void Driver::step(long long frames) {
    Director* d = Director::getInstance();
    // The stop flag is looked at before each frame, so even a long wait ends early on a signal.
    for (long long i = 0; i < frames && !stopRequested(); ++i) {
        // The + 1 looks ahead to the number of the frame about to run: with _drawEvery at 10,
        // frames 10, 20 and 30 are drawn and those between are not.
        if (_drawEvery > 1)
            d->setFrameDrawing((d->getTotalFrames() + 1) % unsigned(_drawEvery) == 0);
        _loop.stepFrame();
        if (_recorder) _recorder->frame();
        if (_progress) {
            _progress->frame(d->getTotalFrames());
            // A scene is reported once its transition is over, and _settledScene keeps the same
            // name from being reported again on the next frame.
            if (!d->isInTransition()) {
                const std::string name = sceneName();
                if (name != _settledScene) {
                    _settledScene = name;
                    _progress->scene(name, d->getTotalFrames());
                }
            }
        }
    }
    // The last frame may have been one that is not drawn, so drawing is switched back on for
    // whatever runs next.
    d->setFrameDrawing(true);
}

void Driver::touch(Op op, double x, double y) {
    Vec2 p{float(x), float(y)};
    if (_layerSpace) {
        // A point of the main layer, as the game's code places its nodes.
        if (Node* layer = mainLayer(Director::getInstance()->getRunningScene()))
            p = layer->convertToWorldSpace(p);
    }
    TouchPhase phase = op == Op::Down ? TouchPhase::Began
                       : op == Op::Up ? TouchPhase::Ended
                                      : TouchPhase::Moved;
    // The touch is queued before the step that delivers it. A tap is therefore two steps, one for
    // the press and one for the release.
    Director::getInstance()->queueTouch(phase, 0, p);
    step();
}

namespace {
constexpr int kShotWidth = 768, kShotHeight = 1280;

// How near `node` or a node under it comes to showing `file` on the screen:
// 0 none shows it, 1 hidden (itself, a parent or its opacity), 2 empty (a
// picture or figure whose file could not be read has no size), 3 off the
// screen, 4 shown.
int showing(const Node* node, const std::string& file, bool visible) {
    // Being hidden is handed down: under a hidden parent a node counts as hidden whatever its own
    // flag says.
    visible = visible && node->isVisible();
    int best = 0;
    if (node->dumpFile() == file) {
        const Rect box = node->getWorldBoundingBox();
        const Size screen = Director::getInstance()->getWinSize();
        // The order of the tests picks the reason: a hidden node without a size answers 1, not 2.
        // A box that merely touches the edge, such as one ending at x = 0, is off the screen.
        if (!visible || node->getDisplayedOpacity() == 0)
            best = 1;
        else if (box.size.width <= 0 || box.size.height <= 0)
            best = 2;
        else if (box.origin.x >= screen.width || box.origin.y >= screen.height ||
                 box.origin.x + box.size.width <= 0 || box.origin.y + box.size.height <= 0)
            best = 3;
        else
            best = 4;
    }
    // The best answer of the whole tree wins, so one shown copy outweighs hidden ones, and a 4
    // ends the search.
    for (const Node* child : node->getChildren())
        if (best < 4) best = std::max(best, showing(child, file, visible));
    return best;
}
}  // namespace

// Waits frame by frame until the hand shows a step, then plays that step as a touch. Only NoHand
// fills in why; for Ended the caller decides whether that is a failure and words it.
Driver::Followed Driver::followHand(std::string& why) {
    // The limit is given in seconds and counted in frames, 60 to a second.
    const long long patience = std::llround(script::kHandWait * 60.0);
    std::optional<HandStep> step;
    for (long long f = 0; f <= patience && !stopRequested(); ++f) {
        if (const ActivityFrame* activity = runningActivity()) {
            // Checked before the hand on every frame, so a finished activity ends the wait at
            // once. While a transition runs neither branch applies and the wait goes on.
            if (activity->finished) return Followed::Ended;
            step = shownStep(*activity);
        } else if (!Director::getInstance()->isInTransition()) {
            return Followed::Ended;  // left for another screen
        }
        if (step) break;
        this->step();
    }
    if (!step) {
        why = "the pointing hand did not show within " + std::to_string(int(script::kHandWait)) +
              " seconds";
        return Followed::NoHand;
    }
    Director* d = Director::getInstance();
    const std::vector<Vec2>& way = step->points;
    // The points are already screen points, so they are queued directly and the script's choice of
    // space has no effect. The step must hold at least one point.
    d->queueTouch(TouchPhase::Began, 0, way.front());
    this->step();
    if (step->kind == HandStep::Kind::Drag) {
        // One move a frame, about every 12 points along the way.
        for (size_t i = 1; i < way.size(); ++i) {
            // Rounded down, but at least 2: a leg of 100 points gives 8 moves of 12.5, and one of
            // 10 gives 2 moves of 5. The last move of a leg lands on its end point.
            const int moves = std::max(2, int(way[i].distance(way[i - 1]) / 12));
            for (int k = 1; k <= moves; ++k) {
                d->queueTouch(TouchPhase::Moved, 0,
                              way[i - 1] + (way[i] - way[i - 1]) * (float(k) / moves));
                this->step();
            }
        }
    }
    // The touch stays down meanwhile: a hold of 1.5 runs 90 frames before the release.
    if (step->hold > 0) this->step(std::llround(step->hold * 60.0));
    d->queueTouch(TouchPhase::Ended, 0, way.back());
    this->step();
    return Followed::Step;
}

bool Driver::screenshot(const std::string& path) {
    Renderer* renderer = _loop.renderer();
    Scene* running = Director::getInstance()->getRunningScene();
    // A run without a renderer has no pictures, and the Screenshot command then fails with 2.
    if (!renderer || !running) return false;
    // The frame as a phone held upright shows it: the design space stretched
    // to a 3:5 screen, as the window opens.
    RenderTarget* picture = RenderTarget::create(kShotWidth, kShotHeight);
    if (!picture) return false;
    // Held until the release after saving, as the target is still needed once drawing has ended.
    picture->retain();
    picture->beginWithClear(0, 0, 0, 1);
    const Size design = Director::getInstance()->getWinSize();
    // Visits the scene anew with its own scale for each axis: a design width of 960 would be drawn
    // at 768 / 960 = 0.8, whatever the height's scale is.
    running->visit(*renderer, AffineTransform::scaling(float(kShotWidth) / design.width,
                                                       float(kShotHeight) / design.height));
    picture->end();
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and needs no directory. An error here is not looked at,
    // because saving then decides the result.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool ok = picture->saveToPath(path);
    picture->release();
    return ok;
}

int Driver::run(const script::Script& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err) {
    auto& audio = AudioEngine::shared();
    _soundCursor = 0;  // sounds of the launch count for the first expectation
    // The numbers are indexed below without a check of their count, so each command must come with
    // as many as its op needs.
    for (const auto& c : script.commands) {
        const std::string where = scriptName + ":" + std::to_string(c.line) + ": ";
        if (stopRequested()) {
            err << where << "stopped by signal " << int(*_stop) << "\n";
            return 128 + int(*_stop);
        }
        if (_progress) _progress->command(c.line, Director::getInstance()->getTotalFrames());
        switch (c.op) {
            case Op::Wait: {
                // Seconds become whole frames, rounded to the nearest: 0.25 is 15 frames.
                step(std::llround(c.numbers[0] * 60.0));
                break;
            }
            case Op::Tap:
                touch(Op::Down, c.numbers[0], c.numbers[1]);
                touch(Op::Up, c.numbers[0], c.numbers[1]);
                break;
            case Op::Down:
            case Op::Move:
            case Op::Up:
                touch(c.op, c.numbers[0], c.numbers[1]);
                break;
            case Op::Drag: {
                const double x1 = c.numbers[0], y1 = c.numbers[1], x2 = c.numbers[2],
                             y2 = c.numbers[3];
                // The numbers are x1, y1, x2, y2, the time in seconds and, if given, the count of
                // moves.
                const int moves = c.numbers.size() > 5 ? int(c.numbers[5]) : script::kDragMoves;
                const long long frames = std::llround(c.numbers[4] * 60.0);
                touch(Op::Down, x1, y1);
                // Moves spread evenly over the time, the last one reaching the
                // end point; moves due in the same frame go in it together, so
                // the drag takes its time and no more.
                long long done = 0;
                for (int i = 1; i <= moves; ++i) {
                    const double f = double(i) / moves;
                    Vec2 p(float(x1 + (x2 - x1) * f), float(y1 + (y2 - y1) * f));
                    // Converted here and not through touch, which would run a frame for each move.
                    // The layer is looked up again each time, since the frames between moves may
                    // change the scene.
                    Vec2 world = p;
                    if (_layerSpace)
                        if (Node* layer = mainLayer(Director::getInstance()->getRunningScene()))
                            world = layer->convertToWorldSpace(p);
                    Director::getInstance()->queueTouch(TouchPhase::Moved, 0, world);
                    // The frame by which move i is due, counted from the start: 10 frames and 4
                    // moves give 3, 5, 8 and 10, so the steps are 3, 2, 3 and 2. When it equals
                    // done, the move stays queued for the next step.
                    const long long until = std::llround(double(frames) * i / moves);
                    if (until > done) step(until - done);
                    done = std::max(until, done);
                }
                touch(Op::Up, x2, y2);
                break;
            }
            case Op::KeyBack:
                // Both halves of the key press are queued for the same step; the screens' own
                // back-key listener acts on the release.
                Director::getInstance()->queueKey(KeyCode::BACK, true);
                Director::getInstance()->queueKey(KeyCode::BACK, false);
                step();
                break;
            case Op::Background:
                // The recorder is told before the shell reacts. No frame runs here; the next
                // command that steps brings one.
                if (_recorder) _recorder->background();
                _shell.applicationDidEnterBackground();
                break;
            case Op::Foreground:
                if (_recorder) _recorder->foreground();
                _shell.applicationWillEnterForeground();
                break;
            case Op::SpaceScreen:
                _layerSpace = false;
                break;
            // Stays in force until the script switches back, and applies to the points of taps,
            // single touches and drags.
            case Op::SpaceLayer:
                _layerSpace = true;
                break;
            case Op::Screenshot:
                if (!screenshot(c.text)) {
                    err << where << "cannot write the screenshot " << c.text << "\n";
                    return 2;
                }
                out << "screenshot " << std::filesystem::absolute(c.text).string() << "\n";
                break;
            case Op::Dump: {
                std::ofstream file(c.text);
                // The replace handler swaps bytes that are not valid UTF-8 for a substitute
                // character, where the default would throw.
                file << dumpState(_host).dump(2, ' ', false,
                                              nlohmann::json::error_handler_t::replace)
                     << "\n";
                // One test after the writing also covers a file that did not open, as its stream
                // stays failed.
                if (!file) {
                    err << where << "cannot write the dump " << c.text << "\n";
                    return 2;
                }
                break;
            }
            case Op::ExpectScene: {
                // In a transition this is the incoming screen, so the expectation can pass before
                // the change is over.
                const std::string running = sceneName();
                if (running != c.text) {
                    err << where << "expected scene " << c.text << ", but the running scene is "
                        << (running.empty() ? "(none)" : running) << "\n";
                    return 1;
                }
                break;
            }
            case Op::ExpectSound: {
                // Heard: started, and its file read and decoded.
                const auto& starts = audio.soundStarts();
                bool heard = false, started = false;
                std::string others;
                // Begins after the sounds that earlier expectations have used up; the min keeps
                // the start within a list that is now shorter.
                for (size_t i = std::min(_soundCursor, starts.size()); i < starts.size(); ++i) {
                    const bool same = starts[i].file == c.text;
                    started = started || same;
                    heard = heard || (same && starts[i].heard);
                    others += (others.empty() ? "" : ", ") + starts[i].file;
                }
                // Uses up all sounds so far, not just the matching one: if a.mp3 and b.mp3 have
                // both started, expecting a.mp3 and then b.mp3 with no frames between fails on
                // b.mp3.
                _soundCursor = starts.size();
                if (!heard) {
                    err << where << "expected the sound " << c.text << " to start, but "
                        << (started          ? "its file could not be read or played"
                            : others.empty() ? "no sound started"
                                             : "only these started: " + others)
                        << "\n";
                    return 1;
                }
                break;
            }
            case Op::ExpectShown: {
                // Indexed by the answer of showing. A 4 has no entry, so the text may be looked up
                // only for smaller values.
                static const char* const kWhy[] = {"no node shows it", "it is hidden",
                                                   "it is empty (its file could not be read)",
                                                   "it is off the screen"};
                Scene* running = Director::getInstance()->getRunningScene();
                if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
                const int seen = running ? showing(running, c.text, true) : 0;
                if (seen < 4) {
                    err << where << "expected " << c.text << " to be shown, but " << kWhy[seen]
                        << "\n";
                    return 1;
                }
                break;
            }
            case Op::Echo:
                out << c.text << "\n";
                break;
            case Op::FollowHand: {
                // A count: that many steps. None: step after step until the ending.
                const int times = c.numbers.empty() ? 0 : int(c.numbers[0]);
                for (int i = 0; times != 0 || i < script::kMaxHandSteps; ++i) {
                    if (times != 0 && i == times) break;
                    std::string why;
                    const Followed f = followHand(why);
                    // Without a count the ending is the goal; with one it comes too early and is
                    // reported below.
                    if (f == Followed::Ended && times == 0) break;
                    // Tested after the call, so the last round allowed has to find the activity
                    // over: with a limit of 3, two steps may be played and the third call must
                    // answer Ended.
                    if (times == 0 && i + 1 == script::kMaxHandSteps) {
                        err << where << "the activity is not over after " << script::kMaxHandSteps
                            << " steps of the hand\n";
                        return 1;
                    }
                    if (f != Followed::Step) {
                        if (f == Followed::Ended) why = "the activity ended first";
                        err << where << "step " << (i + 1) << ": " << why << "\n";
                        return 1;
                    }
                }
                break;
            }
        }
    }
    // Catches a signal that came during the last command, as the loop looks only before each one.
    if (stopRequested()) {
        err << scriptName << ": stopped by signal " << int(*_stop) << "\n";
        return 128 + int(*_stop);
    }
    // Reached only when the whole script went through; the early returns above skip it.
    if (_progress) _progress->end(Director::getInstance()->getTotalFrames());
    return 0;
}

}  // namespace ww::app
