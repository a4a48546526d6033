// The defaults screen: the sixteen foreground and sixteen background
// colours with a sample each, the tracker's texts in the colours they get,
// a row of swatches for the mouse, the lengths and the price entry offered
// for a new stock, and Save / Defaults / Cancel.
//
// The screen's own colours are fixed, not the palette's: whatever palette is
// being tried, the screen to repair it stays readable.
#include <cstdio>
#include <iterator>

#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_files.h"
#include "stock/presets/presets_app.h"
#include "stock/screens/choice_box.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = stock_windows;

namespace {

constexpr std::uint8_t kText = 0x1F;     // bright white on blue
constexpr std::uint8_t kHeading = 0x1E;  // yellow on blue
constexpr std::uint8_t kCurrent = 0x70;  // black on light grey
// The buttons show on a ground of their own, unlike the current entry's
// grey; the kit marks the current one.
constexpr std::uint8_t kButton = 0x3F;  // bright white on cyan

// The controls, part by part: Tab goes to the next part, the arrows move
// within one.
constexpr int kFirstForeground = 1;   // F0 .. F15: 1 .. 16
// The ids run without gaps from 1 to 55. The range tests, ColourOf and the id + 1 steps of
// VerticalTarget rely on that, so a new control means renumbering those after it and raising
// kControls.
constexpr int kFirstBackground = 17;  // B0 .. B15: 17 .. 32
constexpr int kFirstSwatch = 33;      // colours 0 .. 15: 33 .. 48
constexpr int kLong = 49, kShort = 50, kChord = 51, kMode = 52;
constexpr int kSave = 53, kDefaults = 54, kCancel = 55;
constexpr int kControls = 55;

// Where things are in the window.
constexpr int kEntryRow = 2;
constexpr int kForegroundColumn = 1, kBackgroundColumn = 26, kMarkColumn = 51, kSampleColumn = 52;
constexpr int kCaptionWidth = 20;
constexpr int kSwatchRow = 18, kSwatchColumn = 10;
constexpr int kStatusRow = 21;

// Indexed by entryMode, which runs from 1 to 3; the empty text only fills place 0.
const char* const kModes[] = {"", "Full Price Entry", "Volume & Close", "Close Only"};

// What is being edited. The three lengths live in the texts while the form is open, and those
// inside `presets` go stale as soon as a field is typed in, so read the whole through PresetsOf.
// DrawForm gives the kit the addresses of the texts, so the form must stay in place while its
// controls are in use.
struct Form {
  StockPresets presets;
  std::string longText, shortText, chordText;
  int colourEntry = kFirstForeground;  // the entry the swatches set
  std::string status;                  // a word on the last line, until the next change
};

// The first control of each part, in the order Tab visits them.
constexpr int kParts[] = {kFirstForeground, kFirstBackground, kFirstSwatch, kLong, kMode, kSave};

int PartOf(int id) {
  int part = 0;
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (id >= kParts[i]) part = i;
  return part;
}

// The first control of the part after (or before) the one `id` is in.
int NextPart(int id, bool back) {
  const int count = static_cast<int>(std::size(kParts));
  return kParts[(PartOf(id) + (back ? count - 1 : 1)) % count];
}

bool IsColourEntry(int id) { return id >= kFirstForeground && id < kFirstSwatch; }
bool IsSwatch(int id) { return id >= kFirstSwatch && id < kLong; }
bool IsField(int id) { return id >= kLong && id <= kChord; }
bool IsBottomButton(int id) { return id >= kSave && id <= kCancel; }

// Gives a reference, so assigning to it edits the presets themselves. `entry` must be a colour
// entry, 1 to 32: entry 20 is background[3], and a swatch's id would run past the array.
int& ColourOf(StockPresets& p, int entry) {
  return entry < kFirstBackground ? p.foreground[static_cast<std::size_t>(entry - kFirstForeground)]
                                  : p.background[static_cast<std::size_t>(entry - kFirstBackground)];
}

Form FormOf(const StockPresets& presets) {
  Form form;
  form.presets = presets;
  form.longText = PresetLengthField(presets.longLength);
  form.shortText = PresetLengthField(presets.shortLength);
  form.chordText = PresetLengthField(presets.chordLength);
  return form;
}

// A blank field means no length is set, which is kept apart from any number typed.
std::optional<int> LengthOf(const std::string& field) {
  if (TrimRight(field).find_first_not_of(' ') == std::string::npos) return std::nullopt;
  return static_cast<int>(ValueOfText(field));
}

// The presets the form shows, its lengths read from the fields.
StockPresets PresetsOf(const Form& form) {
  StockPresets p = form.presets;
  p.longLength = LengthOf(form.longText);
  p.shortLength = LengthOf(form.shortText);
  p.chordLength = LengthOf(form.chordText);
  return p;
}

// Background 3 set to colour 3 reads "B3   3 Cyan". Padding every caption to one width keeps the
// entries in a straight column, clear of the colour block drawn to their right.
std::string EntryCaption(const StockPresets& p, int entry) {
  const bool foreground = entry < kFirstBackground;
  const int n = entry - (foreground ? kFirstForeground : kFirstBackground);
  const int colour = foreground ? p.foreground[static_cast<std::size_t>(n)] : p.background[static_cast<std::size_t>(n)];
  char head[32];
  std::snprintf(head, sizeof head, "%c%-2d %2d ", foreground ? 'F' : 'B', n, colour);
  return PadTo(head + ColourName(colour), kCaptionWidth);
}

// A sample in its colour. The kit draws attribute 0 in the window's own
// colour, so black on black is drawn as what it shows: black blanks.
void PrintSample(kit::WindowKit& kit, int column, int row, std::uint8_t attr, const std::string& text) {
  if (attr == 0) kit.PrintAt(win::Module, column, row, 0x07, std::string(text.size(), ' '));
  else kit.PrintAt(win::Module, column, row, attr, text);
}

// "< Full Price Entry" is the longest at exactly 18 characters, so the closing bracket stays in
// one column for all three modes.
std::string ModeCaption(int mode) { return PadTo("< " + std::string(kModes[mode]), 18) + " >"; }

// The marks beside the samples that use the entry being changed.
void DrawMarks(OutsideProgram& app, const Form& form) {
  // Writes a blank beside each sample that does not match, which wipes the marks of the entry
  // chosen before. The charts' background of -1 matches no entry, so they are marked for
  // foregrounds only.
  const std::vector<PaletteSample>& samples = PaletteSamples();
  const bool foreground = form.colourEntry < kFirstBackground;
  const int n = form.colourEntry - (foreground ? kFirstForeground : kFirstBackground);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool uses = foreground ? samples[i].foreground == n : samples[i].background == n;
    app.kit().PrintAt(win::Module, kMarkColumn, kEntryRow + static_cast<int>(i), kHeading, uses ? "\xAF" : " ");
  }
}

void DrawForm(OutsideProgram& app, Form& form, int current) {
  kit::WindowKit& kit = app.kit();
  const StockPresets& p = form.presets;
  kit.EndControls();
  kit.ClearWindow(win::Module);
  kit.PrintAt(win::Module, 1, 0, kHeading,
              "Up/Down move  Left/Right or -/+ change the colour  Tab next part  Esc leaves");
  kit.PrintAt(win::Module, kForegroundColumn, 1, kHeading, "FOREGROUND COLOURS");
  kit.PrintAt(win::Module, kBackgroundColumn, 1, kHeading, "BACKGROUND COLOURS");
  kit.PrintAt(win::Module, kMarkColumn, 1, kHeading, "ON THE TRACKER'S SCREENS");
  for (int n = 0; n < 16; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    PrintSample(kit, kForegroundColumn + kCaptionWidth + 1, kEntryRow + n,
                static_cast<std::uint8_t>(p.foreground[i] & 0x0F), "\xDB\xDB\xDB");
    PrintSample(kit, kBackgroundColumn + kCaptionWidth + 1, kEntryRow + n,
                static_cast<std::uint8_t>(16 * (p.background[i] & 0x0F)), "   ");
  }
  const std::vector<PaletteSample>& samples = PaletteSamples();
  for (std::size_t i = 0; i < samples.size(); ++i)
    PrintSample(kit, kSampleColumn, kEntryRow + static_cast<int>(i), SampleAttribute(p, samples[i]), samples[i].text);
  kit.PrintAt(win::Module, 1, kSwatchRow, kText, "Colours:");
  kit.PrintAt(win::Module, 1, 20, kText, "PRICE ENTRY OFFERED FIRST FOR A NEW STOCK:");
  kit.PrintAt(win::Module, 1, kStatusRow, kHeading, form.status);
  DrawMarks(app, form);

  kit.BeginControls(win::Module, kControls, current);
  for (int entry = kFirstForeground; entry < kFirstSwatch; ++entry) {
    const bool foreground = entry < kFirstBackground;
    const int row = kEntryRow + entry - (foreground ? kFirstForeground : kFirstBackground);
    kit.DefineButton(entry, foreground ? kForegroundColumn : kBackgroundColumn, row, 0, kText, 0,
                     EntryCaption(p, entry), kCurrent);
  }
  for (int colour = 0; colour < 16; ++colour)
    kit.DefineButton(kFirstSwatch + colour, kSwatchColumn + 4 * colour, kSwatchRow, 0,
                     static_cast<std::uint8_t>(0x10 | colour), 0, " \xDB\xDB ",
                     static_cast<std::uint8_t>(0x70 | colour));
  kit.DefineField(kLong, 1, 19, "LONG INDEX LENGTH:", kCurrent, 0, "0123456789", &form.longText);
  kit.DefineField(kShort, 27, 19, "SHORT INDEX LENGTH:", kCurrent, 0, "0123456789", &form.shortText);
  kit.DefineField(kChord, 54, 19, "CHORD LENGTH:", kCurrent, 0, "0123456789", &form.chordText);
  kit.DefineButton(kMode, 44, 20, 0, kText, 0, ModeCaption(p.entryMode), kCurrent);
  kit.DefineButton(kSave, 26, 22, 0, kButton, 0, " Save ", kButton);
  kit.DefineButton(kDefaults, 34, 22, 0, kButton, 0, " Defaults ", kButton);
  kit.DefineButton(kCancel, 46, 22, 0, kButton, 0, " Cancel ", kButton);
}

// Where Up and Down go from `id` (the swatches are left to Tab and the mouse).
int VerticalTarget(int id, int key) {
  // Down walks F0 to F15, on to B0 to B15, then the three lengths, the price entry and Save; Up
  // goes back the same way. F15 leads to B0 because their ids are neighbours, and the swatches are
  // stepped over. At F0 and on the bottom row a key with nowhere to go returns the same id.
  const bool down = key == keys::Down;
  if (IsColourEntry(id)) {
    if (down) return id == kFirstSwatch - 1 ? kLong : id + 1;
    return id == kFirstForeground ? id : id - 1;
  }
  if (IsSwatch(id)) return down ? kLong : kFirstSwatch - 1;
  if (IsField(id) || id == kMode) {
    if (down) return id == kMode ? kSave : id + 1;
    return id == kLong ? kFirstSwatch - 1 : id - 1;
  }
  return down ? id : kMode;  // the buttons at the bottom
}

// The remainder of a negative number is negative in C++, hence the added 16: from 0 a step of -1
// gives -1, then 15. From 15 a step of 1 gives 0.
int Wrapped(int value, int step) { return ((value + step) % 16 + 16) % 16; }

// The form filled with what a stock folder without presets.cfg gets.
void ShowDefaults(Form& form) {
  // The assignment below resets the whole form, so the entry being changed is carried across it;
  // otherwise the swatches and the marks would jump back to F0.
  const int entry = form.colourEntry;
  form = FormOf(DefaultPresets());
  form.colourEntry = entry;
  form.status = "These are the defaults of a new stock folder; Save keeps them.";
}

// Stay keeps the form open with everything typed in it; the other two end RunForm.
enum class Outcome { Stay, Saved, Left };

// The checks run from the folder to the lengths to the write itself, and the first that fails is
// told to the user and ends the attempt with the form as it was.
Outcome Save(OutsideProgram& app, Form& form) {
  const StockPresets presets = PresetsOf(form);
  std::string error;
  if (app.db.ReadOnly()) {
    ShowFault(app, " DEFAULTS NOT SAVED ", "The defaults cannot be saved: " + app.db.ReadOnlyReason() + ".");
    return Outcome::Stay;
  }
  if (auto fault = PresetLengthsFault(presets)) {
    ShowFault(app, " DEFAULTS NOT SAVED ", "The lengths cannot stand together: " + *fault + ".");
    return Outcome::Stay;
  }
  if (!SavePresets(presets, error)) {
    ShowFault(app, " DEFAULTS NOT SAVED ", "The defaults could not be saved: " + error + ".");
    return Outcome::Stay;
  }
  ChoiceBox(app, " DEFAULTS SAVED ",
            {std::string("The defaults were saved in ") + PresetsFileName +
                 ". The tracker shows its screens in the new colours, and a new stock is offered the lengths "
                 "and the price entry set here."},
            {"OK"});
  // Set only after the file was written, so a failed save leaves the block's palette alone.
  app.handover.palette = presets.Palette();
  return Outcome::Saved;
}

// True when the user means to leave (nothing was changed, or the changes may go).
bool MayLeave(OutsideProgram& app, const Form& form, const StockPresets& loaded) {
  // Compares values, not keystrokes: a colour changed and then changed back counts as no change,
  // and no question is asked.
  if (PresetsOf(form) == loaded) return true;
  return kit::AskYesNo(app.kit(), " LEAVE ", "Leave without saving the changes?");
}

Outcome RunForm(OutsideProgram& app, const StockPresets& loaded) {
  kit::WindowKit& kit = app.kit();
  Form form = FormOf(loaded);
  app.ClearAll();
  app.Open(win::Module, 1, 1, 80, 25, 4, kText, "MARKETEER DEFAULTS");
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  FreeMouse(app);
  int current = kFirstForeground;
  DrawForm(app, form, current);
  for (;;) {
    const int before = current;
    const kit::PollResult r = kit.PollEvent();
    current = kit.CurrentControl();
    int key = r.key;
    bool redraw = false;
    if (r.flag == 0) {
      if (key >= 'a' && key <= 'z') key -= 32;
      if (key == keys::Tab || key == keys::ShiftTab) {
        // The kit stepped one control; a part is what Tab steps over.
        kit.FocusField(NextPart(before, key == keys::ShiftTab));
      } else if (key == keys::Esc || (key == 'C' && !IsField(current))) {
        if (MayLeave(app, form, loaded)) return Outcome::Left;
        continue;
      }
      if (key == 'S' && !IsField(current)) {
        if (Save(app, form) == Outcome::Saved) return Outcome::Saved;
        continue;
      }
      if (key == 'D' && !IsField(current)) {
        ShowDefaults(form);
        redraw = true;
      } else if (key == keys::Up || key == keys::Down) {
        kit.FocusField(VerticalTarget(current, key));
      } else if ((key == keys::PgUp || key == keys::PgDn) && IsColourEntry(current)) {
        const int target = current + (key == keys::PgDn ? 16 : -16);
        if (IsColourEntry(target)) kit.FocusField(target);
      } else if (IsColourEntry(current) && (key == keys::Left || key == keys::Right || key == '-' || key == '+')) {
        int& colour = ColourOf(form.presets, current);
        colour = Wrapped(colour, key == keys::Left || key == '-' ? -1 : 1);
        form.status.clear();
        redraw = true;
      } else if (current == kMode && (key == keys::Left || key == keys::Right || key == ' ')) {
        form.presets.entryMode = (form.presets.entryMode + (key == keys::Left ? 1 : 0)) % 3 + 1;
        redraw = true;
      } else if ((IsSwatch(current) || IsBottomButton(current)) && (key == keys::Left || key == keys::Right)) {
        const int first = IsSwatch(current) ? kFirstSwatch : kSave;
        const int last = IsSwatch(current) ? kLong - 1 : kCancel;
        const int target = current + (key == keys::Right ? 1 : -1);
        if (target >= first && target <= last) kit.FocusField(target);
      }
    } else if (IsSwatch(r.item)) {
      ColourOf(form.presets, form.colourEntry) = r.item - kFirstSwatch;
      redraw = true;
    } else if (IsField(r.item)) {
      kit.FocusField(VerticalTarget(r.item, keys::Down));
    } else if (r.item == kMode) {
      form.presets.entryMode = form.presets.entryMode % 3 + 1;
      redraw = true;
    } else if (r.item == kSave) {
      if (Save(app, form) == Outcome::Saved) return Outcome::Saved;
    } else if (r.item == kDefaults) {
      ShowDefaults(form);
      redraw = true;
    } else if (r.item == kCancel) {
      if (MayLeave(app, form, loaded)) return Outcome::Left;
    }
    current = kit.CurrentControl();
    if (IsColourEntry(current) && current != form.colourEntry) {
      form.colourEntry = current;
      if (!redraw) DrawMarks(app, form);
    }
    if (redraw) DrawForm(app, form, current);
  }
}

}  // namespace

void RunPresets(OutsideProgram& app) {
  StockPresets loaded;
  std::string error;
  if (ReadPresets(loaded, error) == PresetsRead::Damaged) {
    app.ClearAll();
    ShowFault(app, " DEFAULTS ",
              "The defaults cannot be read: " + error +
                  ". The defaults of a new stock folder are shown instead; Save writes them anew.");
  }
  // The outcome can be dropped: Save has already put a saved palette into the block, and leaving
  // changes nothing there.
  RunForm(app, loaded);
  app.kit().EndControls();
}

}  // namespace stock
