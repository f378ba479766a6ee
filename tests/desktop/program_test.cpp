// The program on the desktop: what reaches the terminal and what goes to the
// log file, the log file never written through a link, a clear error for
// missing resources, the installed game playing from its installed files,
// and every option of --help described in the README and the manual page.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;
using wwtest::readText;
using wwtest::writeText;

namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
};

// The home screen's share button, pressed once the title has settled.
constexpr const char* kShare = "wait 4\nspace layer\ntap 54 889\nwait 3.5\necho done\n";

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override { dir = wwtest::freshTestDir("ww-desktop"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs a program in the test folder, HOME there too, with its own data folder.
    Outcome run(const std::string& program, const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && HOME='" + dir.string() + "' '" +
                                program + "' " + args + " --data-dir '" + data().string() +
                                "' >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(dir / "out.txt");
        r.err = readText(dir / "err.txt");
        return r;
    }
    Outcome play(const std::string& script, const std::string& extra = "",
                 const std::string& program = WW_PROGRAM) {
        writeText(dir / "script.txt", script);
        return run(program, "--headless --script script.txt --seed 3 " + extra);
    }
    fs::path data() const { return dir / "data"; }
    std::string devLog() const { return readText(data() / "whiskerwell.log"); }

    fs::path dir;
};

// The terminal shows where the shared picture went, and nothing of the
// development log, which is in its file word for word; --verbose shows the
// log on the terminal too.
TEST_F(DesktopTest, TheTerminalShowsWhatTheUserNeedsAndTheLogKeepsTheRest) {
    Outcome quiet = play(kShare);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(quiet.out.find("Shared picture saved at " + (data() / "Image_Save.png").string()),
              std::string::npos)
        << quiet.out;
    EXPECT_EQ(quiet.out.find("[ww]"), std::string::npos) << quiet.out;
    std::string log = devLog();
    for (const char* line : {"[main] whiskerwell_app_init\n", "[GoogleAnalyticsJni] called\n",
                             "[ww] Sharing Done\n", "[app] resources in "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

    Outcome verbose = play(kShare, "--verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[main] whiskerwell_app_init\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("[ww] Sharing Done\n"), std::string::npos) << verbose.err;
    log = devLog();
    size_t runs = 0;
    for (size_t at = log.find(" log opened "); at != std::string::npos;
         at = log.find(" log opened ", at + 1))
        ++runs;
    EXPECT_EQ(runs, 2u) << log;  // the second run appended to the first
}

// A link planted where the log goes is left alone: the game says so once
// and plays on, and the file the link points at is untouched.
TEST_F(DesktopTest, TheLogFileIsNeverWrittenThroughALink) {
    fs::create_directories(data());
    writeText(dir / "elsewhere.txt", "not the game's\n");
    fs::create_symlink(dir / "elsewhere.txt", data() / "whiskerwell.log");
    Outcome r = play("wait 2\necho done\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("cannot write the log file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("symbolic link"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("done"), std::string::npos) << r.out;
    EXPECT_EQ(readText(dir / "elsewhere.txt"), "not the game's\n");
    EXPECT_TRUE(fs::is_symlink(data() / "whiskerwell.log"));
}

TEST_F(DesktopTest, AMissingResourceFolderIsAClearError) {
    Outcome r = play("wait 1\n", "--resources '" + (dir / "nowhere").string() + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--resources " + (dir / "nowhere").string() + ": no such folder"),
              std::string::npos)
        << r.err;
}

// `cmake --install` into a fresh prefix gives the whole layout: the program
// with its private game library, the resources and the tour, the menu entry
// and its icons, the software centres' description, the manual page and the
// package's documents; the installed program plays from the installed
// resources, whichever prefix it was put under.
TEST_F(DesktopTest, InstallsWholeAndPlaysFromTheInstalledFiles) {
    const fs::path prefix = dir / "usr";
    const std::string install = "'" WW_CMAKE "' --install '" WW_BUILD_DIR "' --prefix '" +
                                prefix.string() + "' >install.txt 2>&1";
    ASSERT_EQ(std::system(("cd '" + dir.string() + "' && " + install).c_str()), 0)
        << readText(dir / "install.txt");
    const fs::path share = prefix / "share";
    std::vector<fs::path> expected = {
        prefix / "bin/whiskerwell",
        share / "whiskerwell/tour.txt",
        share / "whiskerwell/Resources/Cat.json",
        share / "applications/org.whiskerwell.Whiskerwell.desktop",
        share / "metainfo/org.whiskerwell.Whiskerwell.metainfo.xml",
        share / "icons/hicolor/scalable/apps/whiskerwell.svg",
        share / "man/man6/whiskerwell.6.gz",
        share / "doc/whiskerwell/copyright",
        share / "doc/whiskerwell/changelog.gz",
    };
    for (int n : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512})
        expected.push_back(share / "icons/hicolor" / (std::to_string(n) + "x" + std::to_string(n)) /
                           "apps/whiskerwell.png");
    for (const fs::path& p : expected) EXPECT_TRUE(fs::is_regular_file(p)) << p;
    bool library = false;
    for (const auto& e : fs::recursive_directory_iterator(prefix))
        library = library || e.path().filename() == "libwhiskerwell_game.so";
    EXPECT_TRUE(library);
    EXPECT_EQ(fs::file_size(share / "whiskerwell/Resources/Cat.json"),
              fs::file_size(fs::path(WW_SOURCE_DIR) / "Resources/Cat.json"));

    // The menu entry starts the installed program.
    const std::string entry = readText(share / "applications/org.whiskerwell.Whiskerwell.desktop");
    EXPECT_NE(entry.find("\nExec=" + (prefix / "bin/whiskerwell").string() + "\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nIcon=whiskerwell\n"), std::string::npos) << entry;

    Outcome r = play(kShare, "", (prefix / "bin/whiskerwell").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(devLog().find("[app] resources in " +
                            (share / "whiskerwell/Resources").lexically_normal().string()),
              std::string::npos)
        << devLog();

    // The checkers of the desktops and software centres accept both files.
    for (const std::string& check :
         {"desktop-file-validate '" + (share / "applications").string() +
              "/org.whiskerwell.Whiskerwell.desktop'",
          "appstreamcli validate --no-net '" + (share / "metainfo").string() +
              "/org.whiskerwell.Whiskerwell.metainfo.xml'"}) {
        const std::string tool = check.substr(0, check.find(' '));
        if (std::system(("command -v " + tool + " >/dev/null").c_str()) != 0) {
            ADD_FAILURE() << tool << " is missing (tools/test-packages.txt)";
            continue;
        }
        const fs::path said = dir / "check.txt";
        EXPECT_EQ(std::system((check + " >'" + said.string() + "' 2>&1").c_str()), 0)
            << check << "\n"
            << readText(said);
    }
}

// Every option --help lists is in the README's table and in the manual page.
TEST_F(DesktopTest, EveryOptionIsDescribedInTheReadmeAndTheManualPage) {
    Outcome help = run(WW_PROGRAM, "--help");
    ASSERT_EQ(help.code, 0);
    std::set<std::string> options;
    const std::regex option(R"(\n  (--[a-z-]+))");
    for (std::sregex_iterator i(help.out.begin(), help.out.end(), option), end; i != end; ++i)
        options.insert((*i)[1]);
    EXPECT_GE(options.size(), 12u) << help.out;
    const std::string readme = readText(fs::path(WW_SOURCE_DIR) / "README.md");
    std::string manual = readText(fs::path(WW_SOURCE_DIR) / "packaging/whiskerwell.6");
    manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
    for (const std::string& o : options) {
        EXPECT_NE(readme.find("`" + o), std::string::npos) << o << " is not in README.md";
        EXPECT_NE(manual.find(o), std::string::npos) << o << " is not in the manual page";
    }
}

}  // namespace
