// A library symbol as the timeline uses it: frames, labels, the children each frame span places,
// the look of every frame and the C++ class it is linked to. Read from a package's symbol library
// (runtime/package/symbol_library.h); plain data once loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/look.h"

namespace bc {

class MovieClip;
struct SymbolDef;

// A text field a symbol places on its frames.
struct TextFieldDef {
  Rect box;  // local box of the field
  TextFormat format;
  std::string text;
  bool input = false;  // an input field the player types into
  int maxChars = 0;    // input fields: most characters the player may type; 0 = no limit
};

// One child that a symbol places on a span of its frames.
struct ChildPlacement {
  std::string name;    // instance name
  std::string symbol;  // the symbol it shows (empty for a text field)
  const SymbolDef* def = nullptr;      // resolved symbol, owned by the same library
  std::optional<TextFieldDef> text;    // set for a text field
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  int firstFrame = 1;  // the span, inclusive, 1-based
  int lastFrame = 1;
  bool onFrame(int f) const { return f >= firstFrame && f <= lastFrame; }
};

struct FrameLabel {
  std::string name;
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

using ClipFactory = std::function<std::shared_ptr<MovieClip>()>;

struct SymbolDef {
  std::string name;         // symbol name inside its package
  std::string package;      // the package that defines it
  std::string className;    // linked C++ class, or ""
  std::string exportName;   // the class name it defines in the class domain, or ""
  int frames = 1;
  std::vector<FrameLabel> labels;        // in frame order
  std::vector<ChildPlacement> children;  // in depth order (first is bottom)
  std::vector<bool> stopFrames;          // per frame (index frame - 1): the frame stops the clip
  std::vector<std::shared_ptr<const Look>> frameLooks;  // per frame; entries may be shared
  ClipFactory factory;      // makes the linked class's object; empty for a plain clip
};

// Makes an instance of a symbol: the linked class's object (or a plain clip), with the symbol's
// frames, children of frame 1 and look applied. Its frame-1 scripts have not run yet: they run
// when the clip is added to a container or when `MovieClip::runFirstFrame()` is called.
// `def` keeps the library that owns the symbol alive.
std::shared_ptr<MovieClip> instantiateSymbol(std::shared_ptr<const SymbolDef> def);

}  // namespace bc
