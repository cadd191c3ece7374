// The rating prompt `RateMc`: four frames, each with its own buttons.
//
// | frame | shown by         | yes button              | not-really button         | later       |
// |-------|------------------|-------------------------|---------------------------|-------------|
// | 1     | RatePanelAppear  | yes_btn: RateApp        | NotReally: CloseRatepanel |             |
// | 2     | RateApp          | yes_btn1: rate          | NotReally1: hide          |             |
// | 3     | CloseRatepanel   | yes_btn2: rate          | NotReally2: hide          |             |
// | 4     | RateAppearIn5    | yes_btn3: the shell's   | NotReally3: the shell's   | RemainLater |
//
// Every button the prompt handles stops listening, hides the prompt, then acts. "rate" marks the
// player as having agreed (`NotRated`, saved), which ends all further prompts, and opens the store
// rating page; declining on frame 2 or 3 leaves the milestone prompts on.
#pragma once

#include <string_view>

#include "panels/popups/sliding_popup.h"

namespace bc {

class ShellAccess;

class Rate_us : public SlidingPopup {
 public:
  enum class Action { ShowAsk, ShowLater, Rate, HideOnly };

  struct Button {
    int frame;
    std::string_view name;
    Action action;
  };
  static constexpr Button kButtons[] = {
      {1, "yes_btn", Action::ShowAsk},     {1, "NotReally", Action::ShowLater},
      {2, "yes_btn1", Action::Rate},       {2, "NotReally1", Action::HideOnly},
      {3, "yes_btn2", Action::Rate},       {3, "NotReally2", Action::HideOnly},
      {4, "RemainLater", Action::HideOnly},
  };

 protected:
  void wireFrame(int frame) override;

 private:
  void tapped(const Button& button);
  void rate(ShellAccess& shell);
};

}  // namespace bc
