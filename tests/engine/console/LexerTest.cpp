#include <gtest/gtest.h>

#include "engine/console/Chain.h"
#include "engine/console/Lexer.h"
#include "engine/console/ScriptError.h"

using namespace engine;

TEST(Lexer, SplitsWordsStringsAndNumbersAndDropsComments) {
    auto t = Lexer::tokenize(R"(  expect @"Combined mesh".text == "a \"b\"\n\\ # c" -1 0.05 3950 1e3 x#comment)");
    ASSERT_EQ(t.size(), 9u);
    EXPECT_TRUE(t[0].isWord("expect"));
    EXPECT_EQ(t[1].kind, TokenKind::Word);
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
    for (const char* line : {R"(print "open)", R"(print "bad \t escape")", R"(print "a"b)", R"(print @"open)"}) {
        try {
            static_cast<void>(Lexer::tokenize(line));
            ADD_FAILURE() << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.status(), ScriptStatus::Malformed) << line;
        }
    }
}

TEST(Chain, ParsesRootsAndSteps) {
    Chain c = Chain::parse(R"(@Canvas/"Combined mesh":Text.items[2].length)");
    EXPECT_EQ(c.root, Chain::Root::Object);
    EXPECT_EQ(c.path, (std::vector<std::string>{"Canvas", "Combined mesh"}));
    ASSERT_EQ(c.steps.size(), 4u);
    EXPECT_EQ(c.steps[0].kind, ChainStep::Kind::Component);
    EXPECT_EQ(c.steps[0].name, "Text");
    EXPECT_EQ(c.steps[2].kind, ChainStep::Kind::Index);
    EXPECT_EQ(c.steps[2].index, 2);
    EXPECT_EQ(c.steps[2].text, R"(@Canvas/"Combined mesh":Text.items[2])");

    Chain k = Chain::parse("GameController_sur[1].Timeee:Timer.minutes");
    EXPECT_EQ(k.root, Chain::Root::Class);
    EXPECT_EQ(k.classIndex, 1);
    EXPECT_EQ(k.rootText, "GameController_sur[1]");
    ASSERT_EQ(k.steps.size(), 3u);
    EXPECT_EQ(k.steps[1].kind, ChainStep::Kind::Component);

    for (const char* bad : {"@", "@A/", "@A..b", "Class[x]", "Class[-1]", "A.b[", "1abc", "A:1", "A.b]"}) {
        EXPECT_THROW(static_cast<void>(Chain::parse(bad)), ScriptError) << bad;
    }
}
