/*
 * Lets the player edit a name and a portrait frame as pending values and turns them into the
 * confirmed profile on OK. The panel and the gallery do not call each other: they meet in
 * ShellState, where typing fills nameStr and a gallery pick fills frame_str. okPressed copies the
 * field's text to name_select and a pending pick to frame_select, then saves; deletePressed clears
 * just the pending pair. Both clear keySound, which typing sets, and return to the title.
 */
#include "panels/profile/profile_panel.h"

#include <algorithm>
#include <cctype>

#include "panels/shell_access.h"
#include "panels/views/view_parts.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"

namespace bc {
namespace {

// Characters of a UTF-8 text (its lead bytes).
int characters(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as
  // É counts once.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    // Bytes from 0x80 up belong to multi-byte characters and pass unchanged, so only ASCII letters
    // are raised. The cast to unsigned char matters because toupper is undefined for most negative
    // values.
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

void save(ShellAccess& shell, const char* what) {
  if (Status saved = shell.SaveData(); !saved) log::warn(std::string("profile: ") + what + " not saved: " + saved.error());
}

void put(ShellState& state, const char* key) {
  if (Status s = writeKey(state, SaveRecord::PlayerState, key); !s) log::error("profile: " + s.error());
}

// The keys the panel writes that nothing reads back: straight into the progress record.
void putTyped(ShellState& state) {
  // Without a record the typed values live in the state alone.
  if (!state.sharedobj3) return;
  state.sharedobj3->set("nameStr", Value(state.nameStr));
  state.sharedobj3->set("frame_str", Value(state.frame_str));
  state.sharedobj3->set("ProfileEnter", Value(true));
}

}  // namespace

// ---- the panel ----

void ProfilePanel::onSymbolApplied() {
  addFrameScript(1, [this] { firstFrame(); });
}

TextField* ProfilePanel::nameField() const { return dynamic_cast<TextField*>(childByName("_txt")); }

void ProfilePanel::firstFrame() {
  ShellAccess* shell = shellOf(*this);
  TextField* field = nameField();
  if (shell == nullptr || field == nullptr) {
    log::warn("profile: no shell or no name field");
    return;
  }
  ShellState& state = shell->state();
  field->addEventListener(EventType::Change, "nameChanged", [this](Event&) { nameChanged(); });
  field->addEventListener(EventType::KeyUp, "nameKeyUp", [shell](Event&) { shell->state().keySound = true; });
  if (!state.name_select.empty()) {
    field->setText(state.name_select);
  } else {
    // No confirmed name yet: name_select takes the text the field came with, and only then does
    // the field show PLAYER. Swapping the two steps would store PLAYER as the name.
    state.keySound = true;
    state.name_select = field->text();
    field->setText("PLAYER");
  }
  showCharactersLeft();
  DisplayObject* remove = childByName("delet_btn");
  setVisibleIfAny(remove, state.isFirsttime_Profile);
  if (state.isFirsttime_Profile) {
    wireTap(*this, remove, "delet_btn", [this](Event&) { deletePressed(); });
  }
  if (DisplayObject* ok = childByName("ok_btn")) {
    ok->setHandCursor(true);
    ok->addEventListener(EventType::Press, "ok_btn", [this](Event&) { okPressed(); });
  }
}

void ProfilePanel::showCharactersLeft() {
  ShellAccess* shell = shellOf(*this);
  TextField* field = nameField();
  if (shell == nullptr || field == nullptr) return;
  // Counted from what the field holds, so a confirmed name shown again counts too.
  ShellState& state = shell->state();
  // For PLAYER this gives 9 - 6 = 3; a text longer than the limit gives 0 instead of a negative
  // count.
  state.textLength = std::max(0, kNameLimit - characters(field->text()));
  if (auto* left = dynamic_cast<TextField*>(childByName("_txt1"))) left->setText(std::to_string(state.textLength));
}

void ProfilePanel::nameChanged() {
  ShellAccess* shell = shellOf(*this);
  TextField* field = nameField();
  if (shell == nullptr || field == nullptr) return;
  ShellState& state = shell->state();
  state.keySound = true;
  const std::string upper = upperCase(field->text());
  if (upper != field->text()) field->setText(upper);
  storeTyped(*shell);
  showCharactersLeft();
}

void ProfilePanel::storeTyped(ShellAccess& shell) {
  ShellState& state = shell.state();
  state.nameStr = nameField() ? nameField()->text() : std::string();
  putTyped(state);
  save(shell, "the typed name");
}

void ProfilePanel::okPressed() {
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) return;
  ShellState& state = shell->state();
  // Cleared before the sound is asked for, since Playsound1 stays silent while keySound is true.
  state.keySound = false;
  shell->Playsound1("arrowsnd");
  // A pending pick of 0 means none was made, so the frame confirmed earlier stays.
  if (state.frame_str != 0) state.frame_select = state.frame_str;
  if (TextField* field = nameField()) state.name_select = field->text();
  state.isFirsttime_Profile = true;
  put(state, "name_select");
  put(state, "frame_select");
  put(state, "isFirsttime_Profile");
  if (state.sharedobj3) state.sharedobj3->set("ProfileEnter", Value(true));
  save(*shell, "the profile");
  shell->showScreen("title1");
}

void ProfilePanel::deletePressed() {
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) return;
  ShellState& state = shell->state();
  state.keySound = false;
  shell->Playsound1("arrowsnd");
  if (TextField* field = nameField()) field->setText("");
  // With the pick back at 0, a later OK keeps the confirmed frame_select instead of taking up an
  // abandoned pick.
  state.frame_str = 0;
  state.nameStr.clear();
  putTyped(state);
  save(*shell, "the emptied name");
  showCharactersLeft();
  shell->showScreen("title1");
}

// ---- the frame gallery ----

void ProfileFrameGallery::onSymbolApplied() {
  addFrameScript(1, [this] { firstFrame(); });
}

MovieClip* ProfileFrameGallery::item(int k) const {
  // The result is null when the part is missing or is not a movie clip; callers skip such a frame.
  DisplayObject* at = partAt(*this, {"gallery_items", "q" + std::to_string(k)});
  return at ? at->asMovieClip() : nullptr;
}

void ProfileFrameGallery::firstFrame() {
  ShellAccess* shell = shellOf(*this);
  DisplayObject* items = childByName("gallery_items");
  if (shell == nullptr || items == nullptr) {
    log::warn("profile gallery: no shell or no frames");
    return;
  }
  // An exponential glide of 0.8 s and a hold area of 10 px, as every panel's.
  ScrollerSettings s = DefaultScrollerSettings();
  s.axis = ScrollAxis::Horizontal;
  s.stickTouch = true;
  s.startPercentV = 25;
  s.boundsWidth = 580;
  s.boundsHeight = 450;
  scroller_ = std::make_unique<PageScroller>(shell->loop(), s, "gallery_scroll");
  scroller_->attach(items->shared_from_this());
  // The mark starts on the confirmed frame, not on a pick still waiting in frame_str. A
  // frame_select outside 1 to 5 leaves every frame unmarked.
  const int chosen = shell->state().frame_select;
  for (int k = 1; k <= kFrames; ++k) {
    MovieClip* q = item(k);
    if (q == nullptr) continue;
    q->setHandCursor(true);
    q->gotoAndStop(k == chosen ? 2 : 1);
    q->addEventListener(EventType::Press, "framePressed", [this, k](Event&) { pressed_ = k; });
    q->addEventListener(EventType::Release, "frameReleased", [this, k](Event&) { released(k); });
  }
}

void ProfileFrameGallery::released(int frame) {
  const int pressed = pressed_;
  // Reset before the checks, so a release that is turned down leaves no old press behind. A press
  // on q2 released on q4 compares 2 with 4 and picks nothing; a release on q2 itself picks it
  // unless the scroller moved.
  pressed_ = 0;
  if (pressed != frame || (scroller_ && scroller_->scroller().moved())) return;
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) return;
  for (int k = 1; k <= kFrames; ++k) {
    if (MovieClip* q = item(k)) q->gotoAndStop(k == frame ? 2 : 1);
  }
  shell->state().frame_str = frame;
}

}  // namespace bc
