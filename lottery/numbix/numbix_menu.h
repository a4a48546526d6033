#pragma once
// The analyser's menu bar as one table: six menus, each a title and its
// commands; a command holds its name, its caption (two for a setting that
// is switched, as the caption names the change the item makes), the letter
// that chooses it in its open menu, whether it changes the lottery files
// (refused at once on a folder that cannot be written) and the routine that
// runs it. The main screen draws the bar, gives the kit the letters,
// refuses and dispatches from this table alone.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lottery/common/settings_file.h"
#include "lottery/numbix/numbix_app.h"

namespace lottery {

struct NumbixCommand {
  std::string_view name;     // the command, for messages and tests
  std::string_view caption;  // as the item shows it (after one blank)
  char letter;               // chooses the item while its menu is open
  bool writes;               // changes the lottery files
  // A switched setting: its caption and letter while the setting is 1
  // (`caption` and `letter` while it is 0). Null for the other commands.
  std::int16_t Settings::*setting = nullptr;
  std::string_view captionWhenOn = {};
  char letterWhenOn = 0;
  // False when the program ends (`exit` says how).
  bool (*run)(NumbixApp& app, NumbixExit& exit) = nullptr;
};

struct NumbixMenu {
  std::string_view title;  // as the bar shows it, blanks to the next title included
  std::span<const NumbixCommand> commands;
};

std::span<const NumbixMenu> NumbixMenus();

// The caption an item shows, and the letter that chooses it, under these settings.
std::string_view CommandCaption(const NumbixCommand& command, const Settings& settings);
char CommandLetter(const NumbixCommand& command, const Settings& settings);

}  // namespace lottery
