// Del: removes one holding without further question.
#include "kits/window_kit/dialogs.h"
#include "stock/folio/folio_app.h"

namespace stock {

void DeleteHoldingAt(FolioApp& app, std::size_t index) {
  if (index >= app.holdings.size() || !app.portfolioReadable) return;
  std::string error;
  if (!DeleteHolding(app.holdings, index, error)) kit::ShowFaultBox(app.kit(), "DEL", "The holding was not deleted:", error);
}

}  // namespace stock
