// A text field: dynamic text set from code, or an input field the player types into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/display/look.h"

namespace bc {

enum class TextFieldType { Dynamic, Input };

class TextField : public DisplayObject {
 public:
  TextField() = default;

  TextField* asTextField() override { return this; }
  const TextField* asTextField() const override { return this; }

  // Setting the text from code sends no Change event.
  const std::string& text() const { return text_; }
  void setText(std::string t) {
    if (t != text_) changed();
    text_ = std::move(t);
  }
  void appendText(std::string_view t) {
    if (!t.empty()) changed();
    text_ += t;
  }

  TextFieldType type() const { return type_; }
  void setType(TextFieldType t) { changeTo(type_, t); }
  // The most characters (not bytes) the player may type; 0 = no limit. Text set by code is not cut.
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }

  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat f) {
    if (!(f == format_)) changed();
    format_ = std::move(f);
  }
  // The field's box in local coordinates (what is drawn and what takes taps).
  const Rect& box() const { return box_; }
  void setBox(Rect r) { changeTo(box_, r); }

  // Typing, as the stage delivers it to the focused input field: inserts at the end as much of
  // the UTF-8 text as the limit allows, or deletes the last character; each sends one Change
  // event when the text changed. Dynamic fields ignore both.
  void typeText(std::string_view utf8);
  void typeBackspace();

 protected:
  void collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const override;
  bool ownHit(Point local) const override;

 private:
  std::string text_;
  TextFieldType type_ = TextFieldType::Dynamic;
  int maxChars_ = 0;
  TextFormat format_;
  Rect box_{0, 0, 100, 20};
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace bc
