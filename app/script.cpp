/*
 * Converts between script text and Command values. parse() cuts the text into lines, strips
 * comments and blanks, and gives each remaining line to parseLine(), which finds its row in one
 * table and checks the arguments against it. format() goes the other way through the same table,
 * so the spelling of a command lives in one place. A bad line becomes an error with its number and
 * does not stop the lines after it.
 */
#include "app/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ww::script {

namespace {

// Splits off the first word of `rest`; `rest` keeps what follows.
std::string nextWord(std::string& rest) {
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    size_t end = rest.find_first_of(" \t", start);
    std::string word =
        rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // `rest` keeps its leading blank, which the next call skips. An empty word as the result means
    // that nothing is left.
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    return word;
}

// '\r' counts as a blank here, so files with Windows line ends parse the same way.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The line without its comment: '#' at the start or after a blank.
std::string stripComment(const std::string& line) {
    // A '#' inside a word is kept, so "dump a#1.txt" names the file a#1.txt, while "wait 1 #
    // pause" loses its tail.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "3s" fails. strtod also reads "inf" and "nan" and
    // overflows to infinity; isfinite refuses these.
    return end && *end == '\0' && std::isfinite(out);
}

struct Syntax {
    const char* words;  // the command's words ("tap", "key back")
    Op op;
    int numbers;   // how many numbers it takes
    int optional;  // how many more it may take
    bool text;     // takes the rest of the line as text
};

// Each Op has one row and each spelling occurs once, so lookups work in both directions. A new
// two-word command with a new first word must also be added to the test in parseLine(), which
// otherwise looks up the first word alone.
constexpr Syntax kSyntaxes[] = {
    {"wait", Op::Wait, 1, 0, false},
    {"tap", Op::Tap, 2, 0, false},
    {"down", Op::Down, 2, 0, false},
    {"move", Op::Move, 2, 0, false},
    {"up", Op::Up, 2, 0, false},
    {"drag", Op::Drag, 5, 1, false},
    {"key back", Op::KeyBack, 0, 0, false},
    {"background", Op::Background, 0, 0, false},
    {"foreground", Op::Foreground, 0, 0, false},
    {"space screen", Op::SpaceScreen, 0, 0, false},
    {"space layer", Op::SpaceLayer, 0, 0, false},
    {"screenshot", Op::Screenshot, 0, 0, true},
    {"dump", Op::Dump, 0, 0, true},
    {"expect scene", Op::ExpectScene, 0, 0, true},
    {"expect sound", Op::ExpectSound, 0, 0, true},
    {"expect shown", Op::ExpectShown, 0, 0, true},
    {"echo", Op::Echo, 0, 0, true},
    {"follow hand", Op::FollowHand, 0, 1, false},
};

const Syntax* syntaxOf(Op op) {
    for (const auto& s : kSyntaxes)
        if (s.op == op) return &s;
    return nullptr;
}

std::string usage(const Syntax& s) {
    switch (s.op) {
        case Op::Wait:
            return "wait SECONDS";
        case Op::Drag:
            return "drag X1 Y1 X2 Y2 SECONDS [MOVES]";
        case Op::Screenshot:
        case Op::Dump:
            return std::string(s.words) + " FILE";
        case Op::ExpectScene:
            return "expect scene NAME";
        case Op::ExpectSound:
            return "expect sound FILE";
        case Op::ExpectShown:
            return "expect shown FILE";
        case Op::Echo:
            return "echo TEXT";
        case Op::FollowHand:
            return "follow hand [TIMES]";
        default:
            // Tap, down, move and up take a point; the commands left over are shown as their bare
            // words.
            return s.numbers == 2 ? std::string(s.words) + " X Y" : s.words;
    }
}

std::string number(double v);

// Parses one line that has a command; false with a message otherwise.
bool parseLine(const std::string& line, Command& cmd, std::string& error) {
    std::string rest = line;
    std::string first = nextWord(rest);
    std::string words = first;
    // These first words mean nothing alone, so the second is joined on before the lookup. It is
    // checked here so that the message can name the word that is wrong: "key up" complains about
    // "up", not about "key".
    if (first == "key" || first == "space" || first == "expect" || first == "follow") {
        std::string second = nextWord(rest);
        words += " " + second;
        bool known = false;
        for (const auto& s : kSyntaxes) known = known || words == s.words;
        if (!known) {
            if (first == "key") error = "unknown key \"" + second + "\" (only: key back)";
            if (first == "space")
                error = "unknown space \"" + second + "\" (space screen or space layer)";
            if (first == "follow") error = "unknown \"follow " + second + "\" (follow hand)";
            if (first == "expect")
                error = "unknown expectation \"" + second +
                        "\" (expect scene, expect sound or expect shown)";
            return false;
        }
    }
    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntaxes)
        if (words == s.words) syntax = &s;
    if (!syntax) {
        error = "unknown command \"" + first + "\"";
        return false;
    }
    cmd.op = syntax->op;

    if (syntax->text) {
        cmd.text = trim(rest);
        // A bare "echo" is allowed. Blanks inside the text are kept, so a file name may contain
        // spaces.
        if (cmd.text.empty() && syntax->op != Op::Echo) {
            error = "missing argument: " + usage(*syntax);
            return false;
        }
        if (syntax->op == Op::ExpectScene && cmd.text.find_first_of(" \t") != std::string::npos) {
            error = "a scene name is one word: " + usage(*syntax);
            return false;
        }
        return true;
    }

    std::vector<std::string> args;
    for (std::string w = nextWord(rest); !w.empty(); w = nextWord(rest)) args.push_back(w);
    // Drag has 5 numbers and 1 optional, so 5 or 6 words pass and 4 or 7 fail. Checking the count
    // first is what makes the fixed indexes below valid.
    if (int(args.size()) < syntax->numbers ||
        int(args.size()) > syntax->numbers + syntax->optional) {
        error = "wrong number of arguments: " + usage(*syntax);
        return false;
    }
    for (const auto& a : args) {
        double v = 0;
        if (!toNumber(a, v)) {
            error = "not a number: \"" + a + "\" in " + usage(*syntax);
            return false;
        }
        cmd.numbers.push_back(v);
    }
    if (syntax->op == Op::Wait || syntax->op == Op::Drag) {
        // The seconds are the only number of a wait, and the fifth of a drag, after its two
        // points.
        const double seconds = cmd.numbers[syntax->op == Op::Wait ? 0 : 4];
        if (seconds < 0) {
            error = "seconds cannot be negative";
            return false;
        }
        if (seconds > kMaxSeconds) {
            error = "at most " + number(kMaxSeconds) + " seconds in one command";
            return false;
        }
    }
    if (syntax->op == Op::Drag && cmd.numbers.size() == 6) {
        double n = cmd.numbers[5];
        // Tested while still a double: 2.5 differs from its floor and is refused, and a huge value
        // is caught before it could be converted to an int.
        if (n < 1 || n != std::floor(n) || n > kMaxDragMoves) {
            error = "the number of moves must be a whole number from 1 to " + number(kMaxDragMoves);
            return false;
        }
    }
    if (syntax->op == Op::FollowHand && !cmd.numbers.empty()) {
        double n = cmd.numbers[0];
        if (n < 1 || n != std::floor(n) || n > kMaxHandSteps) {
            error = "the number of steps must be a whole number from 1 to " + number(kMaxHandSteps);
            return false;
        }
    }
    return true;
}

std::string number(double v) {
    char buf[64];
    // Nine significant digits with no trailing zeros: 1.5 gives "1.5", 100000 gives "100000", and
    // 1.0 / 60 is rounded to "0.0166666667".
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

Script parse(const std::string& text) {
    Script out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the numbers match what an editor shows.
        ++lineNo;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        // The comment goes first, so that the blanks before the '#' are then trimmed as trailing
        // ones.
        std::string line = trim(stripComment(raw));
        if (line.empty()) continue;
        // A fresh Command for each line, since parseLine() appends to its numbers and may leave it
        // half filled on an error.
        Command cmd;
        cmd.line = lineNo;
        std::string error;
        if (parseLine(line, cmd, error))
            out.commands.push_back(std::move(cmd));
        else
            out.errors.push_back({lineNo, error});
    }
    return out;
}

// The `line` member is not written, so it does not survive a trip through text. An Op without a
// row in the table gives an empty string.
std::string format(const Command& command) {
    const Syntax* syntax = syntaxOf(command.op);
    if (!syntax) return {};
    std::string out = syntax->words;
    for (double v : command.numbers) out += " " + number(v);
    if (syntax->text && !command.text.empty()) out += " " + command.text;
    return out;
}

}  // namespace ww::script
