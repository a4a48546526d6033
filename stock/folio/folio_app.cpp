// Pieces the portfolio manager's commands share: the Accept / Cancel box and the field form of the holding windows.
#include "stock/folio/folio_app.h"

#include "kits/text/trim.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
#include "stock/folio/folio_windows.h"

namespace stock {
namespace {

namespace win = folio_windows;

constexpr std::uint8_t kChoiceBoxAttr = 132;

}  // namespace

std::string TrimBlanks(std::string_view text) { return std::string(text::SpacesTrimmed(text)); }

bool AcceptOrCancel(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.OpenWindow(6, 11, 26, 15, 150, kChoiceBoxAttr, "", app.choiceBoxSave, win::ChoiceBox);
  kit.BindNavigationKey(1, kit::keys::Left);
  kit.BindNavigationKey(2, kit::keys::Right);
  // Esc cancels.
  const bool accepted = kit::LetteredChoice(kit, win::ChoiceBox,
                                            {{1, 1, "Accept", kChoiceBoxAttr, kChoiceBoxAttr},
                                             {10, 1, "Cancel", kChoiceBoxAttr, kChoiceBoxAttr}},
                                            1, 2) == 1;
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  // This box was opened last and is closed first; AddHolding and EditHolding then close their own
  // windows beneath it.
  kit.CloseWindow(win::ChoiceBox, app.choiceBoxSave);
  return accepted;
}

bool RunForm(FolioApp& app, kit::WindowNumber window, std::uint8_t attr, std::vector<FormField>& fields) {
  kit::WindowKit& kit = app.kit();
  int count = static_cast<int>(fields.size());
  kit.BeginControls(window, count, 1);
  for (int i = 0; i < count; ++i) {
    FormField& f = fields[static_cast<std::size_t>(i)];
    // The kit gets the address of each value, and the typed text reaches the caller through it, so
    // the vector must not grow while the form runs. Controls count from 1, the vector from 0.
    kit.DefineField(i + 1, f.column, f.row, f.label, attr, 0, f.allowed, &f.value);
  }
  kit.LimitMouseToControls();
  kit.FocusField(1);
  for (;;) {
    const int field = kit::WaitForField(kit, count);
    if (field == 0) return false;  // Esc
    // With four fields, 1 to 3 move the focus on to the next one and 4 completes the form.
    if (field >= count) break;
    kit.FocusField(field + 1);
  }
  kit.EndControls();
  return true;
}

bool RunHoldingForm(FolioApp& app, kit::WindowNumber window, std::uint8_t attr, std::vector<FormField>& fields) {
  for (;;) {
    if (!RunForm(app, window, attr, fields)) return false;
    // Only the first field is checked, so the date must stay first in the lists AddHolding and
    // EditHolding build. Esc returns before this check, so a faulty date cannot keep the user in
    // the form.
    const std::string fault = PurchaseDateFault(fields[0].value);
    if (fault.empty()) return true;
    // The next round defines the fields anew from the same values and starts on field 1, the date
    // to be corrected.
    kit::ShowFaultBox(app.kit(), "DATE PURCHASED", fault, "Type it as month, day and year, such as 01/15/92.");
  }
}

}  // namespace stock
