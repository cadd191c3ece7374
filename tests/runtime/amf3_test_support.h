// Helpers of the AMF 3 tests: byte vectors written as text, and freeing values with cycles.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/value.h"

namespace bc::amf3::test {

// Bytes from text: hex pairs separated by blanks, and 'quoted' ASCII taken as it is.
// hex("06 07 'bar'") is {0x06, 0x07, 'b', 'a', 'r'}.
inline Bytes hex(std::string_view text) {
  Bytes out;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == ' ' || c == '\n') {
      ++i;
    } else if (c == '\'') {
      std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("unterminated quote");
      out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 text.begin() + static_cast<std::ptrdiff_t>(end));
      i = end + 1;
    } else {
      if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(c)) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
        throw std::invalid_argument("bad hex at " + std::to_string(i));
      out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

inline std::string toHex(const Bytes& b) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < b.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
    out += buf;
  }
  return out;
}

// Empties every list and record reachable from `v` (without recursing), so that values with
// cycles are freed: the leak checker of the sanitizer build would report them otherwise.
inline void breakCycles(const Value& root) {
  std::vector<Value> all, work{root};
  std::unordered_set<const void*> seen;
  while (!work.empty()) {
    Value v = std::move(work.back());
    work.pop_back();
    if (auto l = v.asList()) {
      if (!seen.insert(l.get()).second) continue;
      for (const auto& item : l->items) work.push_back(item);
      if (l->assoc) work.emplace_back(l->assoc);
      all.push_back(v);
    } else if (auto r = v.asRecord()) {
      if (!seen.insert(r.get()).second) continue;
      for (const auto& [k, item] : r->entries()) work.push_back(item);
      all.push_back(v);
    }
  }
  for (auto& v : all) {
    if (auto l = v.asList()) {
      l->items.clear();
      l->assoc.reset();
    } else if (auto r = v.asRecord()) {
      r->clear();
    }
  }
}

// A record shaped like the game's data file: `levels` records Game1..Game<levels>, each with a few
// dozen flags, integers, texts and lists, beside four numbered keys per level (puzzleskip_<n>,
// hintUse_<n>, ...) and a few settings at the top.
inline Value saveLikeRecord(int levels = 101) {
  auto root = makeRecord();
  root->set("version", Value(3));
  root->set("musicOn", Value(true));
  root->set("soundVolume", Value(0.75));
  root->set("playerName", Value("Brindle"));
  root->set("lastPlayed", Value(Date{1.7e12}));
  root->set("coins", Value(1250));
  for (int n = 1; n <= levels; ++n) {
    auto g = makeRecord();
    g->set("unlocked", Value(n <= 40));
    g->set("solved", Value(n < 35));
    g->set("visited", Value(n < 45));
    g->set("stars", Value(n % 4));
    g->set("bestTime", Value(30.5 + n));
    g->set("attempts", Value(n * 3));
    g->set("score", Value(n * 1000 + 7));
    g->set("bigScore", Value(300000000 + n));  // beyond 29 bits: written as a double
    g->set("door", Value(n % 2 == 0 ? "open" : "closed"));
    g->set("room", Value("room_" + std::to_string(n)));
    g->set("note", Value(std::string("")));
    auto inventory = makeList();
    for (int i = 0; i < 6; ++i) inventory->push(Value("item" + std::to_string((n + i) % 17)));
    g->set("inventory", Value(inventory));
    auto switches = makeList();
    for (int i = 0; i < 12; ++i) switches->push(Value((n * 7 + i) % 3));
    g->set("switches", Value(switches));
    auto flags = makeList();
    for (int i = 0; i < 8; ++i) flags->push(Value((n + i) % 2 == 0));
    g->set("flagList", Value(flags));
    for (int f = 0; f < 12; ++f) g->set("flag" + std::to_string(f), Value((n + f) % 3 == 0));
    for (int c = 0; c < 6; ++c) g->set("counter" + std::to_string(c), Value(n * c));
    auto pos = makeRecord();
    pos->set("x", Value(12.25 * n));
    pos->set("y", Value(-3.5 * n));
    g->set("cameraPos", Value(pos));
    root->set("Game" + std::to_string(n), Value(g));
  }
  for (int n = 1; n <= levels; ++n) {
    root->set("puzzleskip_" + std::to_string(n), Value(n % 5 == 0));
    root->set("hintUse_" + std::to_string(n), Value(n % 3));
    root->set("hintTime_" + std::to_string(n), Value(1.6e12 + n));
    root->set("levelRated_" + std::to_string(n), Value(n % 7 == 0));
  }
  return Value(root);
}

}  // namespace bc::amf3::test
