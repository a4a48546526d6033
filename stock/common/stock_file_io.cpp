/*
 * Gives messages one wording for the stock files: a file's name for its enum value, and an error
 * number turned into text by the dos kit.
 */
#include "stock/common/stock_file_io.h"

#include "kits/dos/file_io.h"
#include "stock/common/portfolio.h"

namespace stock::files {

const char* FileLabel(StockFile file) {
  switch (file) {
    case StockFile::Header: return kHeaderFile;
    case StockFile::Prices: return kPriceFile;
    case StockFile::Index: return kIndexFile;
    case StockFile::Portfolio: return PortfolioFileName;
  }
  return kPriceFile;
}

std::string ErrnoText(int error) { return dos::FileErrorText(error); }

}  // namespace stock::files
