// The shell's shared dialogs, made anew on every entry to the title: the earn-coins panel, the
// message popup, the chest-got popup and the five paid-help dialogs, each by class name into its
// holder on the outer clip (the holders stand on every screen from the title on, above the
// level), hidden and on its starting frame; and the walkthrough page tables.
//
// | field                    | class                       | holder    | frame |
// |--------------------------|-----------------------------|-----------|-------|
// | `mcEarnCoins`            | "earncoin_panel_mc"         | `earnmc1` |       |
// | `MissionGet`             | "Mission_mc"                | `misMc`   |       |
// | `TreGet`                 | "TreGet_mc"                 | `tremc`   |       |
// | `mcSkiplevelContainer`   | "levelskip_mc"              | `Lskip`   | 2     |
// | `mcVideoPuzzleContainer` | "mcVideoPuzzleContainer_mc" | `Vmc1`    | 1     |
// | `mcSkipPuzzleContainer`  | "mcSkipPuzzleContainer_mc"  | `Smc1`    | 1     |
// | `mcWalkthrough`          | "mcWalkthrough_mc"          | `Wmc1`    | 1     |
// | `mcHintPuzzleContainer`  | "mcHintPuzzleContainer_mc"  | `Hmc1`    | 1     |
//
// The instances of an earlier entry are taken out of their holders: nothing refers to them again.
#pragma once

namespace bc {

class GameShell;

// The earn-coins panel, its references and the scrollers of its pack strips.
void makeEarnPanel(GameShell& shell);
// The popups, the paid-help dialogs and the page tables.
void makeShellDialogs(GameShell& shell);

}  // namespace bc
