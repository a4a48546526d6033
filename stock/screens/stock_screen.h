#pragma once
// What every stock program's screens draw with: the services, the hand-over
// block (its palette gives the colours; a palette nobody filled gives the
// numbered colours), and the save buffers of the numbered windows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kits/window_kit/window_kit.h"
#include "stock/common/stock_handover.h"
#include "stock/screens/stock_services.h"
#include "stock/screens/stock_windows.h"

namespace stock {

struct StockScreen {
  explicit StockScreen(StockServices s, StockHandover block = {}) : services(s), handover(std::move(block)) {}

  StockServices services;
  StockHandover handover;  // colours, the stock list handed on, TradingDate
  // What taking the folder's lock finished at start-up of an interrupted
  // multi-file change (FolderLock::RecoveryReport, a whole sentence), ""
  // for nothing; told once by ShowFolderRecoveryReport.
  std::string folderRecoveryReport;
  std::array<kit::SaveBuffer, stock_windows::Count> saves;

  kit::WindowKit& kit() { return services.kit; }
  std::string& tradingDate() { return handover.tradingDate; }
  // The palette colour Fi + Bj.
  std::uint8_t Colour(int foreground, int background) const {
    return static_cast<std::uint8_t>(handover.Colour(foreground, background) & 0xFF);
  }

  void Open(kit::WindowNumber window, int left, int top, int right, int bottom, int frameCode, int attr,
            std::string_view title = {});
  void Close(kit::WindowNumber window);
  // Close all windows and clear the screen white on blue.
  void ClearAll();
};

// Clicks count anywhere on the screen while the pointer is shown.
void FreeMouse(StockScreen& screen);

// Tells once what the stock files' start-up did about an interrupted change
// (StockDatabase::TakeRecoveryReport): a box naming the stock and the change
// undone, or why a journal was set aside. Nothing for an empty report.
void ShowRecoveryReport(StockScreen& screen, std::string report);

// Tells, in the same box, what the folder lock's start-up finished (a
// multi-file change completed, or its journal set aside), and empties
// `report`, so that it is told once. Nothing for an empty report.
void ShowFolderRecoveryReport(kit::WindowKit& kit, std::string& report);

// The window kit as every stock program starts it: kit mode 5, options 2 = 1
// and 12 = 254, the mouse reset and hidden.
void StartStockKit(kit::WindowKit& kit);

}  // namespace stock
