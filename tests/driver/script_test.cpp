// The driver's script language: every command, comments, bad lines with
// their line numbers, and --record's lines read back as the same commands.
#include "app/script.h"

#include <gtest/gtest.h>

using namespace ww::script;

namespace {

// One row of the good-line table: the text handed to parse and the one command it must give. A
// command without arguments leaves numbers and text empty.
struct Good {
    const char* line;
    Op op;
    std::vector<double> numbers;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Good.
// Without it a failing row would be shown as raw bytes instead of its script line.
void PrintTo(const Good& g, std::ostream* os) {
    *os << g.line;
}

class GoodLine : public ::testing::TestWithParam<Good> {};

// The message is looked up with find, so a fragment is enough and the rest of the wording may
// change without breaking the row.
struct Bad {
    const char* line;
    const char* message;  // a part of the message
};

void PrintTo(const Bad& b, std::ostream* os) {
    *os << b.line;
}

class BadLine : public ::testing::TestWithParam<Bad> {};

}  // namespace

TEST_P(GoodLine, ParsesToItsCommand) {
    const Good& g = GetParam();
    Script s = parse(g.line);
    // errors[0] is evaluated only when the check fails, which is exactly when there is an error to
    // index.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].op, g.op);
    EXPECT_EQ(s.commands[0].numbers, g.numbers);
    EXPECT_EQ(s.commands[0].text, g.text);
    EXPECT_EQ(s.commands[0].line, 1);

    // What --record writes reads back the same.
    Script again = parse(format(s.commands[0]));
    // Only the command has to survive, not the spelling: the row with tabs and 1e3 must come back
    // as -10.25 and 1000, however format spaces or writes them.
    ASSERT_EQ(again.commands.size(), 1u);
    EXPECT_EQ(again.commands[0], s.commands[0]);
}

// Numbers are compared exactly, and an optional one left out stays out: drag gives five or six,
// follow hand none or one, with no default filled in. A # after a space starts a comment, but the
// one inside kitten#1 belongs to the text. Cases are named by index, so a row put in the middle
// renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLine,
    ::testing::Values(
        Good{"wait 1.5", Op::Wait, {1.5}, ""}, Good{"wait 0", Op::Wait, {0}, ""},
        Good{"tap 384 512", Op::Tap, {384, 512}, ""},
        Good{"  tap\t-10.25   1e3  ", Op::Tap, {-10.25, 1000}, ""},
        Good{"down 1 2", Op::Down, {1, 2}, ""}, Good{"move 3 4", Op::Move, {3, 4}, ""},
        Good{"up 5 6", Op::Up, {5, 6}, ""},
        Good{"drag 100 200 300 400 0.5", Op::Drag, {100, 200, 300, 400, 0.5}, ""},
        Good{"drag 100 200 300 400 0.5 12", Op::Drag, {100, 200, 300, 400, 0.5, 12}, ""},
        Good{"key back", Op::KeyBack, {}, ""}, Good{"background", Op::Background, {}, ""},
        Good{"foreground", Op::Foreground, {}, ""}, Good{"space screen", Op::SpaceScreen, {}, ""},
        Good{"space layer", Op::SpaceLayer, {}, ""},
        Good{"screenshot out/home.png", Op::Screenshot, {}, "out/home.png"},
        Good{"dump state 1.json", Op::Dump, {}, "state 1.json"},
        Good{"expect scene MainScreen", Op::ExpectScene, {}, "MainScreen"},
        Good{"expect sound main screen.mp3", Op::ExpectSound, {}, "main screen.mp3"},
        Good{"expect shown Cat.json", Op::ExpectShown, {}, "Cat.json"},
        Good{"expect sound Other button.mp3  # the play sign",
             Op::ExpectSound,
             {},
             "Other button.mp3"},
        Good{"echo hello, kitten # says hi", Op::Echo, {}, "hello, kitten"},
        Good{"echo kitten#1", Op::Echo, {}, "kitten#1"}, Good{"echo", Op::Echo, {}, ""},
        Good{"follow hand", Op::FollowHand, {}, ""},
        Good{"follow hand 12", Op::FollowHand, {12}, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_P(BadLine, IsReportedWithItsLineNumber) {
    // The blank line and the comment count as lines, which puts the bad one at 4. The good tap
    // after it must add no second error.
    Script s = parse(std::string("wait 1\n\n# comment\n") + GetParam().line + "\ntap 1 1\n");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 4);
    EXPECT_NE(s.errors[0].message.find(GetParam().message), std::string::npos)
        << s.errors[0].message;
}

// Several rows sit at the edge of a rule: words are case-sensitive, a scene is one word while a
// sound may hold spaces, and a comment is no argument, so dump with only a comment is missing its
// own.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLine,
    ::testing::Values(
        Bad{"jump 1 2", "unknown command \"jump\""}, Bad{"Tap 1 2", "unknown command"},
        Bad{"wait", "wrong number of arguments"}, Bad{"wait 1 2", "wrong number of arguments"},
        Bad{"wait -1", "negative"}, Bad{"wait soon", "not a number"},
        Bad{"wait nan", "not a number"}, Bad{"wait inf", "not a number"},
        Bad{"tap 1", "wrong number of arguments"}, Bad{"tap 1 2 3", "wrong number of arguments"},
        Bad{"tap 1x 2", "not a number"}, Bad{"drag 1 2 3 4", "wrong number of arguments"},
        Bad{"drag 1 2 3 4 1 2 3", "wrong number of arguments"}, Bad{"drag 1 2 3 4 1 0", "moves"},
        Bad{"drag 1 2 3 4 1 2.5", "moves"}, Bad{"drag 1 2 3 4 -1", "negative"},
        Bad{"key home", "unknown key"}, Bad{"key", "unknown key"},
        Bad{"space world", "unknown space"}, Bad{"expect music x.mp3", "unknown expectation"},
        Bad{"expect scene", "missing argument"}, Bad{"expect scene Main Screen", "one word"},
        Bad{"expect sound", "missing argument"}, Bad{"screenshot", "missing argument"},
        Bad{"dump   # nothing", "missing argument"},
        Bad{"background now", "wrong number of arguments"},
        // Too long to run: once cut to a few frames, or none, and passed.
        Bad{"wait 71582789", "at most 100000 seconds"}, Bad{"wait 1e12", "at most"},
        Bad{"drag 1 2 3 4 1e9", "at most"}, Bad{"drag 1 2 3 4 1 1e9", "from 1 to 100000"},
        Bad{"expect shown", "missing argument"}, Bad{"follow hands", "(follow hand)"},
        Bad{"follow hand 0", "from 1 to 1000"}, Bad{"follow hand 2.5", "whole number"},
        Bad{"follow hand 1 2", "wrong number of arguments"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScriptParse, KeepsOrderAndLineNumbersAndReportsEveryBadLine) {
    Script s = parse("# a tour\r\nwait 1\r\n\r\ntap 10 20 # the sign\nbogus\nkey back\nwait x\n");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[1].numbers, (std::vector<double>{10, 20}));
    EXPECT_EQ(s.commands[2].op, Op::KeyBack);
    EXPECT_EQ(s.commands[2].line, 6);
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 5);
    EXPECT_EQ(s.errors[1].line, 7);
}

TEST(ScriptParse, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
    // A hex escape takes in every hex digit that follows. The w of wait ends it, but a word
    // starting with a to f, such as echo, would need the literal split. The wait is also the
    // longest one allowed, so the limit itself is accepted.
    const Script s = parse("\xEF\xBB\xBFwait 100000\ntap 1 2\n");
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].op, Op::Wait);
    EXPECT_EQ(s.commands[0].numbers, std::vector<double>{100000});
    // Only at the very start: elsewhere it is a bad line like any other.
    EXPECT_EQ(parse("wait 1\n\xEF\xBB\xBFwait 1\n").errors.size(), 1u);
}

TEST(ScriptFormat, KeepsFractionalPointsExactly) {
    Command c{Op::Move, 0, {383.123456789f, 0.1f}, ""};
    Script s = parse(format(c));
    ASSERT_EQ(s.commands.size(), 1u);
    // The comparison is in float because the text need not carry every digit of the double: 0.1f
    // widens to about 0.10000000149, and a written 0.1 reads back as another double but the same
    // float.
    EXPECT_EQ(float(s.commands[0].numbers[0]), float(c.numbers[0]));
    EXPECT_EQ(float(s.commands[0].numbers[1]), float(c.numbers[1]));
}
