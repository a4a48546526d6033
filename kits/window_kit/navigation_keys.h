#pragma once
// The keys bound to "previous control" (slot 1) and "next control" (slot 2);
// the menu bar moves between menus with them too. 0 = not bound.
namespace kit {

struct NavigationKeys {
  int previous = 0;
  int next = 0;

  void Bind(int slot, int key) {
    if (slot == 1) previous = key;
    if (slot == 2) next = key;
  }
  bool IsNext(int key) const { return next != 0 && key == next; }
  bool IsPrevious(int key) const { return previous != 0 && key == previous; }
};

}  // namespace kit
