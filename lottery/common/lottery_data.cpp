/*
 * Turns the text of a lottery file into LotteryData and back, and makes the names such files are
 * opened and listed under. LoadLotteryFile reads the file whole and hands it to ParseLotteryFile,
 * which takes the header first because its sizes decide how many counts and numbers follow. Each
 * drawing passes StoredDrawingFault once it is stored, and the position order is derived after the
 * last one. Both formatters write header, counts and 104 drawings in that same order and leave
 * positionOrder out, since loading rebuilds it.
 */
#include "lottery/common/lottery_data.h"

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <optional>

#include "kits/dos/file_io.h"
#include "kits/text/calendar_date.h"
#include "lottery/common/draw_date.h"
#include "lottery/common/lottery_items.h"

namespace lottery {

namespace {

// A number as the file's writer prints it: a blank or minus sign, the digits.
std::string SignedText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string HeaderLine(int ticketSize, const std::string& drawItem, int highestNumber) {
  return "\"" + SignedText(ticketSize) + "\",\"" + drawItem + "\",\"" + SignedText(highestNumber) + "\"\r\n";
}

std::string EightCharacters(std::string date) {
  date.resize(8, ' ');
  return date;
}

// A date as the writer quotes it. An unquoted date item may hold a double
// quote, which would end the quoted item early when the file is read again;
// it is written as an apostrophe.
std::string QuotedDate(const std::string& date) {
  std::string text = EightCharacters(date);
  std::replace(text.begin(), text.end(), '"', '\'');
  return "\"" + text + "\"";
}

}  // namespace

std::string PadName(std::string_view name) {
  std::string padded(name.substr(0, 13));
  padded.resize(13, ' ');
  return padded;
}

std::string TrimmedName(std::string_view paddedName) {
  std::string name(paddedName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string ListedLotteryName(std::string_view nameOnDisk) {
  constexpr std::string_view kExtension = ".LOT";
  if (nameOnDisk.size() >= kExtension.size()) {
    const std::string_view tail = nameOnDisk.substr(nameOnDisk.size() - kExtension.size());
    bool same = true;
    for (std::size_t i = 0; i < kExtension.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(tail[i])) == kExtension[i];
    if (same) return std::string(nameOnDisk.substr(0, nameOnDisk.size() - kExtension.size()));
  }
  return std::string(nameOnDisk);
}

std::string FittedLotteryName(std::string_view name, std::size_t width) {
  std::string whole = TrimmedName(name);
  if (whole.size() <= width) return whole;
  std::string base = ListedLotteryName(whole);
  if (base.size() <= width) return base;
  // Returning here also keeps width - 1 from wrapping round in unsigned arithmetic when width is
  // 0.
  if (width < 4) return base.substr(0, width);
  // The tail takes a third and the "~" one place: width 8 gives tail 2 and head 5, together 8. The
  // base is longer than width here, so both cuts lie inside it.
  const std::size_t tail = width / 3;
  const std::size_t head = width - 1 - tail;
  return base.substr(0, head) + "~" + base.substr(base.size() - tail);
}

std::string LotteryFileName(std::string_view listedName) {
  std::string name = std::string(listedName) + ".LOT";
  // Resized only when shorter, because resize would cut a longer name: "PICK6.LOT" gains four
  // blanks.
  if (name.size() < 13) name.resize(13, ' ');
  return name;
}

void DerivePositionOrder(LotteryData& data) {
  const int n = std::clamp<int>(data.highestNumber, 0, MaxNumbers);
  for (int i = 1; i <= n; ++i) data.positionOrder[i] = static_cast<std::int16_t>(i);
  // Starting from 1..n in order is what makes ties ascend: hits 4, 9, 4 at positions 1 to 3 give
  // the order 2, 1, 3. Entries above n keep their old values.
  std::stable_sort(data.positionOrder.begin() + 1, data.positionOrder.begin() + 1 + n,
                   [&](std::int16_t a, std::int16_t b) { return data.positionHits[a] > data.positionHits[b]; });
}

std::string StoredDrawingFault(const LotteryData& data, int slot) {
  if (slot < 1 || slot > HistorySlots) return "";
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  const auto& drawn = data.drawings[static_cast<std::size_t>(slot)];
  const std::string& date = data.drawDates[static_cast<std::size_t>(slot)];
  int zeros = 0;
  for (int p = 1; p <= drawSize; ++p) zeros += drawn[static_cast<std::size_t>(p)] == 0;
  const bool placeholder = date == PlaceholderDate;
  const bool blankDate = date.find_first_not_of(' ') == std::string::npos;
  // All zeros means an empty line, whose date may be blank, the placeholder or anything
  // ParseStoredDate takes; the real-day test below is for drawings only.
  if (zeros == drawSize) {
    if (blankDate || placeholder || ParseStoredDate(date)) return "";
    return "the date \"" + date + "\" of an empty line is no date";
  }
  if (zeros > 0) return "a drawing with a number missing (0)";
  // Leaves before the date and duplicate checks but after the one for zeros, so an inserted line
  // must still have all or none of its numbers.
  if (placeholder) return "";
  const auto day = ParseStoredDate(date);
  if (!day || !text::IsRealDate({day->year, day->month, day->day}))
    return "the drawing's date \"" + date + "\" is no real day";
  // The power ball stands last and may equal a regular number, so it is left out: with drawSize 6
  // only positions 1 to 5 are compared.
  const int regular = data.hasPowerBall ? drawSize - 1 : drawSize;
  for (int p = 1; p <= regular; ++p)
    for (int q = p + 1; q <= regular; ++q)
      if (drawn[static_cast<std::size_t>(p)] == drawn[static_cast<std::size_t>(q)])
        return "a drawing holds the number " + std::to_string(drawn[static_cast<std::size_t>(p)]) + " twice";
  return "";
}

// Writes into data while reading: a drawing refused in slot 3 leaves the new header, counts and
// slots 1 to 3 in place. A caller that needs the old lottery after a refusal must pass a copy.
NoticeCode ParseLotteryFile(std::string_view content, LotteryData& data, std::string* fault) {
  // The plain OlderFile returns do not go through here and leave *fault untouched, so an empty
  // string passed in stays empty for them.
  auto refuse = [&](int line, const std::string& why) {
    if (fault) *fault = "line " + std::to_string(line) + ": " + why;
    return NoticeCode::OlderFile;
  };
  ItemReader reader(content);
  std::optional<std::string> header[3];
  for (auto& item : header) {
    item = reader.Text();
    if (!item) return NoticeCode::OlderFile;
  }
  // The header is a line of its own: more items on it are no lottery file
  // (and a line of 100,000 items must not be read as its hit counts).
  if (!reader.AtEnd() && reader.Line() == 1)
    return refuse(1, "the first line holds more than the three items of the header");
  // The values stay long until the range check, as a cast to 16 bits first would turn 65542 into
  // 6. An item without digits gives 0 and is refused there.
  const long ticketSize = LeadingValue(*header[0]);
  const long drawSize = LeadingValue(*header[1]);
  const long highestNumber = LeadingValue(*header[2]);
  // A header beyond the fixed tables (or one that could not index them at
  // all) is damage: nothing of it is stored.
  if (ticketSize < 1 || ticketSize > MaxTicketSize || drawSize < 1 || drawSize > MaxDrawSize ||
      highestNumber < 1 || highestNumber > MaxNumbers)
    return NoticeCode::OlderFile;
  data.ticketSize = static_cast<std::int16_t>(ticketSize);
  data.drawSize = static_cast<std::int16_t>(drawSize);
  data.highestNumber = static_cast<std::int16_t>(highestNumber);
  // A capital P must be the very last character; a quoted item keeps its trailing blanks, so "6P "
  // would mean no power ball.
  data.hasPowerBall = !header[1]->empty() && header[1]->back() == 'P' ? 1 : 0;

  for (int i = 1; i <= highestNumber; ++i) {
    const auto hits = reader.Number();
    // A count of hits is never negative.
    if (!hits || *hits < 0) return NoticeCode::OlderFile;
    data.positionHits[i] = *hits;
  }
  for (int k = 1; k <= HistorySlots; ++k) {
    // Asked before the date is read, since Line() tells where the next item starts; after the
    // numbers it would name a later line.
    const int line = reader.Line();
    const auto date = reader.Text();
    if (!date) return NoticeCode::OlderFile;
    data.drawDates[k] = EightCharacters(*date);
    for (int j = 1; j <= drawSize; ++j) {
      const auto number = reader.Number();
      // A drawn number lies in 1..highestNumber; 0 marks an empty slot.
      if (!number || *number < 0 || *number > highestNumber) return NoticeCode::OlderFile;
      data.drawings[k][j] = *number;
    }
    if (std::string why = StoredDrawingFault(data, k); !why.empty()) return refuse(line, why);
  }
  // Reached only with all 104 slots read; whatever follows them in the text is not looked at.
  DerivePositionOrder(data);
  return NoticeCode::None;
}

// data.fileName is not set here, yet SaveLotteryFile builds its path from it, so the caller must
// keep it in step.
NoticeCode LoadLotteryFile(const std::string& dataDrive, const std::string& fileName, LotteryData& data) {
  std::string content;
  int error = 0;
  if (!dos::ReadWholeFile(dataDrive + TrimmedName(fileName), content, error, MaxLotteryFileBytes))
    return NoticeCode::LoadError;
  return ParseLotteryFile(content, data);
}

std::string FormatLotteryFile(const LotteryData& data) {
  const std::string drawItem =
      data.hasPowerBall ? std::to_string(data.drawSize) + "P" : SignedText(data.drawSize);
  std::string out = HeaderLine(data.ticketSize, drawItem, data.highestNumber);
  const int n = std::clamp<int>(data.highestNumber, 0, MaxNumbers);
  for (int i = 1; i <= n; ++i) out += std::to_string(data.positionHits[i]) + "\r\n";
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  for (int k = 1; k <= HistorySlots; ++k) {
    out += QuotedDate(data.drawDates[k]) + ",";
    for (int j = 1; j <= drawSize; ++j) {
      if (j > 1) out += ',';
      out += SignedText(data.drawings[k][j]) + " ";
    }
    out += "\r\n";
  }
  return out;
}

int SaveLotteryFile(const std::string& dataDrive, const LotteryData& data) {
  return dos::WriteFileAtomically(dataDrive + TrimmedName(data.fileName), FormatLotteryFile(data));
}

// Checks no limits itself: a highestNumber of 105 would be written but refused by
// ParseLotteryFile, so the shape has to be checked before.
std::string FormatNewLotteryFile(int ticketSize, int drawSize, bool hasPowerBall, int highestNumber) {
  // A power ball lottery draws five regular numbers and the power ball.
  if (hasPowerBall) drawSize = 6;
  std::string out = HeaderLine(ticketSize, hasPowerBall ? "6P" : SignedText(drawSize), highestNumber);
  for (int i = 1; i <= highestNumber; ++i) out += "0\r\n";
  for (int k = 1; k <= HistorySlots; ++k) {
    // One blank is enough for a date: reading pads it to eight, and with all numbers 0 the line
    // counts as empty.
    out += "\" \"";
    for (int j = 1; j <= drawSize; ++j) out += ",0";
    out += "\r\n";
  }
  return out;
}

int WriteNewLotteryFile(const std::string& path, int ticketSize, int drawSize, bool hasPowerBall,
                        int highestNumber) {
  // The name appears only with its whole content, and never over a file
  // already there: an interrupted creation leaves nothing that blocks it.
  return dos::CreateFileAtomically(path, FormatNewLotteryFile(ticketSize, drawSize, hasPowerBall, highestNumber));
}

}  // namespace lottery
