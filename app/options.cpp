/*
 * Turns the command-line words into an Options and holds the help text. One pass over the words
 * sets flags directly and lets options with a value consume the word after them; number values are
 * converted and range-checked on the spot. Rules that involve two options wait until the pass is
 * over. The first problem stops the parse with a message in `error`, and what was stored in `out`
 * before it stays there.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>

namespace ww::app {

// `out` is written as the words are read, so after a false return it may be half filled. An option
// given twice keeps its last value.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value of option `a` and moves `i` onto it, so that the loop's
        // own ++i then steps past it. The word is taken whatever it looks like: "--script
        // --headless" stores "--headless" as the script. `a` still refers to the option's name
        // after `i` moves, since it is bound to the element and not to the index.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--debug-boxes") {
            out.debugBoxes = true;
        } else if (a == "--verbose" || a == "-v") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Only a flag: the words after it are still parsed, so "--help --bogus" fails on the
            // unknown option.
            out.help = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(out.resources)) return false;
        } else if (a == "--tracking-id") {
            // Read into a plain string first because the field is an optional. An ID given as an
            // empty word is therefore stored as an empty string, which differs from no option at
            // all.
            std::string id;
            if (!value(id)) return false;
            out.trackingId = id;
        } else if (a == "--progress") {
            if (!value(out.progress)) return false;
        } else if (a == "--draw-every") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            // strtol sets errno on overflow but never clears it, so an old ERANGE would make a
            // good number look bad.
            errno = 0;
            long n = std::strtol(text.c_str(), &end, 10);
            // `end` must have reached the terminator: "12x" stops at the x and is refused. An
            // empty text would pass that test, so it is checked apart. The upper bound also keeps
            // the cast to int below from losing anything.
            if (text.empty() || *end != '\0' || errno == ERANGE || n < 1 || n > 1000000) {
                error = "--draw-every needs a whole number from 1, not \"" + text + "\"";
                return false;
            }
            out.drawEvery = int(n);
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            errno = 0;
            unsigned long long n = std::strtoull(text.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the result, so "-1" would come back as
            // 18446744073709551615 without an error; hence the look at the first character.
            if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            // Seed 0 is a seed like any other, because the optional tells it from "not given".
            out.seed = n;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the words does not matter: "--script a.txt
    // --headless" is as good as the reverse.
    if (!out.script.empty() && !out.headless) {
        error = "--script runs only with --headless";
        return false;
    }
    // `drawEvery` is compared with its default, so an explicit "--draw-every 1" passes without
    // --headless.
    if ((!out.progress.empty() || out.drawEvery != 1) && !out.headless) {
        error = "--progress and --draw-every run only with --headless";
        return false;
    }
    return true;
}

// The text is written by hand and not derived from parseOptions, so a new or changed option has to
// be edited in both places.
std::string usageText() {
    return "Usage: whiskerwell [options]\n"
           "Plays Whiskerwell in a window, or headless from a script.\n"
           "\n"
           "  --headless          run without a window or sound device, on a clock of 1/60 s\n"
           "                      frames\n"
           "  --script FILE       with --headless: run the commands of FILE (\"-\" reads standard\n"
           "                      input)\n"
           "  --record FILE       write the session's taps, drags, keys and waits as a script\n"
           "  --seed N            seed the random source, so that a recorded session replays\n"
           "                      exactly\n"
           "  --data-dir DIR      where the settings, saved pictures and the log are kept\n"
           "                      (default: the per-user data folder, "
           "~/.local/share/whiskerwell/)\n"
           "  --resources DIR     the game's pictures, sounds and animations (default: the\n"
           "                      installed ones, or Resources/ of the source folder)\n"
           "  --tracking-id ID    analytics tracking id (or WHISKERWELL_TRACKING_ID; empty by\n"
           "                      default)\n"
           "  --verbose, -v       show the development log here as it is written (it is always\n"
           "                      kept in whiskerwell.log in the data folder)\n"
           "  --progress FILE     with --headless: write the frames, screens reached (with the\n"
           "                      memory in use) and log lines there as they happen, each with\n"
           "                      the script line running\n"
           "  --draw-every N      with --headless: draw one frame in N (the game's own pictures\n"
           "                      still draw)\n"
           "  --debug-boxes       outline the hit areas: the animated figures' bounding boxes,\n"
           "                      and in the activities every box and spot the last touch was\n"
           "                      tested against\n"
           "  --help, -h          show this text\n"
           "\n"
           "In the window: the mouse (or a finger on a touchscreen) plays, Escape is the back\n"
           "key, F11 switches full screen, and closing the window quits.\n"
           "\n"
           "Script commands: wait S | tap X Y | down X Y | move X Y | up X Y\n"
           "  | drag X1 Y1 X2 Y2 S [N] | key back | background | foreground | space screen\n"
           "  | space layer | screenshot FILE | dump FILE | expect scene NAME\n"
           "  | expect sound FILE | expect shown FILE | echo TEXT | follow hand [TIMES]\n"
           "  ('#' starts a comment)\n";
}

}  // namespace ww::app
