#pragma once
// The mouse pointer as the programs drive it, in pixels of 8 per column and
// line: whether there is a mouse, whether the pointer shows, and the limits
// each dialog sets to keep the pointer over its own controls.
namespace kit {

class MouseLimits {
 public:
  // Limits back to the whole screen, pointer hidden: -1 with a mouse, 0 without.
  int Reset(int columns, int lines);
  void SetPresent(bool present) { present_ = present; }
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool Shown() const { return shown_; }
  void MoveTo(int x, int y);
  void LimitX(int min, int max);
  void LimitY(int min, int max);
  // The limits as they stand, in pixels, to be put back later.
  struct Box {
    int xMin, xMax, yMin, yMax;
  };
  Box Limits() const { return {xMin_, xMax_, yMin_, yMax_}; }
  void SetLimits(const Box& box) {
    LimitX(box.xMin, box.xMax);
    LimitY(box.yMin, box.yMax);
  }
  // True when a click on this cell lies inside the limits and the pointer is shown.
  bool ClickAllowed(int column, int line) const;
  // A mouse is there and its pointer shows.
  bool Active() const { return present_ && shown_; }
  // The cell nearest to this one that the pointer can reach within the limits.
  struct Cell {
    int column, line;
  };
  Cell Clamp(int column, int line) const;

 private:
  bool present_ = true;
  bool shown_ = false;
  int x_ = 0, y_ = 0;
  int xMin_ = 0, xMax_ = 639, yMin_ = 0, yMax_ = 199;
};

}  // namespace kit
