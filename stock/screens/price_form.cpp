// The price entry form and its notice box.
#include "stock/screens/price_form.h"

#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = stock_windows;

namespace {

// Characters given to DefineField for the prices; the volume's set below has no decimal point, and
// neither set has a minus sign.
constexpr const char* kPriceCharacters = "0123456789.";
constexpr const char* kVolumeCharacters = "0123456789";

// Names a field apart from its position, which depends on the entry mode: Close is field 3 of the
// full form but field 1 of the other two.
enum class Which { High, Low, Close, Volume };

// The order here must be that of the places in PriceFormLayout, since the form pairs the two lists
// by index. Any mode other than the two tested gets the close alone.
std::vector<Which> FieldsOf(int entryMode) {
  if (entryMode == EntryFullPrice) return {Which::High, Which::Low, Which::Close, Which::Volume};
  if (entryMode == EntryVolumeClose) return {Which::Close, Which::Volume};
  return {Which::Close};
}

// Must choose by the same tests as FieldsOf, or prompts and fields would no longer match in number
// and order.
const std::vector<PriceFieldPlace>& PlacesOf(const PriceFormLayout& layout, int entryMode) {
  if (entryMode == EntryFullPrice) return layout.fullPrice;
  if (entryMode == EntryVolumeClose) return layout.volumeClose;
  return layout.closeOnly;
}

// Returns the member itself, not a copy, so that the form's controls can be given its address and
// edit the caller's text.
std::string& TextOf(PriceTexts& texts, Which which) {
  switch (which) {
    case Which::High: return texts.high;
    case Which::Low: return texts.low;
    case Which::Close: return texts.close;
    case Which::Volume: break;
  }
  return texts.volume;
}

// Converts the texts anew on each call, so the low is compared with the high as it stands now,
// even when the high was changed later. The volume has no check of its own.
std::optional<UpdateNotice> CheckField(Which which, int entryMode, const PriceTexts& texts,
                                       const std::optional<PriceRecord>& previous) {
  float high = EntryValue(texts.high), low = EntryValue(texts.low), close = EntryValue(texts.close);
  switch (which) {
    case Which::High:
      // Without an earlier day there is no high to compare with.
      if (previous) return CheckHigh(previous->high, high);
      return std::nullopt;
    case Which::Low: return CheckLow(high, low);
    case Which::Close:
      return CheckClose(entryMode, high, low, close,
                        previous ? std::optional<float>(previous->close) : std::nullopt);
    case Which::Volume: break;
  }
  return std::nullopt;
}

}  // namespace

DayEntry PriceTexts::Values() const {
  return DayEntry{EntryValue(high), EntryValue(low), EntryValue(close), EntryValue(volume)};
}

// Row 5 holds the posting date, so the shorter forms start on row 7 too.
const PriceFormLayout& UpdateFormLayout() {
  // The columns make the prompts end together: "The Days High:" has 14 characters from column 20
  // and "The Days Close:" 15 from column 19, so both end in column 33. A changed prompt needs its
  // column moved too.
  static const PriceFormLayout layout{
      {{"The Days High:", 20, 7}, {"The Days Low:", 21, 9}, {"The Days Close:", 19, 11}, {"The Days Volume:", 18, 13}},
      {{"The Days Close:", 19, 7}, {"The Days Volume:", 18, 9}},
      {{"The Days Close:", 19, 7}}};
  return layout;
}

const PriceFormLayout& AddFormLayout() {
  // Lined up in the same way: each prompt ends in column 44.
  static const PriceFormLayout layout{
      {{"Todays High:", 33, 9}, {"Todays Low:", 34, 12}, {"Todays Close:", 32, 15}, {"Todays Volume:", 31, 18}},
      {{"Todays Close:", 32, 9}, {"Todays Volume:", 31, 12}},
      {{"Todays Close:", 32, 9}}};
  return layout;
}

void ShowPriceFields(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     const PriceTexts& texts) {
  const std::vector<Which> fields = FieldsOf(entryMode);
  const std::vector<PriceFieldPlace>& places = PlacesOf(layout, entryMode);
  // TextOf needs a changeable object, and `texts` is const here.
  PriceTexts shown = texts;
  for (size_t i = 0; i < fields.size() && i < places.size(); ++i) {
    const PriceFieldPlace& p = places[i];
    const std::string prompt = p.prompt;
    app.kit().PrintAt(window, p.column, p.row, app.Colour(1, 7), prompt + " " + TextOf(shown, fields[i]));
  }
}

// Returns 1 for Accept, 2 for Redo and 0 for Esc. A refusal offers no buttons and returns 2 after
// a key.
int ShowPriceNotice(StockScreen& app, const UpdateNotice& notice) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  kit.Beep();
  const std::uint8_t text = app.Colour(14, 6);
  app.Open(win::Message, 25, 7, 55, 20, 181, app.Colour(12, 7));
  kit.PrintAt(win::Message, 3, 1, text, notice.message);
  auto centred = [&](int row, const std::string& line) {
    // Trailing blanks would pull the visible text to the left of the centre.
    std::string shown = TrimRight(line);
    kit.PrintAt(win::Message, CentredColumn(shown), row, text, shown);
  };
  centred(2, notice.firstLabel);
  centred(3, notice.firstValue);
  centred(5, notice.secondLabel);
  centred(6, notice.secondValue);
  // What was typed ahead was meant for fields the form now starts again or
  // asks again: it is not the box's answer, nor typed into the new form.
  kit.DropTypedAhead();
  // The number of the Redo button, so a refusal is handled by the caller as a redo.
  int result = 2;
  if (notice.kind == NoticeKind::Refusal) {
    kit.PrintAt(win::Message, 2, 8, text, "PRESS ANY KEY TO CONTINUE");
    kit.WaitKey();
  } else {
    kit.BindNavigationKey(1, keys::Left);
    kit.BindNavigationKey(2, keys::Right);
    // A and R choose like the buttons; Esc leaves the module.
    result = kit::LetteredChoice(
        kit, win::Message, {{6, 8, "Accept", text, app.Colour(7, 6)}, {17, 8, "Redo", text, app.Colour(7, 6)}}, 1, 0);
  }
  app.Close(win::Message);
  return result;
}

// The plain form: it can be left only when there is a previous day, and a redo starts from blank
// texts.
FormEnd RunPriceForm(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     PriceTexts& texts, const std::optional<PriceRecord>& previous) {
  return RunPriceForm(app, window, entryMode, layout, texts, PriceFormRules{previous, previous.has_value(), false, std::nullopt});
}

// Runs the form as a loop: define the controls, wait until a field is finished, check it, then go
// on to the next one. A notice answered with Redo resets all texts and returns to field 1; Esc
// there or in the form gives Left, with `texts` holding what was typed so far. Complete is
// returned only after the checks from the first field to the last have passed in one go.
FormEnd RunPriceForm(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     PriceTexts& texts, const PriceFormRules& rules) {
  const std::optional<PriceRecord>& previous = rules.previous;
  kit::WindowKit& kit = app.kit();
  const std::vector<Which> fields = FieldsOf(entryMode);
  const std::vector<PriceFieldPlace>& places = PlacesOf(layout, entryMode);
  const int last = static_cast<int>(fields.size());
  // When this is false the user can neither leave the form nor accept a warning.
  const bool navigable = rules.leavable || previous.has_value();
  const std::uint8_t attr = app.Colour(1, 7);
  // The text of each field whose warning the user accepted: the same text is
  // not warned about again when the form is checked as a whole.
  std::vector<std::string> accepted(fields.size());

  // Called again after every check, because a notice box ends the controls. Controls count from 1,
  // the lists from 0. The controls hold pointers into `texts`, which must therefore outlive them.
  auto define = [&](int current) {
    kit.BeginControls(window, last, current);
    for (int i = 0; i < last; ++i) {
      Which w = fields[static_cast<size_t>(i)];
      const PriceFieldPlace& p = places[static_cast<size_t>(i)];
      kit.DefineField(i + 1, p.column, p.row, p.prompt, attr, 0,
                      w == Which::Volume ? kVolumeCharacters : kPriceCharacters, &TextOf(texts, w));
    }
  };
  // Checks field i (from 1). 1 passed, 0 start again blank, -1 leave.
  auto check = [&](int i) {
    Which w = fields[static_cast<size_t>(i - 1)];
    std::optional<UpdateNotice> notice = CheckField(w, entryMode, texts, previous);
    if (!notice) return 1;
    // Compared as text, so an accepted "12.50" passes silently later, but changing it to "12.60"
    // brings the warning back.
    if (notice->kind == NoticeKind::Warning && accepted[static_cast<size_t>(i - 1)] == TextOf(texts, w)) return 1;
    // Turned into a refusal before the box is shown, so that Accept is not offered.
    if (!navigable) notice->kind = NoticeKind::Refusal;
    int answer = ShowPriceNotice(app, *notice);
    if (notice->kind == NoticeKind::Warning && answer == 1) {
      accepted[static_cast<size_t>(i - 1)] = TextOf(texts, w);
      if (!rules.keepVolumeAfterWarning) texts.volume = std::string(10, ' ');
      return 1;
    }
    if (answer == 0) return -1;
    // The whole form starts again, not just the field at fault, from the caller's restart texts if
    // there are any.
    if (rules.restart) texts = *rules.restart;
    else texts.Clear();
    // Earlier answers were about the discarded entry and must not silence a warning about the new
    // one.
    std::fill(accepted.begin(), accepted.end(), std::string());
    return 0;
  };

  define(1);
  for (;;) {
    const int field = kit::WaitForField(kit, last, navigable);
    if (field == 0) return FormEnd::Left;
    // Leaving the last field checks the whole form, so a field passed over
    // with the arrows is checked too; an earlier field checks itself.
    int from = field == last ? 1 : field;
    int outcome = 1;
    // In the full form, finishing field 2 checks only field 2, while finishing field 4 checks 1 to
    // 4. The first check that does not pass stops the loop, so one notice at most leads to a
    // restart.
    for (int i = from; i <= field && outcome == 1; ++i) outcome = check(i);
    if (outcome == -1) return FormEnd::Left;
    if (outcome == 0) {
      define(1);
      continue;
    }
    if (field == last) {
      kit.EndControls();
      return FormEnd::Complete;
    }
    define(field + 1);
  }
}

}  // namespace stock
