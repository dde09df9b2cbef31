/*
 * Checks that the tokenizer splits a console line into words, strings and numbers, and that a
 * badly quoted string throws a ScriptError with status Malformed.
 */
#include <gtest/gtest.h>

#include "engine/console/Lexer.h"
#include "engine/console/ScriptError.h"

using namespace engine;

TEST(Lexer, SplitsWordsStringsAndNumbersAndDropsComments) {
    auto t = Lexer::tokenize(R"(  expect @"Combined mesh".text == "a \"b\"\n\\ # c" -1 0.05 3950 1e3 x#comment)");
    ASSERT_EQ(t.size(), 9u);
    EXPECT_TRUE(t[0].isWord("expect"));
    EXPECT_EQ(t[1].kind, TokenKind::Word);
    // The quoted name stays inside the reference, quotes included, so its space does not split the
    // word.
    EXPECT_EQ(t[1].text, R"(@"Combined mesh".text)");
    EXPECT_EQ(t[3].kind, TokenKind::String);
    EXPECT_EQ(t[3].text, "a \"b\"\n\\ # c");
    EXPECT_EQ(t[4].number, -1);
    EXPECT_TRUE(t[4].integral);
    EXPECT_FLOAT_EQ(static_cast<float>(t[5].number), 0.05f);
    EXPECT_FALSE(t[5].integral);
    EXPECT_TRUE(t[6].integral);
    EXPECT_FALSE(t[7].integral);
    EXPECT_TRUE(t[8].isWord("x"));
    EXPECT_TRUE(Lexer::tokenize("# only a comment").empty());
}

TEST(Lexer, RejectsBrokenStrings) {
    // In order: an unclosed string, a refused escape, text glued to a closing quote, and an
    // unclosed quote inside a reference.
    for (const char* line : {R"(print "open)", R"(print "bad \t escape")", R"(print "a"b)", R"(print @"open)"}) {
        try {
            static_cast<void>(Lexer::tokenize(line));
            ADD_FAILURE() << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.status(), ScriptStatus::Malformed) << line;
        }
    }
}
