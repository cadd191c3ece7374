// Reading a shipped level package's files in a test: its JSON documents and the words its
// symbols' captions show, for checks that a code in a table is also what the player reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace bc::test {

inline nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Whether a caption of the package's symbol (on `frame`, or on any frame when 0) contains `text`.
inline bool showsText(const std::filesystem::path& package, const std::string& symbol, const std::string& text, int frame = 0) {
  const nlohmann::json def = readJson(package / "symbols" / (symbol + ".json"));
  for (const auto& item : def.value("look", nlohmann::json::array())) {
    if (!item.contains("caption")) continue;
    if (frame != 0 && item.value("frames", nlohmann::json()) != nlohmann::json(frame)) continue;
    if (item.at("caption").get<std::string>().find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace bc::test
