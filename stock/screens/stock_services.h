#pragma once
// What the stock programs' routines draw and act through.
#include "kits/dos/dos.h"
#include "kits/dos/printer.h"
#include "kits/window_kit/window_kit.h"

namespace stock {

struct StockServices {
  kit::WindowKit& kit;
  dos::DosServices& dos;
  dos::Printer& printer;
};

}  // namespace stock
