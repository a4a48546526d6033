#include "stock/common/stock_file_io.h"

#include "kits/dos/file_io.h"

namespace stock::files {

const char* FileLabel(StockFile file) {
  switch (file) {
    case StockFile::Header: return kHeaderFile;
    case StockFile::Prices: return kPriceFile;
    case StockFile::Index: return kIndexFile;
  }
  return kPriceFile;
}

std::string ErrnoText(int error) { return dos::FileErrorText(error); }

}  // namespace stock::files
