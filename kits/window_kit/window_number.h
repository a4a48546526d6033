#pragma once
// The number of a window record. The kit's window routines take it as a
// type of its own, so that a colour, a count or a row cannot be passed where
// a window is meant; each program names its numbers in one header
// (NAME_windows.h) as constants of this type.
namespace kit {

class WindowNumber {
 public:
  constexpr explicit WindowNumber(int number) : number_(number) {}
  constexpr int Value() const { return number_; }
  friend constexpr bool operator==(WindowNumber, WindowNumber) = default;

 private:
  int number_;
};

}  // namespace kit
