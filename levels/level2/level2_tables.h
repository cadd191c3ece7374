// The rows level 2's script works from: which buttons and hint buttons each scene shows by the
// level's flags, where the scene table's one-flag hides cannot say it.
#pragma once

#include <initializer_list>

namespace bc::level2 {

// On entering `scene`, `instance` is shown exactly while every flag of `when` holds ("!" for a
// flag that must be clear), or, with `hiddenWhile`, hidden exactly while they all hold.
struct ShownRule {
  const char* scene;
  const char* instance;
  bool hiddenWhile;
  std::initializer_list<const char*> when;
};

inline const ShownRule kShownRules[] = {
    // the rooms
    {"main2", "zoom4", false, {"!obj_taken4", "!puzzlesolved1"}},
    {"main4", "zoom13", true, {"obj_taken13", "obj_taken35"}},
    {"main4", "zoom30", false, {"i_hit8", "!i_hit9"}},
    {"main4", "zoom21", false, {"i_hit9"}},
    // each close-up's hint, for the step it helps with
    {"zoom14", "mcHint_01", true, {"i_hit1"}},
    {"zoom15", "mcHint_02", true, {"i_hit2"}},
    {"zoom16", "mcHint_03", true, {"i_hit3"}},
    {"zoom17", "mcHint_04", true, {"i_hit8"}},
    {"zoom20", "mcHint_05", true, {"i_hit6"}},
    {"zoom21", "mcHint_06", true, {"i_hit11"}},
    {"zoom22", "mcHint_07", true, {"i_hit7"}},
    {"zoom23", "mcHint_08", false, {"obj_taken4", "i_hit15", "i_hit14", "i_hit12", "!puzzlesolved1"}},
    {"zoom61", "mcHint_09", false, {"i_hit19"}},
    {"zoom61", "a1", false, {"i_hit19"}},
    {"zoom30", "mcHint_10", true, {"i_hit9"}},
    {"iner1", "mcHint_11", true, {"i_hit12"}},
    {"iner2", "mcHint_12", true, {"i_hit14"}},
};

}  // namespace bc::level2
