#pragma once
// The tracker's fourteen commands as one table: what each is called, the
// caption its button shows, the letter that chooses it, whether it changes
// the stock files (refused at once on a folder that cannot be written),
// where its button stands and the routine that runs it. The main menu draws
// its buttons, reads its letters, refuses and dispatches from this table
// alone; an entry's number in the menu is its place in the table, from 1.
#include <span>
#include <string_view>

#include "stock/tickex/tickex_app.h"

namespace stock {

// What the menu does once a command has run.
enum class CommandEnd {
  Again,    // the main screen is built again
  Quit,     // the tracker ends (the screen cleared white on black)
  Started,  // another program took over
};

struct TrackerCommand {
  std::string_view name;     // the command's routine, for messages and tests
  std::string_view caption;  // "(A)dd a Stock"; the current button shows it in capitals
  char letter;               // the capital letter in the caption's brackets
  bool writes;               // changes the stock files
  bool pushButton;           // drawn as a framed push button (Begin) instead of a line entry
  int column, row;           // where the caption starts in the menu window
  CommandEnd (*run)(TickexApp&);
};

std::span<const TrackerCommand> TrackerCommands();

// The number (from 1) of the command called `name`; 0 for none.
int TrackerCommandNumber(std::string_view name);

}  // namespace stock
