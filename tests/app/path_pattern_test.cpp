/*
 * Tests dotted path patterns in both ways of use: matching a whole path already split into names,
 * and walking down one name at a time with start(), step() and complete(), which must agree at
 * each prefix. mayMatchBelow(), which lets a walk skip subtrees, is checked for both answers. The
 * last two tests cover script lines: their words, the rest of the line and `#` comments.
 */
#include "app/driver/path_pattern.h"

#include <gtest/gtest.h>

#include "app/driver/script_line.h"

namespace bc::app {
namespace {

// Cuts at every dot and keeps empty names, so "a..b" gives "a", "", "b" and an empty string gives
// one empty name. On the last name `dot` is npos, and substr() clamps the oversized length to the
// end.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    auto dot = s.find('.', start);
    out.push_back(s.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

TEST(PathPattern, MatchesWildcardsByLevel) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  // `*` stands for exactly one name, `**` for any number including none: "root.*.c" refuses
  // "root.c", while "root.**.c" takes it.
  const Case cases[] = {
      {"root", "root", true},
      {"root.a", "root.a", true},
      {"root.a", "root.b", false},
      {"root.a", "root.a.b", false},
      {"root.*.c", "root.b.c", true},
      {"root.*.c", "root.c", false},
      {"root.*.c", "root.a.b.c", false},
      {"**.btnClose", "root.btnClose", true},
      {"**.btnClose", "root.MC.x.y.btnClose", true},
      {"**.btnClose", "root.MC.btnClose.z", false},
      {"root.**.c", "root.c", true},
      {"root.**.c", "root.a.b.c", true},
      {"root.**", "root", true},
      {"root.**", "root.a.b", true},
      {"root.MC.*.gameMc", "root.MC.level.gameMc", true},
      {"root.MC.*.gameMc", "root.MC.gameMc", false},
  };
  for (const Case& c : cases) {
    auto p = PathPattern::parse(c.pattern);
    ASSERT_TRUE(p.ok()) << c.pattern;
    EXPECT_EQ(p->matches(split(c.path)), c.match) << c.pattern << " vs " << c.path;
  }
}

TEST(PathPattern, PrunesWalkOnlyWhereNothingCanMatch) {
  auto p = PathPattern::parse("root.a.*.d");
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p->mayMatchBelow(split("root")));
  // Three of the four names are matched, so a child named d would complete the path; under root.b
  // the second name has already failed.
  EXPECT_TRUE(p->mayMatchBelow(split("root.a.x")));
  EXPECT_FALSE(p->mayMatchBelow(split("root.b")));
  auto any = PathPattern::parse("**.x");
  ASSERT_TRUE(any.ok());
  EXPECT_TRUE(any->mayMatchBelow(split("root.q.r")));
}

// The walk matches one name at a time; at every step it must say what matching the whole path
// from the top says, for each pattern against each path and every prefix of it.
TEST(PathPattern, StepwiseMatchingAgreesWithWholePaths) {
  const char* patterns[] = {"root", "root.a", "root.*.c", "**.btnClose", "root.**.c", "root.**", "**",
                            "**.a.**.c", "root.*.**.*", "**.**.b", "root.a.*.d", "*.a"};
  const char* paths[] = {"root", "root.a", "root.b.c", "root.a.b.c", "root.MC.x.y.btnClose",
                         "root.MC.btnClose.z", "root.a.c.c", "root.a.b.a.c", "root.b.b", "root.a.x.d"};
  for (const char* text : patterns) {
    auto p = PathPattern::parse(text);
    ASSERT_TRUE(p.ok() && p->stepwise()) << text;
    for (const char* path : paths) {
      std::vector<std::string> names = split(path), prefix;
      PathPattern::Progress at = p->start();
      for (const std::string& name : names) {
        at = p->step(at, name);
        prefix.push_back(name);
        ASSERT_EQ(p->complete(at), p->matches(prefix)) << text << " vs " << joinPath(prefix);
        // A progress of 0 means no way of matching is left, so no longer path can match either.
        // mayMatchBelow() must say the same, and further steps would add nothing.
        if (at == 0) {
          EXPECT_FALSE(p->mayMatchBelow(prefix)) << text << " vs " << joinPath(prefix);
          break;
        }
      }
    }
  }
}

TEST(PathPattern, RejectsEmptyNames) {
  for (const char* bad : {"", ".", "root.", "root..a", ".root"}) EXPECT_FALSE(PathPattern::parse(bad).ok()) << bad;
  EXPECT_TRUE(PathPattern::parse("root.a").value().exact());
  EXPECT_FALSE(PathPattern::parse("root.*").value().exact());
}

TEST(ScriptLine, SplitsWordsAndKeepsTheRestOfTheLine) {
  auto l = parseScriptLine("  expect root label game   page  # the game screen", 7);
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->number, 7);
  EXPECT_EQ(l->name(), "expect");
  // The name is not an argument: root, label, game and page make four. restFrom(2) starts at game,
  // keeps the three spaces inside and drops those before the comment.
  ASSERT_EQ(l->argCount(), 4u);
  EXPECT_EQ(l->arg(0), "root");
  EXPECT_EQ(l->restFrom(2), "game   page");
  EXPECT_EQ(l->restFrom(9), "");
}

TEST(ScriptLine, CommentsAndBlankLines) {
  EXPECT_FALSE(parseScriptLine("", 1).has_value());
  EXPECT_FALSE(parseScriptLine("   \t\r", 1).has_value());
  EXPECT_FALSE(parseScriptLine("# a comment", 1).has_value());
  EXPECT_FALSE(parseScriptLine("   #indented", 1).has_value());
  // This `#` sits inside a word, so it is text; in the cases above it starts a word and opens a
  // comment.
  auto l = parseScriptLine("expect root.t text Level#2", 1);
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->restFrom(2), "Level#2");
}

}  // namespace
}  // namespace bc::app
