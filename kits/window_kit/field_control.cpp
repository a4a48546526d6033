/*
 * Draws a labelled input field and edits the caller's string in place through a FieldEditor. Each
 * key is applied to the string and the field is then repainted, with the result's flag set to 1
 * only when the field is completed. The string's length is the field's width, for painting and for
 * hit testing alike.
 */
#include "kits/window_kit/field_control.h"

#include <utility>

#include "kits/window_kit/keys.h"

namespace kit {

// The string stays the caller's and must outlive the control; with a null pointer only the label
// is painted and keys are passed back unhandled.
FieldControl::FieldControl(int id, int column, int row, std::string label, std::uint8_t attr,
                           int flags, std::string allowed, std::string* value)
    : Control(id, column, row), label_(std::move(label)), attr_(attr), flags_(flags),
      allowed_(std::move(allowed)), value_(value) {}

int FieldControl::ValueColumn() const {
  // One blank separates label and value: a four-letter label at column 2 puts the value at column
  // 7.
  return label_.empty() ? column_ : column_ + static_cast<int>(label_.size()) + 1;
}

void FieldControl::Paint(ControlCanvas& canvas, bool current) const {
  if (!label_.empty()) canvas.Print(column_, row_, attr_, label_);
  if (!value_) return;
  canvas.Print(ValueColumn(), row_, attr_, *value_);
  if (current) canvas.ShowCursor(ValueColumn() + editor_.ShownCursor(*value_), row_);
}

PollResult FieldControl::Key(ControlCanvas& canvas, int key) {
  PollResult r{id_, 0, key};
  if (!value_) return r;
  if (key == keys::Enter) {
    r.flag = 1;
    editor_.Restart();
  } else {
    switch (editor_.Apply(*value_, key, flags_, allowed_)) {
      case FieldEditor::Outcome::Full:
        r.flag = 1;
        // Filling the field reports Enter instead of the typed character, so callers handle both
        // completions alike.
        r.key = keys::Enter;
        editor_.Restart();
        break;
      case FieldEditor::Outcome::Refused: canvas.Beep(); break;
      case FieldEditor::Outcome::Edited:
      case FieldEditor::Outcome::NotMine: break;
    }
  }
  Paint(canvas, true);
  return r;
}

Control::Hit FieldControl::HitAt(int column, int row) const {
  int width = value_ ? static_cast<int>(value_->size()) : 0;
  // The label and the blank after it count as part of the field.
  bool on = row == row_ && column >= column_ && column < ValueColumn() + width;
  return on ? Hit::Take : Hit::Miss;
}

ControlArea FieldControl::Area() const {
  int width = value_ ? static_cast<int>(value_->size()) : 0;
  // The right edge is inclusive, hence the minus one: a value of 10 starting at column 7 ends at
  // 16.
  return {column_, row_, ValueColumn() + width - 1, row_};
}

PollResult FieldControl::Click(ControlCanvas&, int, int) { return PollResult{id_, 0, 0}; }

}  // namespace kit
