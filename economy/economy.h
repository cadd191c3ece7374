// The economy of the outer clip: the wallet and the daily missions, over the shell's state, loop
// and host. `GameShell` keeps one for the whole run, implements `EconomyHost` for it, and calls:
//
//  - after the save files are read at start-up: `missions.Gifttimer()` when `GlobalTimerOn`;
//    the save files' `updateCoins` hook: `wallet.updateCoins()`;
//  - the title's earn, achievements and start buttons, first: `missions.beginCycle()`;
//  - the level attach (`loadComple`): `wallet.mirrorIntoLevel()` once the level is in `MC`;
//  - `MainMenu`: on "cong" `wallet.takeBackFromLevel()`, on any other label
//    `wallet.mirrorIntoLevel()`, both before the package leaves `MC`; the background case of
//    `deActivate`: `wallet.takeBackFromLevel()`;
//  - the completion bookkeeping (`shared_object`): `missions.completionTests()` first,
//    `missions.TimecheckArr()` where the finished-level check runs, `missions.AchievementFun()`;
//  - the levels' reports: `missions.AchieveFun1()` (solved puzzle), `missions.AchieveFun17()`
//    (picked item); the level map: `missions.messages().LevelPopup()` and `levelUnlockPop()`.
//
//  - the title entry: `earn.adopt(panel)` (which hands the panel to `packs` and `convert`), `help.adopt(dialogs)`, `pages.build(base address)`;
//  - the paid-help operations of the shared object and the level (`help.*`), the earn buttons
//    (`earn.gameearn_reset*`), the rewarded video's reward (`earn.doWatchVideoAction()`).
//
// Every change of a balance goes through `wallet.credit` / `wallet.debit`, which save at once.
#pragma once

#include "economy/daily_missions.h"
#include "economy/earn_coins.h"
#include "economy/economy_host.h"
#include "economy/gem_conversion.h"
#include "economy/help_packs.h"
#include "economy/paid_help.h"
#include "economy/walkthrough_pages.h"
#include "economy/wallet.h"

namespace bc {

class Economy {
 public:
  Economy(ShellState& state, Loop& loop, EconomyHost& host)
      : wallet(state, loop, host), missions(state, loop, host), earn(*this, state, loop, host), help(*this, state, host),
        packs(*this, state, host), convert(*this, state, host) {}
  Economy(const Economy&) = delete;
  Economy& operator=(const Economy&) = delete;

  Wallet wallet;
  DailyMissions missions;
  WalkthroughPages pages;
  EarnCoins earn;
  PaidHelp help;
  HelpPacks packs;
  GemConversion convert;
};

}  // namespace bc
