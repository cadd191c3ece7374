// The economy of the outer clip: the wallet and the daily missions, over the shell's state, loop
// and host. `GameShell` keeps one for the whole run.
#pragma once

#include "economy/daily_missions.h"
#include "economy/economy_host.h"
#include "economy/wallet.h"

namespace bc {

class Economy {
 public:
  Economy(ShellState& state, Loop& loop, EconomyHost& host) : wallet(state, loop, host), missions(state, loop, host) {}

  Wallet wallet;
  DailyMissions missions;
};

}  // namespace bc
