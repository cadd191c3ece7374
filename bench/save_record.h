// The full-size save record the storage and codec benchmarks write and read: shaped like the
// game's data file (101 level records Game1..Game101, each with a few dozen flags, integers,
// doubles, texts and lists, and four numbered keys per level beside them).
#pragma once

#include <string>

#include "runtime/value.h"

namespace bc::bench {

// Every value follows from n alone, so each run works on the same data. All levels share one set
// of 34 keys and differ only in the values.
inline Value levelRecord(int n) {
  auto g = makeRecord();
  g->set("unlocked", Value(n <= 60));
  g->set("solved", Value(n < 50));
  g->set("visited", Value(n < 70));
  g->set("perfect", Value(n % 9 == 0));
  g->set("stars", Value(n % 4));
  g->set("attempts", Value(n * 3 + 1));
  g->set("score", Value(n * 1375 + 7));
  g->set("hintsUsed", Value(n % 5));
  g->set("bestTime", Value(41.25 + n * 0.5));
  // The .0 keeps the product in double: as a 32-bit int it would overflow from n = 25
  // (2,160,000,000).
  g->set("lastTime", Value(1.70e12 + n * 86400000.0));
  g->set("door", Value(n % 2 == 0 ? "open" : "closed"));
  g->set("room", Value("room_" + std::to_string(n)));
  g->set("heldItem", Value(n % 3 == 0 ? "key_" + std::to_string(n) : std::string()));
  // % binds before +, so n = 101 gives 1000 + 3737, the text 4737; for levels 1 to 101 the code
  // has four digits.
  g->set("code", Value(std::to_string(1000 + n * 37 % 9000)));
  auto inventory = makeList();
  // Six consecutive names out of 17, wrapping round: n = 15 gives item15, item16, then item0 to
  // item3. One list never repeats a name, but the levels share them, so an encoder meets the same
  // texts many times.
  for (int i = 0; i < 6; ++i) inventory->push(Value("item" + std::to_string((n + i) % 17)));
  g->set("inventory", Value(inventory));
  auto switches = makeList();
  for (int i = 0; i < 12; ++i) switches->items.emplace_back((n * 7 + i) % 3);
  g->set("switches", Value(switches));
  auto found = makeList();
  for (int i = 0; i < 8; ++i) found->items.emplace_back((n + i) % 2 == 0);
  g->set("found", Value(found));
  for (int f = 0; f < 10; ++f) g->set("flag" + std::to_string(f), Value((n + f) % 3 == 0));
  for (int c = 0; c < 6; ++c) g->set("counter" + std::to_string(c), Value(n * c + 1));
  auto camera = makeRecord();
  camera->set("x", Value(12.25 * n));
  camera->set("y", Value(-3.5 * n));
  // Dividing by 100.0 keeps the fraction; n / 100 in int would be 0 up to n = 99.
  camera->set("zoom", Value(1.0 + n / 100.0));
  g->set("camera", Value(camera));
  return Value(g);
}

inline Value saveRecord() {
  auto root = makeRecord();
  root->set("version", Value(3));
  root->set("musicOn", Value(true));
  root->set("soundOn", Value(true));
  root->set("musicVolume", Value(0.8));
  root->set("soundVolume", Value(0.75));
  root->set("language", Value("en"));
  root->set("coins", Value(1250));
  // The only Date in the record; lastTime and the hintTime_ keys are plain doubles.
  root->set("firstRun", Value(Date{1.69e12}));
  for (int n = 1; n <= 101; ++n) root->set("Game" + std::to_string(n), levelRecord(n));
  for (int n = 1; n <= 101; ++n) {
    root->set("puzzleskip_" + std::to_string(n), Value(n % 5 == 0));
    root->set("hintUse_" + std::to_string(n), Value(n % 3));
    root->set("hintTime_" + std::to_string(n), Value(1.6e12 + n));
    root->set("levelRated_" + std::to_string(n), Value(n % 7 == 0));
  }
  return Value(root);
}

}  // namespace bc::bench
