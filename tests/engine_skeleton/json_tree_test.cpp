// The skeleton reader's JSON tree: what it reads, the order it keeps, the
// numbers it gives, and the texts it refuses.
#include "engine/skeleton/json_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using ww::skel::JsonTree;
using ww::skel::JsonValue;

namespace {

TEST(JsonTree, ReadsEveryKindAndKeepsMembersInFileOrder) {
    JsonTree tree;
    // The text opens with a UTF-8 byte order mark and ends in CR LF; both must be passed over
    // around the value.
    ASSERT_TRUE(tree.read(
        "\xEF\xBB\xBF {\"zeta\": [1, -2.5, true, false, null], \"alpha\": {}, "
        "\"mid\": \"caf\\u00e9 \\\"q\\\" \\ud83d\\ude00 \xc3\xa9\\n\", \"empty\": []}\r\n"));
    const JsonValue& root = tree.root();
    ASSERT_TRUE(root.isObject());
    ASSERT_EQ(root.size(), 4u);
    const char* order[] = {"zeta", "alpha", "mid", "empty"};
    // Looking up by index shows file order: sorted keys would put "alpha" first.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(root[i].key(), order[i]);

    const JsonValue& list = *root.find("zeta");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].isInteger());
    EXPECT_EQ(list[0].integer(), 1);
    EXPECT_FALSE(list[1].isInteger());
    EXPECT_EQ(list[1].number(), -2.5);
    EXPECT_TRUE(list[2].isBool() && list[2].boolean());
    EXPECT_TRUE(list[3].isBool() && !list[3].boolean());
    EXPECT_TRUE(list[4].isNull());
    EXPECT_TRUE(root.find("alpha")->isObject() && root.find("alpha")->empty());
    EXPECT_TRUE(root.find("empty")->isArray() && root.find("empty")->empty());
    EXPECT_EQ(root.find("mid")->text(), "caf\xc3\xa9 \"q\" \xf0\x9f\x98\x80 \xc3\xa9\n");
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(list.find("zeta"), nullptr);  // not an object
}

TEST(JsonTree, NumbersAreTheNearestDoubleAsStrtodReadsThem) {
    struct Case {
        const char* text;
        bool integer;
    } cases[] = {
        {"0", true},
        {"-0", true},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
        {"9223372036854775808", false},  // past 64 bits: a plain number
        {"0.1", false},
        {"-0.000123", false},
        {"1e22", false},
        {"1e23", false},
        {"2.2250738585072014e-308", false},
        {"4.9e-324", false},
        {"3.14159265358979323846264338327950288", false},
        {"123456789012345678901234567890", false},
        {"1E+2", false},
        {"1e-400", false},
        {"1e400", false},
    };
    for (const Case& c : cases) {
        JsonTree tree;
        ASSERT_TRUE(tree.read(c.text)) << c.text;
        const JsonValue& v = tree.root();
        ASSERT_TRUE(v.isNumber()) << c.text;
        EXPECT_EQ(v.isInteger(), c.integer) << c.text;
        // Compared exactly, with no tolerance. The extremes count too: 1e400 must be read as
        // infinity and 1e-400 as zero, not refused.
        const double want = std::strtod(c.text, nullptr);
        EXPECT_EQ(v.number(), want) << c.text;
        // Only texts that fit 64 bits are compared here, since strtoll clamps at the limit:
        // 9223372036854775808 would come back one less.
        if (c.integer) {
            EXPECT_EQ(v.integer(), std::strtoll(c.text, nullptr, 10)) << c.text;
        }
    }
    // The numbers a skeleton is made of, by the thousand: bit for bit what strtod gives.
    std::mt19937 rng(11);
    // The generator's seed is fixed, so each run tries the same texts and a failure can be
    // repeated.
    for (int i = 0; i < 20000; ++i) {
        std::string s = rng() % 2 ? "-" : "";
        // to_string writes no leading zeros, so the whole part stays valid JSON.
        s += std::to_string(rng() % 100000);
        if (rng() % 4) s += "." + std::to_string(rng() % 10000000);
        // The cast comes before the subtraction because rng() is unsigned: 5 - 30 would wrap
        // instead of giving -25. Exponents run from -30 to 29.
        if (rng() % 5 == 0) s += "e" + std::to_string(int(rng() % 60) - 30);
        JsonTree tree;
        ASSERT_TRUE(tree.read(s)) << s;
        ASSERT_EQ(tree.root().number(), std::strtod(s.c_str(), nullptr)) << s;
    }
}

TEST(JsonTree, RefusesWhatIsNotOneStrictJsonValue) {
    // One level past the limit, with every bracket closed, so depth is the only reason to refuse
    // it.
    std::string deep(JsonTree::kMaxDepth + 1, '[');
    deep += std::string(JsonTree::kMaxDepth + 1, ']');
    // Held as std::string so that the case with a zero byte keeps all four of its bytes; as a C
    // string it would end at "[1".
    const std::string cases[] = {
        "",
        "   ",
        "{\"a\": 1,}",
        "[1, 2,]",
        "[1 2]",
        "{\"a\" 1}",
        "{a: 1}",
        "{\"a\": 1, \"a\": 2}",
        "{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k3\":"
        "9}",
        "01",
        "1.",
        ".5",
        "+1",
        "1e",
        "-",
        "0x10",
        "NaN",
        "tru",
        "nul",
        "\"open",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\u12g4\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\xff\"",
        "\"\xc3\"",
        "\"\xed\xa0\x80\"",  // a surrogate written as UTF-8
        "[1] [2]",
        "{} // note",
        std::string("[1\0]", 4),
        deep,
    };
    for (const std::string& text : cases) {
        JsonTree tree;
        std::string why;
        EXPECT_FALSE(tree.read(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        // A refused text must leave a null root, not the part read before the error, such as the 1
        // and 2 of "[1, 2,]".
        EXPECT_TRUE(tree.root().isNull()) << text;
    }
    // Exactly kMaxDepth levels must still be read, which pins the limit from the other side.
    JsonTree nested;
    EXPECT_TRUE(
        nested.read(std::string(JsonTree::kMaxDepth, '[') + std::string(JsonTree::kMaxDepth, ']')));
}

}  // namespace
