#pragma once
// Captions: while a voice line plays, its sentence shows on the screen that
// said it, in the game's lettering, white on a dark card, in a band of that
// screen where it covers no tool and no target. Every voice line reaches it
// through playVoiceLine (one place); whether it shows is the parents'
// captions setting (ParentSettings::captionsShown: by default exactly while
// the vocal switch is off, when the lines still play, silently, for their
// whole length). A caption goes when its line ends or is stopped, or when
// its screen goes; lines that overlap show together, the newest last.
//
// With captions not shown nothing of them is made: no node, no timer, so
// every screen is exactly as it is without them.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace ww {
class Label;
class LayerColor;
class Scene;
}  // namespace ww

// The sentence a voice line says (its spelling put right), from the file
// name; a file the table lacks reads as its name without ".mp3".
std::string captionSentence(const std::string& file);
// Every voice line the sentence table knows, in its order.
const std::vector<std::string>& captionedLines();

class CaptionBar : public ww::Ref {
public:
    // A caption as it was shown: its line (effect id and file), its
    // sentence, the screen it showed on, when it came and went (game time,
    // to the millisecond; none while it shows) and why it went.
    enum class Gone {
        Showing,     // not yet
        LineEnded,   // its line ended or was stopped
        ScreenLeft,  // its screen went, the line still playing
        NewerLine    // no room beside a newer line, the line still playing
    };
    static const char* goneText(Gone why);  // "", "line ended", "screen left", "newer line"
    struct Shown {
        unsigned id = 0;
        std::string file;
        std::string text;
        std::string screen;
        double from = 0;
        std::optional<double> until;
        Gone gone = Gone::Showing;
    };

    // A voice line has started with this effect id: its caption shows if
    // captions are shown now.
    static void lineStarted(const std::string& file, unsigned id);
    // The captions showing now, oldest first, and their text as the card
    // shows it (one sentence a line; empty when none shows).
    static std::vector<Shown> showing();
    static std::string text();
    // Every caption shown since the start (or the last clearLog).
    static const std::vector<Shown>& log();
    static void clearLog();

    // While it lives, the card is out of the pictures the game takes of the
    // whole screen (the dress-up's photo).
    class OutOfThePicture {
    public:
        OutOfThePicture();
        ~OutOfThePicture();
        OutOfThePicture(const OutOfThePicture&) = delete;
        OutOfThePicture& operator=(const OutOfThePicture&) = delete;

    private:
        bool _hid = false;
    };

    // Where the card goes on a screen, in the screen's design points
    // (768 x 1024, not squashed): a band with room for two lines.
    struct Band {
        float left, right, bottom, top;
    };
    static Band bandFor(const std::string& screen);

    // At most this many lines show at once, and only as many as fit the
    // band; an older one makes room.
    static constexpr size_t kMostShown = 3;

private:
    CaptionBar() = default;
    static CaptionBar* shared();
    void add(const std::string& file, unsigned id);
    // Every frame while a caption shows: lines that ended go, and the card
    // goes with its screen (a line said as the next screen was set up goes
    // along to it).
    void follow();
    void close(size_t i, double at, Gone why);
    void moveTo(ww::Scene* scene);
    // The card for the lines showing, older ones making room until it fits.
    void redraw(double at);
    bool layOut();  // false: too tall for the band even in the smallest size
    void follow(bool on);

    struct Current {
        size_t logIndex = 0;
        unsigned id = 0;
        unsigned startFrame = 0;
    };
    std::vector<Current> _current;
    std::vector<Shown> _log;
    ww::LayerColor* _card = nullptr;  // held; on the screen while a caption shows
    ww::Label* _label = nullptr;
    std::string _screen;
};
