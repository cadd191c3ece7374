// The profile panel `profilepanel_mc` (screen "profilepanel", holder `Pmc1`): the player's name,
// typed into `_txt` (nine characters at most, a property of the field), and a portrait frame
// chosen in the gallery `ProfileFrameGallery`. OK (`ok_btn`) confirms both and returns to the
// title; delete (`delet_btn`, offered once a profile was confirmed) empties the field and returns
// without touching the confirmed name and frame. `_txt1` shows the characters left.
//
// The gallery `ProfileFrameGallery` scrolls its `gallery_items` sideways; a press and release on
// one of the frames `q1`..`q5` (and no drag) picks it: frame 2 marks the pick. The pick counts
// once OK confirms it.
#pragma once

#include <memory>
#include <string>

#include "panels/common/page_scroller.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class ShellAccess;
class TextField;

class ProfilePanel : public MovieClip {
 public:
  static constexpr int kNameLimit = 9;

  void okPressed();
  void deletePressed();
  // The player changed the name field: upper case, stored in the progress record, counted.
  void nameChanged();

 protected:
  void onSymbolApplied() override;

 private:
  void firstFrame();
  TextField* nameField() const;
  void showCharactersLeft();
  void storeTyped(ShellAccess& shell);
};

class ProfileFrameGallery : public MovieClip {
 public:
  static constexpr int kFrames = 5;
  const TouchScroller* scroller() const { return scroller_ ? &scroller_->scroller() : nullptr; }

 protected:
  void onSymbolApplied() override;

 private:
  void firstFrame();
  void released(int frame);
  MovieClip* item(int k) const;

  std::unique_ptr<PageScroller> scroller_;
  int pressed_ = 0;  // the frame a press began on, 0 for none
};

}  // namespace bc
