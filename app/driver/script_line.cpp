/*
 * Reduces a raw script line to its words by cutting the comment, trimming and splitting on blanks.
 * The trimmed text is kept beside the words, so that a value can later be taken from it with its
 * inner blanks intact.
 */
#include "app/driver/script_line.h"

namespace bc::app {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ScriptLine> parseScriptLine(std::string_view line, int number) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
      line = line.substr(0, i);
      break;
    }
  }
  line = trim(line);
  // Past this check at least one word exists, which name() and argCount() rely on.
  if (line.empty()) return std::nullopt;
  ScriptLine out;
  out.number = number;
  out.text = std::string(line);
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) out.words.emplace_back(line.substr(start, i - start));
  }
  return out;
}

// For `set name Old Mill`, restFrom(1) drops `set` and `name` and returns `Old Mill`; past the
// last argument it returns an empty string.
std::string ScriptLine::restFrom(std::size_t i) const {
  // Skip the command name and i arguments, word by word through the original text.
  std::string_view s = text;
  for (std::size_t w = 0; w < i + 1; ++w) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && !isBlank(s.front())) s.remove_prefix(1);
  }
  return std::string(trim(s));
}

}  // namespace bc::app
