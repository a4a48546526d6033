// +Div: a dividend received on one holding, added to what it has received
// so far or replacing it.
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/folio/folio_app.h"
#include "stock/folio/folio_windows.h"

namespace stock {
namespace {

namespace win = folio_windows;

constexpr std::uint8_t kFrameAttr = 49;
constexpr std::uint8_t kEntryAttr = 113;  // blue on grey

enum class DividendChoice { AddTo, Replace, Cancel };

DividendChoice ChooseDividendAction(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  // Left and Right are bound for this choice alone; both slots are set back to 0 before returning.
  kit.BindNavigationKey(1, kit::keys::Left);
  kit.BindNavigationKey(2, kit::keys::Right);
  // The captions begin with a blank of code 255, so their letters are given; Esc cancels.
  const int chosen = kit::LetteredChoice(kit, win::Dividend,
                                         {{1, 3, "\xFF" "Add To" "\xFF", kEntryAttr, kEntryAttr, 0, 'A'},
                                          {11, 3, "\xFF" "Replace" "\xFF", kEntryAttr, kEntryAttr, 0, 'R'},
                                          {22, 3, "\xFF" "Cancel" "\xFF", kEntryAttr, kEntryAttr, 0, 'C'}},
                                         1, 3);
  // Whatever is neither 1 nor 2 becomes Cancel, so Esc leaves the holding as it was.
  const DividendChoice choice =
      chosen == 1 ? DividendChoice::AddTo : chosen == 2 ? DividendChoice::Replace : DividendChoice::Cancel;
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  return choice;
}

}  // namespace

void EnterDividend(FolioApp& app, std::size_t index) {
  // Tested before the window opens, so nobody types a dividend that has no holding to go to or
  // could not be written.
  if (index >= app.holdings.size() || !app.portfolioReadable) return;
  kit::WindowKit& kit = app.kit();
  kit.OpenWindow(23, 8, 57, 15, 149, kFrameAttr, "DIVIDEND ENTRY", app.dividendSave, win::Dividend);
  kit.SetWindowAttribute(win::Dividend, kEntryAttr);
  kit.ClearWindow(win::Dividend);
  std::vector<FormField> fields = {{"DIVIDEND RECEIVED:$", 2, 1, "1234567890.", std::string(8, ' ')}};
  bool completed = RunForm(app, win::Dividend, kEntryAttr, fields);
  // Esc in the form skips the choice and counts as Cancel.
  DividendChoice choice = completed ? ChooseDividendAction(app) : DividendChoice::Cancel;
  // Closed before the test for Cancel, so both ways out take the window down and a fault box comes
  // up without it.
  kit.CloseWindow(win::Dividend, app.dividendSave);
  if (choice == DividendChoice::Cancel) return;

  FixedAmount amount = FixedAmount::FromDouble(ValueOfText(fields[0].value));
  Holding& h = app.holdings[index];
  // With 12.50 received so far and 5.00 typed, AddTo gives 17.50 and Replace gives 5.00.
  h.dividends = choice == DividendChoice::AddTo ? h.dividends + amount : amount;
  std::string error;
  // The holding in memory has already changed here. If the save fails, the next PortfolioPass
  // reads folio.dat again, and the list goes back to what the file holds.
  if (!SavePortfolio(app.holdings, error)) kit::ShowFaultBox(app.kit(), "+DIV", "The dividend was not saved:", error);
}

}  // namespace stock
