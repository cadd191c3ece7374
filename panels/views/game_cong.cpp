/*
 * Shows a level's result: the score as text and, if asked, a star animation that ends according to
 * the number of stars. showResult moves to frame 2 before looking up the parts, then wireStars
 * puts the star count into the star clip's label scripts before playback starts.
 */
#include "panels/views/game_cong.h"

#include <algorithm>
#include <string>

#include "panels/views/view_parts.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"

namespace bc {

void fgameCong::onSymbolApplied() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(2, [this] { stop(); });
}

MovieClip* fgameCong::starClip() const {
  DisplayObject* star = partAt(*this, {"congMc", "star"});
  return star != nullptr ? star->asMovieClip() : nullptr;
}

void fgameCong::showResult(std::int32_t score, int stars, bool animateStars) {
  gotoAndStop(2);
  if (auto* text = dynamic_cast<TextField*>(childByName("score1"))) {
    text->setText(std::to_string(score));
  } else {
    log::warn("fgameCong: no score text score1");
  }
  MovieClip* star = starClip();
  if (star == nullptr) {
    log::warn("fgameCong: no star clip congMc.star");
    return;
  }
  if (!animateStars) {
    star->setVisible(false);
    star->gotoAndStop(1);
    return;
  }
  star->setVisible(true);
  // At least one star is shown: 0 becomes 1, and 5 becomes 3.
  wireStars(*star, std::clamp(stars, 1, 3));
  star->gotoAndPlay(1);
}

void fgameCong::wireStars(MovieClip& star, int stars) {
  // Raw pointer: the scripts belong to the star clip itself.
  MovieClip* clip = &star;
  star.addFrameScript("s1", [clip] { clip->gotoAndPlay("s11"); });
  // With 1 star this jumps to "s4", where st2 and st3 are hidden. With 2 it goes on through "s22",
  // "s3" then jumps to "s4", and only st3 is hidden.
  star.addFrameScript("s2", [clip, stars] {
    if (stars >= 2) {
      clip->gotoAndPlay("s22");
    } else {
      clip->gotoAndStop("s4");
    }
  });
  star.addFrameScript("s3", [clip, stars] {
    if (stars >= 3) {
      clip->gotoAndPlay("s33");
    } else {
      clip->gotoAndStop("s4");
    }
  });
  star.addFrameScript("s4", [clip, stars] {
    clip->stop();
    setVisibleIfAny(clip->childByName("st2"), stars >= 2);
    setVisibleIfAny(clip->childByName("st3"), stars >= 3);
  });
}

}  // namespace bc
