// Portfolio files: any text parses or is refused with a message, leaving
// the holdings untouched then; what parses, written out again, reads back
// with the same names, dates and amounts (a quote in a text is written as
// an apostrophe, and shares keep seven significant digits).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stock/common/portfolio.h"

namespace {

std::string WithoutQuotes(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return text;
}

bool CloseShares(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(static_cast<double>(a) - b) <= 1e-6 * std::fabs(static_cast<double>(a)) + 1e-30;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<stock::Holding> holdings(1);
  const std::vector<stock::Holding> untouched = holdings;
  std::string error;
  if (!stock::ParsePortfolio(text, holdings, error)) {
    if (error.empty() || holdings != untouched) std::abort();
    return 0;
  }
  if (holdings.size() > static_cast<std::size_t>(stock::MaxHoldings)) std::abort();
  for (const stock::Holding& h : holdings) (void)stock::PurchasePricePerShare(h);

  std::vector<stock::Holding> again;
  if (!stock::ParsePortfolio(stock::PortfolioText(holdings), again, error)) std::abort();
  if (again.size() != holdings.size()) std::abort();
  for (std::size_t i = 0; i < holdings.size(); ++i) {
    const stock::Holding& a = holdings[i];
    const stock::Holding& b = again[i];
    if (b.stockName != WithoutQuotes(a.stockName) || b.purchaseDate != WithoutQuotes(a.purchaseDate)) std::abort();
    if (!(b.commission == a.commission) || !(b.grossPrice == a.grossPrice) || !(b.lastPrice == a.lastPrice) ||
        !(b.dividends == a.dividends))
      std::abort();
    if (!CloseShares(a.shares, b.shares)) std::abort();
  }
  return 0;
}
