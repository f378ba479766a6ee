// The program `whiskerwell --headless` end to end: short scripts, their
// exit codes and messages, the dump, screenshots, and a recorded session
// that replays to the same state.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "program.h"

namespace fs = std::filesystem;
using nlohmann::json;
using wwtest::readText;
using wwtest::writeText;

using wwtest::DriverTest;
using wwtest::Outcome;

namespace {

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // The width and height end at byte 24, so anything shorter is refused. The letters start at
    // byte 1, after the signature's first, non-text byte.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG numbers have their high byte first: 00 00 03 00 is 3 << 8 = 768. The casts matter
    // because a plain char may be signed, and a byte from 0x80 up would then fill the higher bits
    // with ones.
    auto be = [&](size_t at) {
        return int((unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 |
                   (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3]);
    };
    return {be(16), be(20)};
}

}  // namespace

TEST_F(DriverTest, ShortSessionDumpsTheStateAndTakesAScreenshot) {
    Outcome r = script(
        "expect scene SplashScreen\n"
        "wait 2.5\n"
        "expect scene MainScreen\n"
        "expect sound main screen.mp3\n"
        "background\n"
        "foreground\n"
        "foreground\n"
        "screenshot shots/home.png\n"
        "dump state.json\n"
        "echo all done\n");
    // Stops here on failure, because the checks below read files that a failed run may not have
    // written.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("all done"), std::string::npos);
    EXPECT_NE(r.out.find((dir / "shots/home.png").string()), std::string::npos) << r.out;
    EXPECT_EQ(pngSize(readText(dir / "shots/home.png")), std::make_pair(768, 1280));

    json d = load("state.json");
    for (const char* key :
         {"time", "frame", "scene", "transition", "dispatch", "nodes", "audio", "settings", "host"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["scene"], "MainScreen");
    // The frame count also shows that the commands after the wait, the screenshot and the dump
    // among them, take no game time.
    EXPECT_EQ(d["frame"], 150);  // 2.5 s of 1/60 s frames
    EXPECT_EQ(d["nodes"]["type"], "Scene");
    EXPECT_EQ(d["audio"]["music"]["file"], "main screen.mp3");
    EXPECT_EQ(d["settings"]["SpineIndex"], 1);
    EXPECT_EQ(d["settings"]["isResumeOnLangChange"], false);
    ASSERT_FALSE(d["host"].empty());
    EXPECT_EQ(d["host"][0], (json{{"time", 0.0},
                                  {"call", "My_LanguageCodeIs"},
                                  {"method", "call_multilang"},
                                  {"args", {"13"}}}));
    // The script says foreground twice after one background; the second must not resume the game
    // again.
    int resumes = 0;
    for (const auto& c : d["host"]) resumes += c["call"] == "vellumResumeCallback";
    EXPECT_EQ(resumes, 1);
    // The settings file and the analytics file are in the data folder.
    EXPECT_TRUE(fs::exists(dir / "data/UserDefault.json"));
    EXPECT_NE(readText(dir / "data/analytics-screens.txt").find("Whiskerwell : MainScreen"),
              std::string::npos);
}

// One script that must fail. Code 2 means the script or command line was refused, code 1 that the
// game ran and something expected did not hold.
struct Failing {
    const char* name;
    const char* script;
    int code;
    const char* message;
};

// GoogleTest finds this by overload and prints the case's name in place of the struct's raw bytes.
void PrintTo(const Failing& f, std::ostream* os) {
    *os << f.name;
}

// DriverTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DriverFailure : public DriverTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(DriverFailure, ExitsWithItsCodeAndSaysWhy) {
    Outcome r = script(GetParam().script);
    EXPECT_EQ(r.code, GetParam().code) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverFailure,
    ::testing::Values(
        Failing{"badLine", "wait 1\n# fine\nhop 3 4\n", 2, "script.txt:3: unknown command \"hop\""},
        Failing{"badLineRunsNothing", "echo should not print\ntap 1\n", 2,
                "script.txt:2: wrong number"},
        Failing{"wrongScene", "wait 0.1\nexpect scene LevelScreen\n", 1,
                "script.txt:2: expected scene LevelScreen, but the running scene is SplashScreen"},
        Failing{"soundOnlyOnce",
                "wait 2.5\nexpect sound main screen.mp3\nexpect sound main screen.mp3\n", 1,
                "script.txt:3: expected the sound main screen.mp3"},
        Failing{"soundNeverPlayed", "wait 0.2\nexpect sound Nothing.mp3\n", 1, "no sound started"},
        Failing{"shownNowhere", "wait 2.5\nexpect shown Nothing.png\n", 1,
                "script.txt:2: expected Nothing.png to be shown, but no node shows it"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Heard" is a sound whose file was read and played, "shown" a picture or
// figure with something to draw on the screen: with the music's file broken
// or the kitten's atlas gone, the expectations fail and say why.
TEST_F(DriverTest, ExpectationsCheckWhatIsHeardAndSeen) {
    struct Case {
        const char* file;      // the damaged resource
        const char* contents;  // null: missing
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"main screen.mp3", "not a sound", "wait 2.5\nexpect sound main screen.mp3\n",
               "expected the sound main screen.mp3 to start, but its file could not be read"},
          Case{"Cat.atlas", nullptr, "wait 2.5\nexpect shown Cat.json\n",
               "expected Cat.json to be shown, but it is empty (its file could not be read)"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(script(c.script).code, 0);
        const fs::path res = damagedResources(c.file, c.contents);
        Outcome r = script(c.script, "--seed 7 --resources '" + res.string() + "'");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Moves due in the same frame go in it together: a drag lasts its seconds
// (and a frame for the touch down and one for the lift), however many moves.
TEST_F(DriverTest, ADragTakesItsTimeAndNoMore) {
    struct Case {
        const char* drag;
        int frames;
    };
    for (const Case& c : {Case{"drag 10 10 20 20 0 100000", 2}, Case{"drag 10 10 20 20 0.1", 8},
                          Case{"drag 10 10 20 20 0.5 7", 32}}) {
        SCOPED_TRACE(c.drag);
        Outcome r = script(std::string(c.drag) + "\ndump d.json\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(load("d.json")["frame"], c.frames);
    }
}

// The echo is valid and comes first, so its silence shows that the whole script is read before any
// of it runs.
TEST_F(DriverTest, BadLineStopsBeforeTheGameRuns) {
    Outcome r = script("echo should not print\nbogus\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out.find("should not print"), std::string::npos);
}

TEST_F(DriverTest, RecordedSessionReplaysToTheSameState) {
    // Mixes what is hard to replay: waits of part of a second, a drag spread over several moves, a
    // key, and time in the background.
    const std::string session =
        "wait 1.2\n"
        "tap 384 600\n"
        "wait 0.25\n"
        "drag 100 100 500 700 0.5 7\n"
        "key back\n"
        "background\n"
        "wait 0.1\n"
        "foreground\n"
        "wait 2.3\n";
    Outcome first = script(session + "dump first.json\n", "--seed 11 --record recorded.txt");
    ASSERT_EQ(first.code, 0) << first.err;

    std::string recorded = readText(dir / "recorded.txt");
    // The dump has to be added again by hand, because dumps are not part of a recording.
    writeText(dir / "replay.txt", recorded + "dump second.json\n");
    // Settings saved by the first run would give the replay a different start.
    fs::remove_all(dir / "data");
    Outcome second = run("--headless --script replay.txt --seed 11 --record rerecorded.txt");
    ASSERT_EQ(second.code, 0) << second.err << recorded;
    // The whole dumps are compared, so times, host calls and sounds have to agree as well as the
    // nodes.
    EXPECT_EQ(load("first.json"), load("second.json")) << recorded;
    // Replaying records the very same session again, byte for byte.
    EXPECT_EQ(readText(dir / "rerecorded.txt"), recorded);
}

TEST_F(DriverTest, LayerSpaceGoesThroughTheMainLayersTransform) {
    // The home screen's layer is squashed to 0.8 in y about the middle: its
    // top edge (y 1024) is at 921.6 on the screen.
    Outcome r = script("wait 1.5\nspace layer\ndown 384 1024\nspace screen\nmove 10 20\nup 10 20\n",
                       "--seed 1 --record rec.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    // A recording holds screen points, whatever space the script used. The down given at the
    // layer's top is written as 512 + 512 * 0.8 = 921.6, while the move after "space screen" is
    // written as given.
    const std::string rec = readText(dir / "rec.txt");
    float x = 0, y = 0;
    const size_t at = rec.find("down ");
    ASSERT_NE(at, std::string::npos) << rec;
    ASSERT_EQ(std::sscanf(rec.c_str() + at, "down %f %f", &x, &y), 2) << rec;
    EXPECT_FLOAT_EQ(x, 384);
    // The tolerance allows for the rounding of float coordinates on their way through the
    // transform and the text.
    EXPECT_NEAR(y, 921.6, 1e-3);
    EXPECT_NE(rec.find("move 10 20"), std::string::npos) << rec;
}

TEST_F(DriverTest, CommandLine) {
    EXPECT_EQ(run("--help").code, 0);
    // Both lines read the output of --help and must come before the next run overwrites out.txt.
    EXPECT_NE(readText(dir / "out.txt").find("--tracking-id"), std::string::npos);
    EXPECT_NE(readText(dir / "out.txt").find("--debug-boxes"), std::string::npos);
    Outcome bad = run("--colour blue");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("unknown option"), std::string::npos);
    EXPECT_EQ(run("--headless --seed -4").code, 2);
    // A script that cannot be found counts as a wrong command line, hence 2 and not the 1 of a
    // failed expectation.
    EXPECT_EQ(run("--headless --script missing.txt").code, 2);
}

TEST_F(DriverTest, ProgressTellsFramesScreensAndLogLinesWithTheLineRunning) {
    const std::string session = "wait 4\nspace layer\ntap 600 520\nwait 3\n";
    Outcome r = script(session + "dump drawn.json\n", "--seed 3 --progress progress.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string p = readText(dir / "progress.txt");
    EXPECT_EQ(p.rfind("beat 0 0\n", 0), 0u) << p;
    EXPECT_NE(p.find("log 0 0 main whiskerwell_app_init\n"), std::string::npos) << p;
    // Each screen once it has settled in, with the line that was running and the memory in use.
    std::vector<std::string> screens;
    std::istringstream lines(p);
    for (std::string l; std::getline(lines, l);) {
        char name[64];
        unsigned frame = 0, line = 0;
        unsigned long long heap = 0, pictures = 0, resident = 0;
        if (std::sscanf(l.c_str(), "scene %63s %u %u %llu %llu %llu", name, &frame, &line, &heap,
                        &pictures, &resident) == 6) {
            screens.push_back(std::string(name) + "@" + std::to_string(line));
            EXPECT_GT(heap, 1000000u) << l;
            EXPECT_GT(resident, heap / 4) << l;
        }
    }
    EXPECT_EQ(screens,
              (std::vector<std::string>{"SplashScreen@1", "MainScreen@1", "LevelScreen@4"}))
        << p;
    EXPECT_NE(p.find("end 422\n"), std::string::npos) << p;  // 240 + a tap's 2 frames + 180

    // Drawing one frame in seven leaves the game where drawing every frame does.
    fs::remove_all(dir / "data");
    Outcome sparse = script(session + "dump sparse.json\n", "--seed 3 --draw-every 7");
    ASSERT_EQ(sparse.code, 0) << sparse.err;
    json drawn = load("drawn.json"), thin = load("sparse.json");
    for (const char* key : {"frame", "scene", "nodes", "settings"})
        EXPECT_EQ(drawn[key], thin[key]) << key;
    // (when a sound ends follows the sound device's own clock, not the frames)
    for (json* d : {&drawn, &thin})
        for (auto& e : (*d)["audio"]["effects"]) e.erase("stop");
    EXPECT_EQ(drawn["audio"], thin["audio"]);

    EXPECT_EQ(run("--headless --draw-every 0").code, 2);
    EXPECT_EQ(run("--progress p.txt").code, 2);
}

TEST_F(DriverTest, WithoutADisplayTheWindowPointsAtTheHeadlessTour) {
    // Taking out all three variables leaves SDL no display to find, even on a desktop. The command
    // line itself is valid, so the exit code is 1.
    Outcome r = run("", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("headless tour"), std::string::npos) << r.err;
}

TEST_F(DriverTest, TrackingIdComesFromTheOptionOrTheEnvironment) {
    writeText(dir / "script.txt", "dump d.json\n");
    ASSERT_EQ(run("--headless --script script.txt", "WHISKERWELL_TRACKING_ID=UA-env").code, 0);
    // The first host call is the language one, so the tracking id is looked for in the second.
    EXPECT_EQ(load("d.json")["host"][1]["args"][0], "UA-env");
    // Both are given here, and the option has to win.
    ASSERT_EQ(
        run("--headless --script script.txt --tracking-id UA-opt", "WHISKERWELL_TRACKING_ID=UA-env")
            .code,
        0);
    EXPECT_EQ(load("d.json")["host"][1]["args"][0], "UA-opt");
}

// A polite kill (SIGTERM, or Ctrl+C's SIGINT) ends a headless run between
// frames, as it ends the window: the recording is closed with its last wait
// and the exit code says which signal stopped it.
TEST_F(DriverTest, SignalsEndAHeadlessRunCleanly) {
    // The codes follow the shell's habit of 128 plus the signal's number: 128 + 15 = 143 and 128 +
    // 2 = 130.
    for (const auto& [sig, code] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        // A dump left from the first signal's round would end the wait below before the new
        // program has got that far.
        fs::remove(dir / "ready.json");
        writeText(dir / "long.txt",
                  "wait 1.5\ntap 384 600\nwait 0.5\ndump ready.json\nwait 50000\n");
        // run() would block until the program ends, and the signal needs the program's own process
        // id, so it is started by hand.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child leaves with _exit so that it never runs on into the test framework's own
            // code. The chdir comes first because the file names after it are relative.
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            std::freopen("err.txt", "w", stderr);
            std::freopen("out.txt", "w", stdout);
            const std::string data = (dir / "data").string();
            ::execl(WW_PROGRAM, WW_PROGRAM, "--headless", "--script", "long.txt", "--seed", "3",
                    "--record", "rec.txt", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Once the dump after the tap is written, the long wait is under way.
        for (int i = 0; i < 1200 && !fs::exists(dir / "ready.json"); ++i) ::usleep(50000);
        // Not an ASSERT: returning here would leave the child running, so the test goes on to
        // signal it and collect it either way.
        EXPECT_TRUE(fs::exists(dir / "ready.json"));
        ::kill(pid, sig);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 600 && done == 0; ++i) {
            // WNOHANG returns 0 while the child still runs. 600 tries of 50 ms give it 30 s to
            // stop.
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) ::usleep(50000);
        }
        // Kills and collects the child before failing, so that no process outlives the test.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running 30 s after signal " << sig;
        }
        // The program has to catch the signal and exit by itself; death by the signal's default
        // action would fail here.
        ASSERT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(WEXITSTATUS(status), code) << sig << ": " << readText(dir / "err.txt");
        EXPECT_NE(readText(dir / "err.txt").find("stopped by signal"), std::string::npos) << sig;
        const std::string recorded = readText(dir / "rec.txt");
        // The search for the last wait starts from the tap's release, since the waits before the
        // tap would match as well.
        const size_t tap = recorded.find("up 384 600");
        ASSERT_NE(tap, std::string::npos) << recorded;
        // Closed with the time waited since the tap.
        EXPECT_NE(recorded.find("wait ", tap), std::string::npos) << recorded;
    }
}

// Without the kitten's skeleton every activity still opens from its vignette
// and the back key still leads out of it to the map.
TEST_F(DriverTest, EveryActivityOpensAndLeavesWithoutTheKittensSkeleton) {
    const fs::path res = damagedResources("Cat.json", nullptr);
    struct Vignette {
        int x, y;
        const char* scene;
    };
    std::string walk = "wait 4\nspace layer\ntap 600 520\nwait 3\nexpect scene LevelScreen\n";
    for (const Vignette& v : {Vignette{215, 605, "Phase1_CatCleanView"},
                              Vignette{440, 905, "Phase2_CatWaight"}, Vignette{633, 766, "Phase_3"},
                              Vignette{156, 804, "View4_Cat"}, Vignette{589, 535, "Phase_5"},
                              Vignette{166, 358, "Phase6"}, Vignette{541, 258, "Phase7_DressUp"}})
        walk += "tap " + std::to_string(v.x) + " " + std::to_string(v.y) +
                "\nwait 3.5\nexpect scene " + v.scene +
                "\nwait 2.5\nkey back\nwait 3.5\nexpect scene LevelScreen\n";
    Outcome r = script(walk, "--seed 5 --resources '" + res.string() + "'");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(devLog().find("Cat.json"), std::string::npos) << devLog();
}

// A missing or broken kitten or germ skeleton gives an empty figure and a log
// line naming it; the bath (which once crashed on it) opens, its germs
// close-up opens and closes, and the way back to the map works.
TEST_F(DriverTest, MissingOrBrokenSkeletonsLeaveTheScreensPlayable) {
    struct Damage {
        const char* file;
        const char* contents;  // null: the file is missing
    };
    for (const Damage& d : {Damage{"Cat.json", nullptr}, Damage{"Cat.atlas", "not an atlas\n"},
                            Damage{"Germ_0.json", "{\"bones\": 7"}}) {
        const fs::path res = damagedResources(d.file, d.contents);
        fs::remove(dir / "data/whiskerwell.log");
        Outcome r = script(
            "wait 4\nspace layer\ntap 600 520\nwait 3\nexpect scene LevelScreen\n"
            "tap 199 612\nwait 3.5\nexpect scene Phase1_CatCleanView\n"
            "down 79 499\nwait 0.02\nmove 391 141\nmove 393 141\nup 393 141\nwait 2\n"
            "tap 664 821\nwait 3\nkey back\nwait 3\nexpect scene LevelScreen\n",
            "--seed 5 --resources '" + res.string() + "'");
        EXPECT_EQ(r.code, 0) << d.file << ": " << r.err;
        EXPECT_NE(devLog().find(d.file), std::string::npos) << d.file << ": " << devLog();
    }
}
