// The classes of the common in-level views, registered by name before the common UI package
// loads (their symbols in that package link to them).
//
// What the outer clip does: calls `registerViewClasses` beside `registerPanelClasses`, in the
// registry its class domain uses, before it loads "Lumo_CommonUi".
// What the level engine does (its engine clip is a `LevelViewHost`, level_view_host.h):
// - "start": makes `BtnLoad` into `loadbt`, `playbtn` into `playbt`, `BtnHome` on the engine clip
//   at x 30 y 100 and `Sharepop` on the engine clip; shows `BtnLoad` when the save holds "saved";
//   wires `playbtn` (start) and, when it shows the popup, its `btnPlay` (start over).
// - "inst": makes `btnNext` into `nextbt`.
// - "game": makes `fGamePlayUI` into `mcGamePlayUiContainer` and writes its texts; makes
//   `Settings_panel` once and calls its `open(engine clip)` from `settings_btn`; makes `PauseUI`
//   on the engine clip, hidden, and answers it from `pauseOverlay()`.
// - "cong": makes `fgameCong` into `congUI`, calls `showResult(score, stars, !levelComplete)`
//   and wires `next_btn` and `playagnbtn1`.
#pragma once

namespace bc {

class ClassRegistry;

void registerViewClasses(ClassRegistry& classes);

}  // namespace bc
