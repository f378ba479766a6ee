#pragma once
// Runs the program `whiskerwell` in a fresh test folder: its own data folder
// (data/, where the development log is kept too), its own home (home/, so
// that gallery copies land in home/Pictures), the output and errors kept in
// out.txt and err.txt.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace wwtest {

struct Outcome {
    int code = -1;  // the exit code, or minus the signal that ended the program
    std::string out, err;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshTestDir("ww-driver");
        std::filesystem::create_directories(dir / "home");
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Runs the program in the test folder with its own data folder.
    Outcome run(const std::string& args, const std::string& env = "") {
        const std::string home = (dir / "home").string();
        const std::string cmd = "cd '" + dir.string() + "' && env " + env + " HOME='" + home +
                                "' XDG_CONFIG_HOME='" + home + "/.config' '" + WW_PROGRAM + "' " +
                                args + " --data-dir '" + (dir / "data").string() +
                                "' >out.txt 2>err.txt";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(dir / "out.txt");
        r.err = readText(dir / "err.txt");
        return r;
    }
    Outcome script(const std::string& text, const std::string& extra = "--seed 7") {
        writeText(dir / "script.txt", text);
        return run("--headless --script script.txt " + extra);
    }
    // The program started by hand, for what a shell cannot set up: `child`
    // runs in the new process just before the program replaces it (the
    // output already goes to out.txt and err.txt). Killed after `limit` s.
    Outcome spawn(const std::vector<std::string>& args, const std::function<void()>& child = {},
                  int limit = 300) {
        const std::string data = (dir / "data").string(), home = (dir / "home").string();
        std::vector<std::string> argv = {WW_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--data-dir", data});
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            if (!std::freopen("err.txt", "w", stderr) || !std::freopen("out.txt", "w", stdout))
                ::_exit(127);
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
            if (child) child();
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        Outcome r;
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < limit * 20 && done == 0; ++i) {
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) ::usleep(50000);
        }
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running after " << limit << " s";
        }
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        r.out = readText(dir / "out.txt");
        r.err = readText(dir / "err.txt");
        return r;
    }
    // The game's resources, one link a file, in res/ of the test folder, with
    // `file` damaged: holding `contents`, or missing when that is null.
    std::filesystem::path damagedResources(const std::string& file, const char* contents) {
        const std::filesystem::path res = dir / "res";
        std::filesystem::remove_all(res);
        std::filesystem::create_directories(res);
        for (const auto& e : std::filesystem::directory_iterator(WW_RESOURCES))
            if (e.path().filename() != file)
                std::filesystem::create_symlink(e.path(), res / e.path().filename());
        if (contents) writeText(res / file, contents);
        return res;
    }
    // The development log, kept in the data folder.
    std::string devLog() { return readText(dir / "data/whiskerwell.log"); }
    nlohmann::json load(const std::string& name) {
        return nlohmann::json::parse(readText(dir / name), nullptr, false);
    }

    std::filesystem::path dir;
};

}  // namespace wwtest
