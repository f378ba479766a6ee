#pragma once
// The headless driver's script language: one command a line, '#' starts a
// comment. Parsing is pure (no engine), so it is tested on its own and used
// by --record to write scripts back out.
#include <string>
#include <vector>

namespace ww::script {

enum class Op {
    Wait,         // wait S
    Tap,          // tap X Y
    Down,         // down X Y
    Move,         // move X Y
    Up,           // up X Y
    Drag,         // drag X1 Y1 X2 Y2 S [N]
    KeyBack,      // key back
    Background,   // background
    Foreground,   // foreground
    SpaceScreen,  // space screen
    SpaceLayer,   // space layer
    Screenshot,   // screenshot FILE
    Dump,         // dump FILE
    ExpectScene,  // expect scene NAME
    ExpectSound,  // expect sound FILE
    ExpectShown,  // expect shown FILE
    Echo,         // echo TEXT
    FollowHand,   // follow hand [TIMES]
};

struct Command {
    Op op = Op::Echo;
    int line = 0;                 // 1-based line in the script
    std::vector<double> numbers;  // coordinates, seconds, move count
    std::string text;             // file, scene name or echo text

    bool operator==(const Command&) const = default;
};

struct Error {
    int line = 0;
    std::string message;
    bool operator==(const Error&) const = default;
};

struct Script {
    std::vector<Command> commands;
    std::vector<Error> errors;  // every bad line; run nothing when not empty
};

// The longest wait or drag one command may ask for (about 28 hours of game
// time); a longer one is a mistake in the script, reported with its line.
constexpr double kMaxSeconds = 100000;

// How long `follow hand` waits for the pointing hand (game seconds), and the
// most steps one command follows (a hand that shows the same step for ever
// fails the script instead of running it for ever).
constexpr double kHandWait = 30;
constexpr int kMaxHandSteps = 1000;

// The default number of moves of a drag, and the most one may ask for.
constexpr int kDragMoves = 30;
constexpr int kMaxDragMoves = 100000;

Script parse(const std::string& text);
// One command as a line of the language (no line break); parse() reads it back
// as the same command.
std::string format(const Command& command);

}  // namespace ww::script
