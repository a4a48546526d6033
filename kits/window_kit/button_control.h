#pragma once
// A push button: its caption at a window position, chosen with Enter or a click.
#include <string>
#include <utility>

#include "kits/window_kit/control.h"

namespace kit {

class ButtonControl : public Control {
 public:
  ButtonControl(int id, int column, int row, std::uint8_t attr, std::string caption,
                std::uint8_t highlight)
      : Control(id, column, row), attr_(attr), highlight_(highlight), caption_(std::move(caption)) {}

  void Paint(ControlCanvas& canvas, bool current) const override;
  PollResult Key(ControlCanvas& canvas, int key) override;
  Hit HitAt(int column, int row) const override;
  ControlArea Area() const override;
  PollResult Click(ControlCanvas& canvas, int column, int row) override;

 private:
  std::uint8_t attr_, highlight_;
  std::string caption_;
};

}  // namespace kit
