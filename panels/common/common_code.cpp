/*
 * Carries a level's requests to the shell, and falls back to doing nothing or to a fixed answer
 * when there is none. `funTween` and `skipThisLevel` test `rootAccess` alone; the other bridges go
 * through `mobileShell()`, which also needs `isMobilePlatform`. A paid-help callback is either
 * handed to the shell or answered here at once.
 */
#include "panels/common/common_code.h"

#include <utility>

#include "progress/shell_state.h"
#include "runtime/log.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

std::shared_ptr<CommonCode> CommonCode::getInstance() {
  // The static pointer holds the object until the program ends, so a flag one caller sets is seen
  // by the next.
  static const std::shared_ptr<CommonCode> instance = std::make_shared<CommonCode>();
  return instance;
}

void CommonCode::funTween(const DisplayObjectPtr& clip, double seconds) {
  if (rootAccess == nullptr || !clip) {
    log::debug("CommonCode.funTween: no shell or no clip, nothing tweened");
    return;
  }
  // With no record set the tween gets empty properties, so a null `objTween` is not read.
  TweenProps props = objTween ? propsFromRecord(*objTween) : TweenProps{};
  rootAccess->tweens().to(clip, seconds, props);
}

void CommonCode::funHome() {
  if (ShellAccess* shell = mobileShell()) {
    // Raised before `MainMenu()`, so the flag is already set when that call starts; `funHome1`
    // does the same with `MenuVar`.
    shell->state().funHomevar = true;
    shell->MainMenu();
  }
}

void CommonCode::funHome1() {
  if (ShellAccess* shell = mobileShell()) {
    shell->state().MenuVar = true;
    shell->MainMenu();
  }
}

void CommonCode::earnvisible() {
  if (ShellAccess* shell = mobileShell()) shell->gameearn_reset();
}

void CommonCode::earnvisible1() {
  if (ShellAccess* shell = mobileShell()) shell->gameearn_reset1();
}

void CommonCode::funRateUs() {
  if (ShellAccess* shell = mobileShell()) shell->rateusFun();
}

void CommonCode::funWalkThrough() {
  if (ShellAccess* shell = mobileShell()) shell->walkthroughFun(shell->state().walkNO);
}

void CommonCode::skipThisLevel(int code, PaidHelpCallback callback) {
  if (rootAccess != nullptr) {
    // The callback is moved away here, so the return must follow before it is used below.
    rootAccess->deductSkiplevelkeys(code, std::move(callback));
    return;
  }
  // A level run by itself has no skip-level dialog: the skip is not paid for.
  log::debug("CommonCode.skipThisLevel: no shell, the level is not skipped");
  if (callback) callback(false);
}

void CommonCode::skipThisPuzzle(PaidHelpCallback callback) {
  if (ShellAccess* shell = mobileShell()) {
    shell->deductSkipPuzzleCoins(1, 1, std::move(callback));
  } else if (callback) {
    callback(true);
  }
}

void CommonCode::skipThisHint(int level, int puzzle, PaidHelpCallback callback) {
  if (ShellAccess* shell = mobileShell()) {
    shell->deductHintPuzzleCoins(level, puzzle, std::move(callback));
  } else if (callback) {
    callback(true);
  }
}

void CommonCode::videoThisPuzzle(int level, int puzzle) {
  if (ShellAccess* shell = mobileShell()) shell->skippuzzlefun(level, puzzle);
}

void CommonCode::LevelSkip() {
  if (ShellAccess* shell = mobileShell()) shell->levelSkip_Main();
}

}  // namespace bc
