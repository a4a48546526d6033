#pragma once
// What a poll of the control group or the menu bar reports.
namespace kit {

struct PollResult {
  int item = 0;  // the chosen control, or the current one while flag is 0
  int flag = 0;  // non-zero once the user confirmed a control
  int key = 0;   // the last key; for a chosen list entry its number from 1
};

struct MenuPollResult {
  int menu = 0;
  int item = 0;
  int flag = 0;  // 1 when an item was chosen
  int key = 0;
};

}  // namespace kit
