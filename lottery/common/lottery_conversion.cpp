#include "lottery/common/lottery_conversion.h"

#include <cerrno>
#include <vector>

#include "kits/dos/file_io.h"
#include "kits/dos/count_text.h"
#include "lottery/common/data_file_read.h"
#include "lottery/common/lottery_items.h"
#include "lottery/common/number_ranking.h"
#include "lottery/common/post_drawing.h"
#include "lottery/common/results_file.h"

namespace lottery {
namespace {

// Far more than a lottery file of 104 numbers and 104 drawings takes.
constexpr std::int64_t kLargestLotteryFile = MaxLotteryFileBytes;


int StoredDrawings(const LotteryData& data) {
  int count = 0;
  for (int k = 1; k <= HistorySlots; ++k) count += data.drawings[k][1] != 0;
  return count;
}

// The kind stays at its default, Unreadable.
LotteryFileCheck Unreadable(std::string reason) {
  LotteryFileCheck check;
  check.reason = std::move(reason);
  return check;
}

std::string AtLine(ItemReader& reader) { return "line " + std::to_string(reader.Line()) + ": "; }

// The header's three items into the shape; empty when they are usable.
std::string ReadHeader(ItemReader& reader, LotteryData& data) {
  std::optional<std::string> items[3];
  for (auto& item : items) {
    item = reader.Text();
    // Only a first item missing at the end of the input means an empty file; later in the header,
    // items[0] is already set.
    if (!item) return reader.AtEnd() && !items[0] ? "it is empty" : "its first line cannot be read";
  }
  const long ticketSize = LeadingValue(*items[0]);
  const long drawSize = LeadingValue(*items[1]);
  const long highestNumber = LeadingValue(*items[2]);
  // The ranges are checked on the long values, before they are narrowed to 16 bits: 65542 would
  // otherwise be stored as 6 and pass for a good size. They also keep later indexing inside the
  // fixed tables.
  if (ticketSize < 1 || ticketSize > MaxTicketSize)
    return "its ticket size " + std::to_string(ticketSize) + " is not 1 to " + std::to_string(MaxTicketSize);
  if (drawSize < 1 || drawSize > MaxDrawSize)
    return "its draw size " + std::to_string(drawSize) + " is not 1 to " + std::to_string(MaxDrawSize);
  if (highestNumber < 1 || highestNumber > MaxNumbers)
    return "its highest number " + std::to_string(highestNumber) + " is not 1 to " + std::to_string(MaxNumbers);
  data.ticketSize = static_cast<std::int16_t>(ticketSize);
  data.drawSize = static_cast<std::int16_t>(drawSize);
  data.highestNumber = static_cast<std::int16_t>(highestNumber);
  data.hasPowerBall = !items[1]->empty() && items[1]->back() == 'P' ? 1 : 0;
  return "";
}

// Reads what an older file holds after its header: any position hit counts,
// then drawing records until the items end. Empty when it reads to its end.
std::string ReadBody(ItemReader& reader, LotteryFileCheck& check) {
  LotteryData& data = check.data;
  while (reader.NextIsNumber()) {
    const std::string at = AtLine(reader);
    if (*reader.Number() < 0) return at + "a hit count below 0";
    ++check.countsHeld;
  }
  if (check.countsHeld > data.highestNumber)
    return std::to_string(check.countsHeld) + " numbers where " + std::to_string(data.highestNumber) +
           " hit counts are due";
  int slot = 0;
  for (int record = 1; record <= HistorySlots && !reader.AtEnd(); ++record) {
    const std::string at = AtLine(reader);
    const auto date = reader.Text();
    if (!date) return at + "a date whose quote is never closed";
    std::array<std::int16_t, MaxDrawSize + 1> numbers{};
    int zeros = 0;
    for (int j = 1; j <= data.drawSize; ++j) {
      if (reader.AtEnd()) {
        check.lastCutShort = true;
        check.drawings = slot;
        return "";
      }
      if (!reader.NextIsNumber()) return at + "\"" + reader.NextItemText() + "\" where a drawn number is due";
      const std::int16_t n = *reader.Number();
      if (n < 0 || n > data.highestNumber)
        return at + "the number " + std::to_string(n) + " is outside 1 to " + std::to_string(data.highestNumber);
      numbers[static_cast<std::size_t>(j)] = n;
      zeros += n == 0;
    }
    ++check.records;
    if (zeros == data.drawSize) continue;  // an empty slot
    if (zeros > 0) return at + "a drawing with a number missing";
    ++slot;
    std::string stored = *date;
    stored.resize(8, ' ');
    data.drawDates[slot] = stored;
    data.drawings[slot] = numbers;
    // An older file's drawings are held to the rules of today's files: a
    // damaged one is never rebuilt into a file that cannot be loaded.
    if (std::string why = StoredDrawingFault(data, slot); !why.empty()) return at + why;
  }
  check.drawings = slot;
  return "";
}

std::string OlderReason(const LotteryFileCheck& check) {
  std::string reason;
  if (check.countsHeld == 0) reason = "no hit counts; ";
  else if (check.countsHeld < check.data.highestNumber)
    reason = std::to_string(check.countsHeld) + " of " + std::to_string(check.data.highestNumber) + " hit counts; ";
  reason += dos::CountText(check.drawings, "drawing", "drawings");
  // A drawing cut short also leaves `records` below HistorySlots, so this case must be tested
  // first.
  if (check.lastCutShort) reason += ", the last one cut short";
  else if (check.records < HistorySlots) reason += ", the file ends early";
  return reason;
}

// The bytes of a lottery file on disk, or why they cannot be had.
std::string ReadLotteryBytes(const std::string& path, std::string& bytes) {
  return ReadDataFile(path, kLargestLotteryFile, "a lottery file", bytes);
}

LotteryFileCheck CheckBytes(std::string_view bytes) {
  LotteryFileCheck check;
  std::string damage;
  if (ParseLotteryFile(bytes, check.data, &damage) == NoticeCode::None) {
    check.kind = LotteryFileKind::Current;
    check.drawings = StoredDrawings(check.data);
    check.countsHeld = check.data.highestNumber;
    check.records = HistorySlots;
    check.reason = LotteryShape::Of(check.data).Text() + ", " + dos::CountText(check.drawings, "drawing", "drawings");
    return check;
  }
  // A whole file with a damaged drawing is no older layout: it is refused as
  // it stands, so nothing rebuilds or imports over the damage.
  if (!damage.empty()) return Unreadable(damage);
  check.data = LotteryData{};
  ItemReader reader(bytes);
  if (std::string fault = ReadHeader(reader, check.data); !fault.empty()) return Unreadable(fault);
  if (std::string fault = ReadBody(reader, check); !fault.empty()) return Unreadable(fault);
  if (check.countsHeld == check.data.highestNumber && check.records == HistorySlots && !check.lastCutShort)
    return Unreadable("it cannot be read as a lottery file");
  check.kind = LotteryFileKind::Older;
  check.reason = OlderReason(check);
  return check;
}

}  // namespace

LotteryFileCheck CheckLotteryFile(std::string_view bytes) { return CheckBytes(bytes); }

LotteryFileCheck CheckLotteryFileAt(const std::string& path) {
  std::string bytes;
  if (std::string fault = ReadLotteryBytes(path, bytes); !fault.empty()) return Unreadable(fault);
  return CheckBytes(bytes);
}

LotteryData RebuildLottery(const LotteryFileCheck& older) {
  LotteryData out;
  out.fileName = older.data.fileName;
  out.ticketSize = older.data.ticketSize;
  out.drawSize = older.data.drawSize;
  out.hasPowerBall = older.data.hasPowerBall;
  out.highestNumber = older.data.highestNumber;
  NumberRanking ranking;
  const BiasWeights weights = BuildBiasWeights();
  // Save Entry posts after the scan, whose last row ranks without the bias.
  for (int k = older.drawings; k >= 1; --k) {
    out.drawDates[0] = older.data.drawDates[k];
    out.drawings[0] = older.data.drawings[k];
    PostDrawingInMemory(out, ranking, 0, weights);
  }
  // Slot 0 still holds the last drawing posted; it is blanked so the rebuilt lottery has no entry
  // waiting there.
  out.drawDates[0] = std::string(8, ' ');
  out.drawings[0] = {};
  DerivePositionOrder(out);
  return out;
}

// Only the last extension is replaced; a name without a dot just gets ".OLD" added.
std::string OldCopyName(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".OLD";
}

ConversionResult ConvertLotteryFile(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + fileName;
  const std::string oldName = OldCopyName(fileName);
  std::string bytes;
  LotteryFileCheck check;
  // The bytes are kept here, rather than calling CheckLotteryFileAt, because the copy must be the
  // original byte for byte.
  if (std::string fault = ReadLotteryBytes(path, bytes); !fault.empty()) check = Unreadable(fault);
  else check = CheckBytes(bytes);

  if (check.kind == LotteryFileKind::Current)
    return {false, fileName + " is already in today's layout; nothing was changed."};
  if (check.kind == LotteryFileKind::Unreadable)
    return {false, fileName + " cannot be converted: " + check.reason + ". Nothing was changed."};

  check.data.fileName = PadName(fileName);
  const LotteryData rebuilt = RebuildLottery(check);
  const std::string content = FormatLotteryFile(rebuilt);

  // The original goes to NAME.OLD first; an .OLD that holds anything else is
  // never written over. One left by an interrupted conversion of this very
  // file holds the same bytes and serves as it is.
  const std::string oldPath = folder + oldName;
  if (int error = dos::CreateFileAtomically(oldPath, bytes); error == EEXIST) {
    std::string existing;
    // An .OLD that cannot be read counts as holding something else, and the conversion stops.
    if (!ReadLotteryBytes(oldPath, existing).empty() || existing != bytes)
      return {false, oldName + " already exists; move it away to convert " + fileName + ". Nothing was changed."};
  } else if (error != 0) {
    return {false, oldName + " could not be written (" + dos::FileErrorText(error) + "); nothing was changed."};
  }
  // If this write fails, the .OLD copy stays behind with the same bytes as the file, so a second
  // try gets through the EEXIST branch above.
  if (int error = dos::WriteFileAtomically(path, content); error != 0)
    return {false, fileName + " could not be written (" + dos::FileErrorText(error) + "); it is unchanged."};

  std::string what = check.countsHeld == 0 ? "it had none" : "it had " + dos::CountText(check.countsHeld, "count", "counts");
  return {true, fileName + " converted: " + dos::CountText(check.drawings, "drawing", "drawings") +
                    " kept, the position hit counts rebuilt from them (" + what + "); the original is kept as " +
                    oldName + "."};
}

}  // namespace lottery
