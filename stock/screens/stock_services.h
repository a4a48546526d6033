#pragma once
// What the stock programs' routines draw and act through.
#include "kits/dos/printer.h"
#include "kits/window_kit/window_kit.h"

namespace dos {
class DosServices;
}  // namespace dos

namespace stock {

struct StockServices {
  kit::WindowKit& kit;
  dos::DosServices& dos;
  dos::Printer& printer;
};

}  // namespace stock
