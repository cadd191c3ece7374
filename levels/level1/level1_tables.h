// The rows level 1's script works from: the tutorial's item close-ups, the lock scenes and the
// tutorial moves of its two hotspots.
#pragma once

#include <cstdint>

namespace bc::level1 {

// A close-up holding one of the three first items, with the tutorial's pointers around it.
struct PickupScene {
  const char* scene;
  const char* item;           // the item's instance on the close-up
  std::int32_t frame;         // its inventory frame
  const char* flag;           // its pickup flag
  const char* arrow;          // the two pointers to the item
  const char* down;
  const char* followUp;       // the pointer shown once the item is taken (back to the room)
  const char* hintPointer;    // the pointer to the hint, gone with the tutorial
  const char* tutorialTake;   // listener keys of the two pickups
  const char* plainTake;
};

inline constexpr PickupScene kPickupScenes[] = {
    {"zoom1", "obj1", 1, "obj_taken1", "arr1", "dw2", "arr10", "ht1", "takeFun18", "takeFun19"},
    {"zoom2", "obj2", 2, "obj_taken2", "arr2", "dw3", "arr11", "ht2", "takeFun2", "takeFun212"},
    {"zoom4", "obj3", 3, "obj_taken3", "arr5", "dw5", "arr14", "ht1", "takeFun3", "takeFun31"},
};

// A scene holding a dial lock: its button, its dial set, the flags that gate and record it.
struct LockScene {
  const char* scene;
  const char* button;
  const char* dials;
  const char* clue;
  const char* solved;
  const char* hint;
  const char* handler;        // listener key of the button
};

inline constexpr LockScene kLockScenes[] = {
    {"zoom19", "lock1", "mc6", "i_hit12", "i_hit23", "mcHint_07", "lockFun12"},
    {"iner5", "lock2", "mc7", "i_hit8", "i_hit27", "mcHint_15", "lockFun10"},
    {"zoom23", "lock3", "mc3", "i_hit29", "puzzlesolved16", "mcHint_09", "lockFun121"},
    {"zoom25", "lock4", "mc4", "i_hit17", "puzzlesolved6", "mcHint_10", "lockFun11"},
};

// While the tutorial runs, an outside event moves a tutorial hotspot from one waiting stage to the
// next: a hint view (`hint` > 0) or an item's selection (`item` > 0).
struct TutorialMove {
  std::int32_t hint;
  std::int32_t item;
  const char* clip;
  const char* from;
  const char* to;
  const char* viewed;         // the flag a hint view sets (saved), or null
};

inline constexpr TutorialMove kTutorialMoves[] = {
    {1, 0, "puz3", "a1", "s1", "hint_view"},
    {2, 0, "puz5", "k1", "k2", "hint_view1"},
    {0, 1, "puz3", "s1", "s2", nullptr},
    {0, 2, "puz3", "s3", "s4", nullptr},
    {0, 3, "puz5", "k2", "k3", nullptr},
};

// The skip-tutorial scene hands back to the first room after this long.
inline constexpr double kSkipSceneMs = 500;

}  // namespace bc::level1
