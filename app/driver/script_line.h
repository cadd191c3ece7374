// One line of a driver script: the command name, its words, and the text after any word (for
// values that contain spaces).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::app {

struct ScriptLine {
  int number = 0;            // 1-based line number in the script
  std::string text;          // the command as written, comment and outer blanks removed
  std::vector<std::string> words;  // words[0] is the command name

  const std::string& name() const { return words.front(); }
  std::size_t argCount() const { return words.size() - 1; }
  const std::string& arg(std::size_t i) const { return words[i + 1]; }
  // The text from argument `i` to the end of the line, inner blanks kept as written.
  std::string restFrom(std::size_t i) const;
};

// Null for a blank line or a comment. A comment starts at a `#` that begins the line or follows a
// blank, so a value such as "Level#2" keeps its `#`.
std::optional<ScriptLine> parseScriptLine(std::string_view line, int number);

}  // namespace bc::app
