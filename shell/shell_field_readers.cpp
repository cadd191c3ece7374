/*
 * Lets code that knows a shell field only by its name read it as a Value. A fixed table pairs each
 * name with a small function that fetches the field from the shell itself or from the part that
 * holds it, such as the title, the screens, the level session or the economy. readShellField()
 * searches this table first and hands names it does not find to readField() on the shell state.
 * Nothing is cached, so each read gives the field as it is at that moment.
 */
#include "shell/shell_field_readers.h"

#include <string>
#include <vector>

#include "economy/economy.h"
#include "progress/shell_fields.h"
#include "shell/back_key/back_key.h"
#include "shell/game_shell.h"
#include "shell/level_host/level_session.h"
#include "shell/screens/outer_screens.h"
#include "shell/title/title_screen.h"

namespace bc {

namespace {

// A timer's id as the scripts hold it: a number, 0 for none.
Value timerValue(TimerId id) { return Value(static_cast<double>(id.value)); }

// Makes a new list on every call, so a caller that changes its list does not touch `GameArray`.
// The first entry is replaced by a default Value rather than dropped, which keeps the positions: 5
// stays at index 1 and 45 at index 10.
Value gameArray() {
  std::vector<Value> items;
  for (int level : OuterScreens::GameArray) items.emplace_back(static_cast<std::int32_t>(level));
  items.front() = Value();  // index 0 is unused
  return Value(std::make_shared<List>(std::move(items)));
}

// To add a field, give its name exactly as it will be asked for, odd spellings such as
// `walkthorughNum` included, since names are compared letter by letter. The functions capture
// nothing and get the shell as an argument, which lets the table be a compile-time constant that
// needs no set-up. Calls such as title() or economy() are made only when a field is read, so those
// parts must exist by then. Whole-number counters are cast to a 32-bit integer before they are
// wrapped.
constexpr ShellFieldReader kReaders[] = {
    // start-up texts and links of the outer clip
    {"version", [](GameShell& s) { return Value(s.version); }},
    {"path", [](GameShell& s) { return Value(s.path); }},
    {"MyOS", [](GameShell& s) { return Value(s.MyOS); }},
    {"MyManufacturer", [](GameShell& s) { return Value(s.MyManufacturer); }},
    {"MyModel", [](GameShell& s) { return Value(s.MyModel); }},
    {"GameName", [](GameShell& s) { return Value(s.GameName); }},
    {"MyMess", [](GameShell& s) { return Value(s.MyMess); }},
    {"subj", [](GameShell& s) { return Value(s.subj); }},
    {"MySpecs", [](GameShell& s) { return Value(s.MySpecs); }},
    {"Recomended1", [](GameShell& s) { return Value(s.Recomended1); }},
    {"Recomended2", [](GameShell& s) { return Value(s.Recomended2); }},
    {"Recomended3", [](GameShell& s) { return Value(s.Recomended3); }},
    {"my_id", [](GameShell& s) { return Value(s.my_id); }},
    {"levelPackageBase", [](GameShell& s) { return Value(s.levelPackageBase); }},
    {"linkArr1", [](GameShell& s) { return Value(s.linkArr1); }},
    {"idT", [](GameShell& s) { return timerValue(s.idT); }},
    // the title
    {"Mid", [](GameShell& s) { return timerValue(s.title().Mid); }},
    {"Mcount", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.title().Mcount)); }},
    {"close_Count", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.title().close_Count)); }},
    {"updated_news", [](GameShell& s) { return Value(s.title().updated_news); }},
    // the BACK key, the exit panel and the rating faces
    {"Exit_count", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.backKey().Exit_count)); }},
    {"rate_count", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.backKey().rate_count)); }},
    // the screens after the title
    {"GameArray", [](GameShell&) { return gameArray(); }},
    {"TreArray", [](GameShell& s) { return Value(s.screens().TreArray); }},
    {"ChestCount", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.screens().ChestCount)); }},
    {"menuclicked", [](GameShell& s) { return Value(s.screens().menuclicked); }},
    {"urlstr", [](GameShell& s) { return Value(s.screens().urlstr); }},
    // the level host
    {"str", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.levelSession().str)); }},
    {"strUrl", [](GameShell& s) { return Value(s.levelSession().strUrl); }},
    {"obj", [](GameShell& s) { return Value(s.levelSession().obj); }},
    // the wallet's displays
    {"score", [](GameShell& s) { return Value(s.economy().wallet.score); }},
    {"score1", [](GameShell& s) { return Value(s.economy().wallet.score1); }},
    {"score2", [](GameShell& s) { return Value(s.economy().wallet.score2); }},
    {"updateCoinAnimate", [](GameShell& s) { return Value(s.economy().wallet.updateCoinAnimate); }},
    {"updateGemAnimate", [](GameShell& s) { return Value(s.economy().wallet.updateGemAnimate); }},
    // the earn-coins panel and the paid help
    {"gemVisible", [](GameShell& s) { return Value(s.economy().earn.gemVisible); }},
    {"isLevelEnoughCoinAvaiable", [](GameShell& s) { return Value(s.economy().help.isLevelEnoughCoinAvaiable); }},
    {"isEnoughCoinAvaiable", [](GameShell& s) { return Value(s.economy().help.isEnoughCoinAvaiable); }},
    {"isEnoughCoinAvaiable1", [](GameShell& s) { return Value(s.economy().help.isEnoughCoinAvaiable1); }},
    {"isEnoughCoinAvaiable_Walkthrough",
     [](GameShell& s) { return Value(s.economy().help.isEnoughCoinAvaiable_Walkthrough); }},
    {"isHintEnoughCoinAvaiable", [](GameShell& s) { return Value(s.economy().help.isHintEnoughCoinAvaiable); }},
    {"walkthorughNum", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.economy().help.walkthorughNum)); }},
    {"gameIdNum", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.economy().help.gameIdNum)); }},
    {"skippuzzleNum", [](GameShell& s) { return Value(static_cast<std::int32_t>(s.economy().help.skippuzzleNum)); }},
    // the walkthrough page tables
    {"arrWalkthroughUrl", [](GameShell& s) { return Value(s.economy().pages.arrWalkthroughUrl); }},
    {"arrskipvideoUrl", [](GameShell& s) { return Value(s.economy().pages.arrskipvideoUrl); }},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const ShellFieldReader> shellFieldReaders() { return kReaders; }

// For example, "Mcount" is in the table and is read from the title, while "totalCoins" is not and
// goes on to the shell state. A name known to both is answered by the table.
Result<Value> readShellField(GameShell& shell, std::string_view name) {
  // The search goes from the top and stops at the first match, so a second entry under the same
  // name would not be reached.
  for (const ShellFieldReader& r : kReaders)
    if (r.name == name) return r.read(shell);
  // The result is passed on as it comes, so a failure reported by readField() reaches the caller
  // unchanged.
  return readField(shell.state(), name);
}

}  // namespace bc
