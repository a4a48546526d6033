#pragma once
// A single-choice scrolling list over entries from element 0 (reported from
// 1), with a scroll bar beside it when the entries do not all fit; and the
// mark list, the same with a mark that each choice toggles.
#include <string>
#include <vector>

#include "kits/window_kit/control.h"

namespace kit {

struct ListLook {
  int width = 0;
  int visibleLines = 1;
  std::uint8_t normal = 0, highlight = 0, frame = 0;
};

class PickListControl : public Control {
 public:
  // `first` is the entry to start on, counted from 1; 0 also means the first.
  PickListControl(int id, int column, int row, const ListLook& look, int first, int count,
                  std::vector<std::string> items);

  void Paint(ControlCanvas& canvas, bool current) const override;
  PollResult Key(ControlCanvas& canvas, int key) override;
  Hit HitAt(int column, int row) const override;
  ControlArea Area() const override;
  int PartAt(int column, int row) const override;
  PollResult Click(ControlCanvas& canvas, int column, int row) override;
  // Moves the view and the highlight by three entries a notch.
  std::optional<PollResult> Wheel(ControlCanvas& canvas, int notches) override;

 protected:
  int Count() const { return count_; }
  // What a choice does beyond reporting it (the mark list toggles its mark).
  virtual void Chosen(int) {}
  // The mark shown over an entry's first character, or 0.
  virtual std::uint8_t MarkOf(int) const { return 0; }

 private:
  void MoveTo(ControlCanvas& canvas, int entry);
  void Page(ControlCanvas& canvas, int pages);

  ListLook look_;
  int count_;
  std::vector<std::string> items_;
  int top_ = 0;       // the first entry in view, from 0
  int selected_ = 0;  // from 0
};

class MarkListControl : public PickListControl {
 public:
  MarkListControl(int id, int column, int row, const ListLook& look, int first, int count,
                  std::vector<std::string> items, std::uint8_t markChar);

  bool Marked(int entry) const;  // entries from 1
  int MarkedCount() const;

 protected:
  void Chosen(int entry) override;
  std::uint8_t MarkOf(int entry) const override;

 private:
  std::uint8_t markChar_;
  std::vector<bool> marks_;
};

}  // namespace kit
