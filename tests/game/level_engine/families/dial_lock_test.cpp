// Dial locks on level 1's four locks: the code with the clue found opens the lock, spends the
// clue's item and offers the reward; anything less changes nothing.
#include "family_fixture.h"

#include "level_engine/families/dial_lock.h"

namespace bc::test {
namespace {

// One lock with all it touches: `clue` and `solved` are flags, `button` and `hint` are clips on
// the engine clip, and `reward` is a child of the lock itself.
struct LockCase {
  const char* symbol;
  std::vector<int> code;
  const char* clue;
  const char* solved;
  const char* button;
  const char* hint;
  // The number of the inventory item that opening uses up. `last` is the frame an open lock rests
  // on.
  std::int32_t spent;
  int last;
  const char* reward;
  const char* rewardFlag;
};

std::ostream& operator<<(std::ostream& o, const LockCase& c) { return o << c.symbol; }

// The length of the code sets how many dials are turned, so the fourth lock has three. In {7, 4,
// 6, 3}, q1 must show face 7 and q4 face 3.
const LockCase kLocks[] = {
    {"M_zoom19_mc6", {2, 1, 2, 1}, "i_hit12", "i_hit23", "lock1", "mcHint_07", 8, 8, "obj16", "obj_taken16"},
    {"M_iner5_mc7", {7, 4, 6, 3}, "i_hit8", "i_hit27", "lock2", "mcHint_15", 13, 10, "obj15", "obj_taken15"},
    {"M_zoom23_mc3", {2, 5, 3, 4}, "i_hit29", "puzzlesolved16", "lock3", "mcHint_09", 19, 7, "obj20", "obj_taken20"},
    {"M_zoom25_mc4", {2, 4, 3}, "i_hit17", "puzzlesolved6", "lock4", "mcHint_10", 21, 6, "obj23", "obj_taken23"},
};

struct Lock : FamilyStage, ::testing::WithParamInterface<LockCase> {
  const LockCase& c = GetParam();
  void SetUp() override {
    start();
    standIn(c.hint);
    // Put on frame 1 so that the move to frame 2, made by a successful check, can be seen.
    standIn(c.button).gotoAndStop(1);
    pick(c.spent, "obj_taken_test" + std::to_string(c.spent));
  }
  DialLock& lock() { return dynamic_cast<DialLock&>(*member); }
  void setDials(const std::vector<int>& faces) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const std::string dial = "q" + std::to_string(i + 1);
      // A dial starts on face 1 and moves one face per tap, so face 4 takes three taps. The limit
      // of 20 turns a stuck dial into a failure instead of an endless loop.
      for (int taps = 0; taps < 20 && lock().face(static_cast<int>(i + 1)) != faces[i]; ++taps) tapPart(dial);
      ASSERT_EQ(lock().face(static_cast<int>(i + 1)), faces[i]) << dial << " does not turn";
    }
  }
  void expectShut() {
    EXPECT_EQ(member->currentFrame(), 1);
    EXPECT_FALSE(flags().flag(c.solved));
    // Asks for the key and not its value: a shut lock must not have stored even a false.
    EXPECT_FALSE(host.game1->has(c.solved));
    EXPECT_EQ(standIn(c.button).currentFrame(), 1);
    EXPECT_EQ(held(), std::vector<std::int32_t>{c.spent});
  }
  void expectOpen() {
    EXPECT_EQ(member->currentFrame(), c.last);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(shown(c.hint));
    EXPECT_TRUE(held().empty()) << "the clue's item is spent";
  }
};

TEST_P(Lock, TheCodeWithTheClueOpensAndOffersTheReward) {
  done(c.clue);
  enter(c.symbol);
  setDials(c.code);
  lock().checkfun2();
  // The flag is live and saved, and the button changed, right after the check and before the
  // opening has played. `expectOpen` comes only after the frames have run.
  EXPECT_TRUE(flags().flag(c.solved));
  EXPECT_TRUE(host.game1->get(c.solved).toBoolean());
  EXPECT_EQ(standIn(c.button).currentFrame(), 2);
  frames(2);
  EXPECT_FALSE(inputOn()) << "the opening cannot be interrupted";
  frames(c.last + 2);
  expectOpen();
  const int face = lock().face(1);
  tapPart("q1");
  EXPECT_EQ(lock().face(1), face) << "the dials of an open lock are dead";
  ASSERT_TRUE(offered(c.reward));
  EXPECT_TRUE(take(c.reward, c.rewardFlag));
}

TEST_P(Lock, TheCodeWithoutTheClueAndAWrongCodeDoNothing) {
  enter(c.symbol);
  setDials(c.code);
  lock().checkfun2();
  frames(c.last + 2);
  expectShut();
  done(c.clue);
  std::vector<int> wrong = c.code;
  // Only the last dial is put wrong: {2, 1, 2, 1} becomes {2, 1, 2, 2} and {7, 4, 6, 3} becomes
  // {7, 4, 6, 1}.
  wrong.back() = wrong.back() == 1 ? 2 : 1;
  setDials(wrong);
  lock().checkfun2();
  frames(c.last + 2);
  expectShut();
  setDials(c.code);  // the same showing: the right code now opens it
  lock().checkfun2();
  EXPECT_TRUE(flags().flag(c.solved));
}

TEST_P(Lock, EveryShowingOfAShutLockStartsOnFaceOneAndADialGoesRound) {
  done(c.clue);
  enter(c.symbol);
  // The right code with the clue found, but no call of checkfun2: turning the dials does not open
  // the lock by itself, so the next showing is still shut.
  setDials(c.code);
  enter(c.symbol);
  for (std::size_t i = 1; i <= c.code.size(); ++i) EXPECT_EQ(lock().face(static_cast<int>(i)), 1);
  const int faces = dynamic_cast<MovieClip*>(part("q1"))->totalFrames();
  const int clicks = sounds("arrowsnd_2");
  // As many taps as the dial has faces bring it from face 1 round to face 1, with one click sound
  // for each tap.
  for (int k = 0; k < faces; ++k) tapPart("q1");
  EXPECT_EQ(lock().face(1), 1);
  EXPECT_EQ(sounds("arrowsnd_2"), clicks + faces);
}

TEST_P(Lock, AnOpenLockShowsOpenAtOnceAndItsRewardUntilTaken) {
  done(c.clue);
  done(c.solved);
  enter(c.symbol);
  // SetUp put the clue's item in the inventory and no check has run, so the empty inventory
  // expected here means that merely showing a solved lock spends it too.
  expectOpen();
  EXPECT_TRUE(offered(c.reward));
  lock().checkfun2();  // an open lock's check changes nothing
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_TRUE(take(c.reward, c.rewardFlag));
  enter(c.symbol);
  EXPECT_FALSE(part(c.reward)->visible());
}

TEST_P(Lock, AResumedGameShowsTheLockAsSaved) {
  done(c.clue);
  enter(c.symbol);
  setDials(c.code);
  lock().checkfun2();
  frames(c.last + 2);
  resume();
  standIn(c.hint);
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_TRUE(offered(c.reward));
}

INSTANTIATE_TEST_SUITE_P(Level1, Lock, ::testing::ValuesIn(kLocks));

TEST_F(FamilyStage, TheRoomCopyOfLockFourTurnsSilentlyAndOffersTheSheetOnceOpen) {
  start();
  enter("M_main4_mc4");
  const int clicks = sounds("arrowsnd_2");
  tapPart("q1");
  EXPECT_EQ(dynamic_cast<DialLock&>(*member).face(1), 2);
  EXPECT_EQ(sounds("arrowsnd_2"), clicks);
  // The room copy follows the flag of lock four itself, but the item it offers is obj22, not that
  // lock's obj23.
  done("puzzlesolved6");
  enter("M_main4_mc4");
  EXPECT_EQ(member->currentFrame(), 6);
  EXPECT_TRUE(offered("obj22"));
}

// The settings other levels' locks use: the clue asked already for the dials to turn, a dial that
// never shows its last face, and the spent item taken as the opening starts.
TEST_F(FamilyStage, LockVariantsAreSettingsOfTheRow) {
  start();
  // This is the row itself and not a copy, so the settings count from the next `enter`, which
  // reads them as it builds the lock.
  RecordPtr r = row("M_zoom25_mc4").asRecord();
  r->set("clueAt", "entry");
  r->set("wrap", "beforeLast");
  r->set("at", "lock");
  pick(21, "obj_taken_test21");
  enter("M_zoom25_mc4");
  tapPart("q1");
  EXPECT_EQ(dynamic_cast<DialLock&>(*member).face(1), 1) << "no clue yet: the dials do not turn";
  done("i_hit17");
  enter("M_zoom25_mc4");
  auto& lock = dynamic_cast<DialLock&>(*member);
  const int faces = dynamic_cast<MovieClip*>(part("q1"))->totalFrames();
  // One tap fewer than there are faces already leads back to face 1, because the last face is
  // skipped.
  for (int k = 1; k < faces; ++k) tapPart("q1");
  EXPECT_EQ(lock.face(1), 1) << "the last face is never shown";
  // Code {2, 4, 3} from face 1: one tap on q1, three on q2 and two on q3.
  for (const char* dial : {"q1", "q2", "q2", "q2", "q3", "q3"}) tapPart(dial);
  lock.checkfun2();
  EXPECT_TRUE(held().empty()) << "spent as the opening starts";
  frames(10);
  EXPECT_EQ(member->currentFrame(), 6);
}

TEST_F(FamilyStage, ALockThatJumpsToItsOpenStateTakesNoInputLock) {
  start();
  row("M_zoom19_mc6").asRecord()->set("opens", "jump");
  done("i_hit12");
  enter("M_zoom19_mc6");
  // Code {2, 1, 2, 1}: q2 and q4 already stand on face 1, so one tap each on q1 and q3 is enough.
  for (const char* dial : {"q1", "q3"}) tapPart(dial);
  dynamic_cast<DialLock&>(*member).checkfun2();
  // Checked with no frames run in between: the jump reaches the open frame within the check.
  EXPECT_EQ(member->currentFrame(), 8);
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(offered("obj16"));
}

TEST_F(FamilyStage, ALockLooksForItsDialsInItsDialHolder) {
  start();
  row("M_zoom19_mc6").asRecord()->set("dialHolder", "dials");
  Logged logged;
  enter("M_zoom19_mc6");
  EXPECT_TRUE(dynamic_cast<FamilyMember&>(*member).inert()) << "this lock keeps its dials on itself";
  ASSERT_EQ(logged.errors.size(), 1u);
  EXPECT_NE(logged.errors[0].find("dial q1"), std::string::npos);
}

TEST_F(FamilyStage, ALockThatTurnsOnlyWithItsClueChecksTheDialsAloneAndMayOpenWithInputOn) {
  start();
  RecordPtr r = row("M_zoom25_mc4").asRecord();
  r->set("clueAt", "entry");
  r->set("lockFrom", 0);
  done("i_hit17");
  enter("M_zoom25_mc4");
  // Clearing the clue after the lock is built shows that the check no longer asks for it. Under
  // the default setting the same code without the clue does nothing.
  flags().set("i_hit17", false);  // the dials already turn on this showing
  for (const char* dial : {"q1", "q2", "q2", "q2", "q3", "q3"}) tapPart(dial);
  dynamic_cast<DialLock&>(*member).checkfun2();
  EXPECT_TRUE(flags().flag("puzzlesolved6"));
  frames(2);
  // Two frames into the opening, where a lock with the usual settings has input off.
  EXPECT_TRUE(inputOn());
  frames(10);
  EXPECT_EQ(member->currentFrame(), 6);
}

}  // namespace
}  // namespace bc::test
