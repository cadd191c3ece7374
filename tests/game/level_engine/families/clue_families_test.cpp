// The clue paper view and the clue marker: looking at a clue sets the flag a lock asks for. Both
// stand here as symbols of their own on level 1's engine, with rows added to its members table,
// and are built anew on each showing as a scene builds them.
#include "family_fixture.h"

#include <nlohmann/json.hpp>

#include "level_engine/families/clue_marker.h"
#include "level_engine/families/clue_paper_view.h"

namespace bc::test {
namespace {

struct ClueStage : FamilyStage {
  // Holds the definitions so that `show` can find one by name and build it as often as a test
  // asks.
  std::vector<std::shared_ptr<SymbolDef>> made;

  // A symbol of `className` with the children `q1`..`q<pieces>`, its row set from `row`.
  void define(const std::string& name, const std::string& className, int pieces, const char* row) {
    auto def = std::make_shared<SymbolDef>();
    def->name = name;
    def->package = "test";
    def->className = className;
    def->frames = 1;
    def->stopFrames = {false};
    def->frameLooks = {nullptr};
    // The factory decides which C++ class is built for the symbol. A class name other than these
    // two leaves it unset.
    if (className == "CluePaperView") def->factory = [] { return std::make_shared<CluePaperView>(); };
    if (className == "ClueMarker") def->factory = [] { return std::make_shared<ClueMarker>(); };
    // A raw pointer, also stored in each child placement, so the level's symbol table has to keep
    // this symbol alive for as long as the definitions here are used.
    const SymbolDef* bit = level->symbols->find("M_bits_dial").get();
    for (int k = 1; k <= pieces; ++k) {
      ChildPlacement c;
      c.name = "q" + std::to_string(k);
      c.symbol = bit->name;
      c.def = bit;
      c.x = 40.0 * k;
      def->children.push_back(c);
    }
    made.push_back(def);
    // The row goes into the members table under the symbol's own name, and it must be there before
    // `show` builds the member.
    rows()->set(name, valueFromJson(nlohmann::ordered_json::parse(row)));
  }
  // Builds the member anew, as showing its window does.
  MovieClip& show(const std::string& name) {
    if (member) member->removeFromParent();
    // The loop goes on after a match, so two definitions with one name would both be put on the
    // engine clip and `member` would keep only the later one. Names in `made` therefore have to be
    // unique.
    for (const auto& def : made) {
      if (def->name != name) continue;
      member = instantiateSymbol(def);
      member->setName("member");
      engine().addChild(member);
    }
    return *member;
  }
  std::string pieces() {
    std::string out;
    // Gives one digit per piece in order and stops at the first missing name, so "1001" means four
    // pieces with only q1 and q4 visible.
    for (int k = 1; DisplayObject* q = member->childByName("q" + std::to_string(k)); ++k) out += q->visible() ? '1' : '0';
    return out;
  }
  // Reads the save, while flags() reads the live record. The tests check both because a flag could
  // reach one without the other.
  bool saved(const std::string& name) { return host.game1->get(name).toBoolean(); }
};

// The order of the flags is the order of the children: obj_taken2 belongs to q1 and obj_taken13 to
// q4.
constexpr const char* kPaper = R"({"pieces": ["obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"], "flag": "i_hit14"})";

struct PaperCase {
  const char* name;
  std::vector<const char*> taken;
  bool clear;
  const char* shows;
  bool completes;
};

std::ostream& operator<<(std::ostream& o, const PaperCase& c) { return o << c.name; }

// The cleared rows separate the look from the completion: with all four taken the pieces are
// hidden, "0000", and the paper still completes.
const PaperCase kPaperCases[] = {
    {"none", {}, false, "0000", false},
    {"first and last", {"obj_taken2", "obj_taken13"}, false, "1001", false},
    {"three of four", {"obj_taken2", "obj_taken5", "obj_taken7"}, false, "1110", false},
    {"all four", {"obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"}, false, "1111", true},
    {"cleared, all four", {"obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"}, true, "0000", true},
    {"cleared, two", {"obj_taken5", "obj_taken7"}, true, "0000", false},
};

struct Paper : ClueStage, ::testing::WithParamInterface<PaperCase> {
  void SetUp() override { start(); }
};

TEST_P(Paper, ShowsThePiecesTakenAndCompletesOnlyWithAll) {
  const PaperCase& c = GetParam();
  define("M_iner1_paper", "CluePaperView",
         4, R"({"pieces": ["obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"], "flag": "i_hit14", "clear": "i_wipe"})");
  for (const char* f : c.taken) done(f);
  if (c.clear) done("i_wipe");
  show("M_iner1_paper");
  EXPECT_EQ(pieces(), c.shows);
  EXPECT_EQ(flags().flag("i_hit14"), c.completes);
  EXPECT_EQ(saved("i_hit14"), c.completes);
  EXPECT_FALSE(member->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Clue, Paper, ::testing::ValuesIn(kPaperCases));

TEST_F(ClueStage, TheFourthPieceCountsOnlyAtTheNextShowingAndThenForGood) {
  start();
  define("M_iner1_paper", "CluePaperView", 4, kPaper);
  for (const char* f : {"obj_taken2", "obj_taken5", "obj_taken7"}) done(f);
  show("M_iner1_paper");
  done("obj_taken13");
  EXPECT_FALSE(flags().flag("i_hit14")) << "picking up the last piece alone does not complete the paper";
  show("M_iner1_paper");
  EXPECT_TRUE(flags().flag("i_hit14"));
  // A piece used up later leaves its taken flag; a cleared taken flag would not unset the paper either.
  flags().set("obj_taken5", false);
  show("M_iner1_paper");
  // Only the live flag of q2 was cleared, so this look shows that the view goes by the live
  // record.
  EXPECT_EQ(pieces(), "1011");
  EXPECT_TRUE(flags().flag("i_hit14")) << "the view never clears its completion flag";
}

TEST_F(ClueStage, AMarkerSetsItsFlagInTheRecordAndTheSaveOnEveryShowing) {
  start();
  define("M_zoom9_marker", "ClueMarker", 0, R"({"flag": "i_hit26"})");
  EXPECT_FALSE(flags().flag("i_hit26"));
  for (int i = 0; i < 3; ++i) {
    show("M_zoom9_marker");
    EXPECT_TRUE(flags().flag("i_hit26"));
    EXPECT_TRUE(saved("i_hit26"));
  }
}

TEST_F(ClueStage, ARowItCannotReadLeavesTheMemberInertAndLogged) {
  start();
  struct Bad {
    const char* className;
    int pieces;
    const char* row;
    const char* says;
  };
  // The second row names four flags for a symbol with three children, so q4 is the one missing.
  // The fourth is wrong twice, with text for the pieces and a number for the flag, but a single
  // error is logged and it names the flag.
  const Bad bad[] = {
      {"CluePaperView", 4, R"({"pieces": [], "flag": "i_hit14"})", "pieces"},
      {"CluePaperView", 3, kPaper, "q4"},
      {"CluePaperView", 4, R"({"pieces": ["obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"]})", "flag"},
      {"CluePaperView", 4, R"({"pieces": "obj_taken2", "flag": 3})", "flag"},
      {"ClueMarker", 0, R"({})", "flag"},
  };
  for (const Bad& b : bad) {
    // Made inside the loop so that the list of errors starts empty for each row.
    Logged logged;
    // With every piece taken, a working view would complete the paper. i_hit14 staying unset is
    // therefore due to the inert member and not to a missing piece.
    for (const char* f : {"obj_taken2", "obj_taken5", "obj_taken7", "obj_taken13"}) done(f);
    define("M_zoom7_bad", b.className, b.pieces, b.row);
    show("M_zoom7_bad");
    EXPECT_TRUE(dynamic_cast<FamilyMember&>(*member).inert()) << b.row;
    EXPECT_FALSE(flags().flag("i_hit14")) << b.row;
    ASSERT_EQ(logged.errors.size(), 1u) << b.row;
    EXPECT_NE(logged.errors[0].find(b.says), std::string::npos) << logged.errors[0];
    // Each row defines the same name again, so the old definition has to go before the next
    // `show`.
    made.clear();
  }
}

}  // namespace
}  // namespace bc::test
