#include "kits/terminal/terminfo_access.h"

#include <sys/stat.h>
#include <term.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "kits/dos/file_io.h"

namespace terminfo {
namespace {

// The sections of an entry as the library bounds them.
constexpr int kLegacyMagic = 0432;       // 16-bit numbers
constexpr int kWideNumberMagic = 01036;  // 32-bit numbers
constexpr std::size_t kLegacyEntryBytes = 4096;
constexpr int kStandardFlags = 44, kStandardNumbers = 39, kStandardStrings = 414;
constexpr std::size_t kMaxNameBytes = 512;

// The capabilities this kit reads, by their index in the standard order.
// Another one is added here, and to the test that compares what this kit
// reads of every installed entry with what the library reads.
enum class Kind { Flag, Number, String };
struct Capability {
  const char* name;
  Kind kind;
  int index;
};
constexpr Capability kCapabilities[] = {
    {"am", Kind::Flag, 1},        {"xenl", Kind::Flag, 4},      {"gn", Kind::Flag, 6},
    {"hc", Kind::Flag, 7},        {"bce", Kind::Flag, 28},      {"colors", Kind::Number, 13},
    {"bel", Kind::String, 1},     {"clear", Kind::String, 5},   {"el", Kind::String, 6},
    {"cup", Kind::String, 10},    {"civis", Kind::String, 13},
    {"cnorm", Kind::String, 16},  {"bold", Kind::String, 27},   {"smcup", Kind::String, 28},
    {"rev", Kind::String, 34},    {"smul", Kind::String, 36},   {"sgr0", Kind::String, 39},
    {"rmcup", Kind::String, 40},  {"setaf", Kind::String, 359}, {"setab", Kind::String, 360},
};

int IndexOf(const char* name, Kind kind) {
  for (const Capability& capability : kCapabilities) {
    if (capability.kind == kind && std::strcmp(capability.name, name) == 0) return capability.index;
  }
  return -1;
}

int Short(const std::string& bytes, std::size_t at) {
  const auto low = static_cast<unsigned char>(bytes[at]);
  const auto high = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

int Long(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(value);
}

// A name the library refuses before looking for it (a control character
// as well: no entry's name has one, and none is looked for).
bool Refused(const char* name) {
  if (*name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return true;
  if (std::strlen(name) > kMaxNameBytes) return true;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '/' || c == ':' || c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

Entry& Current() {
  static Entry entry;
  return entry;
}

bool Found(const std::string& folder, const char* name, Entry& entry) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  std::string content;
  // The first letter's folder, as the library here reads it; then the
  // first letter's hex digits, the layout of a database made for a file
  // system that ignores case, which the library here does not read (so an
  // entry only there is the one case found where it was not).
  for (const std::string& leaf : {std::string(1, name[0]), std::string{kHex[first >> 4], kHex[first & 15]}}) {
    if (dos::ReadFileStart(folder + "/" + leaf + "/" + name, kMaxEntryBytes, content) == 0 &&
        entry.Parse(std::move(content)))
      return true;
  }
  return false;
}

}  // namespace

bool Entry::Parse(std::string bytes) {
  *this = Entry{};
  bytes_ = std::move(bytes);
  if (bytes_.size() > kMaxEntryBytes) bytes_.resize(kMaxEntryBytes);
  const std::size_t size = bytes_.size();
  if (size < 12) return false;
  const int magic = Short(bytes_, 0);
  if (magic != kLegacyMagic && magic != kWideNumberMagic) return false;
  const std::size_t limit = magic == kLegacyMagic ? kLegacyEntryBytes : kMaxEntryBytes;
  numberSize_ = magic == kLegacyMagic ? 2 : 4;
  const int nameSize = Short(bytes_, 2), flagCount = Short(bytes_, 4), numberCount = Short(bytes_, 6),
            stringCount = Short(bytes_, 8), tableSize = Short(bytes_, 10);
  if (nameSize < 0 || flagCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0 ||
      flagCount > kStandardFlags || numberCount > kStandardNumbers || stringCount > kStandardStrings ||
      static_cast<std::size_t>(stringCount) * 2 >= limit)
    return false;
  // Each section must be there whole; the names may be cut short.
  std::size_t at = 12 + static_cast<std::size_t>(nameSize);
  flags_ = at;
  flagCount_ = static_cast<std::size_t>(flagCount);
  if (flagCount_ > 0 && (at >= size || size - at < flagCount_)) return false;
  at += flagCount_;
  if ((nameSize + flagCount) % 2 != 0) ++at;
  numbers_ = at;
  numberCount_ = static_cast<std::size_t>(numberCount);
  if (numberCount_ > 0 && (at >= size || size - at < numberCount_ * numberSize_)) return false;
  at += numberCount_ * numberSize_;
  offsets_ = at;
  stringCount_ = static_cast<std::size_t>(stringCount);
  table_ = at + stringCount_ * 2;
  tableSize_ = static_cast<std::size_t>(tableSize);
  if (stringCount_ > 0 && (at >= size || size - at < stringCount_ * 2 + tableSize_)) return false;
  // The table is read only with strings to point into it, but an odd size
  // is skipped to the even byte either way.
  at = table_ + (stringCount_ > 0 ? tableSize_ : 0) + tableSize_ % 2;
  if (stringCount_ == 0) tableSize_ = 0;
  // The extended names' section, when there is one, must be sound too for
  // the library to take the entry: the sizes in its header, and every part
  // of it there whole.
  if (at < size && size - at >= 10) {
    const int extFlags = Short(bytes_, at), extNumbers = Short(bytes_, at + 2), extStrings = Short(bytes_, at + 4),
              extUsage = Short(bytes_, at + 6), extLimit = Short(bytes_, at + 8);
    if (extFlags < 0 || extNumbers < 0 || extStrings < 0 || extUsage < 0 || extLimit < 0) return false;
    const auto need = static_cast<std::size_t>(extFlags + extNumbers + extStrings);
    if (need >= limit / 2 || static_cast<std::size_t>(extUsage) >= limit ||
        static_cast<std::size_t>(extLimit) >= limit)
      return false;
    at += 10;
    const auto whole = [&](std::size_t length) {
      if (length == 0) return true;
      if (at >= size || size - at < length) return false;
      at += length;
      return true;
    };
    if (!whole(static_cast<std::size_t>(extFlags))) return false;
    if (extFlags % 2 != 0) ++at;
    if (!whole(static_cast<std::size_t>(extNumbers) * numberSize_)) return false;
    if (!whole((static_cast<std::size_t>(extStrings) + need) * 2)) return false;
    if (!whole(static_cast<std::size_t>(extLimit))) return false;
  }
  loaded_ = true;
  return true;
}

bool Entry::StringAt(std::size_t index, std::string_view& value) const {
  if (!loaded_ || index >= stringCount_) return false;
  const int offset = Short(bytes_, offsets_ + index * 2);
  // -1 absent, -2 cancelled; past the table also counts as absent.
  if (offset < 0 || static_cast<std::size_t>(offset) >= tableSize_) return false;
  const char* start = bytes_.data() + table_ + static_cast<std::size_t>(offset);
  const void* end = std::memchr(start, '\0', tableSize_ - static_cast<std::size_t>(offset));
  if (end == nullptr) return false;  // no end within the table
  value = std::string_view(start, static_cast<std::size_t>(static_cast<const char*>(end) - start));
  return true;
}

int Entry::FlagAt(std::size_t index) const {
  if (!loaded_ || index >= flagCount_) return 0;
  return static_cast<signed char>(bytes_[flags_ + index]);
}

int Entry::NumberAt(std::size_t index) const {
  if (!loaded_ || index >= numberCount_) return -1;
  return numberSize_ == 2 ? Short(bytes_, numbers_ + index * 2) : Long(bytes_, numbers_ + index * 4);
}

int Load(const char* name, int /*fd*/) {
  Entry& entry = Current();
  entry = Entry{};
  if (Refused(name)) return 0;
  std::string folders[16];
  std::size_t count = 0;
  const auto add = [&](std::string folder) {
    for (std::size_t i = 0; i < count; ++i) {
      if (folders[i] == folder) return;
    }
    if (count < std::size(folders)) folders[count++] = std::move(folder);
  };
  // secure_getenv: a set-user-id program ignores the environment, as the
  // library does.
  if (const char* terminfo = secure_getenv("TERMINFO"); terminfo && *terminfo) add(terminfo);
  if (const char* home = secure_getenv("HOME"); home && *home) add(std::string(home) + "/.terminfo");
  if (const char* dirs = secure_getenv("TERMINFO_DIRS"); dirs && *dirs) {
    for (std::string_view rest = dirs;;) {
      const std::size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      add(folder.empty() ? std::string("/usr/share/terminfo") : std::string(folder));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) add(folder);
  bool found = false;
  for (std::size_t i = 0; i < count && !found; ++i) found = Found(folders[i], name, entry);
  if (!found) {
    entry = Entry{};
    // Any of the folders there means a database, which does not know the
    // name; none of them, no database.
    for (std::size_t i = 0; i < count; ++i) {
      struct stat st {};
      if (::stat(folders[i].c_str(), &st) == 0) return 0;
    }
    return -1;
  }
  // The library takes no generic or hardcopy terminal.
  if (Flag("gn") || Flag("hc")) {
    entry = Entry{};
    return 0;
  }
  return 1;
}

std::string String(const char* capability) {
  const int index = IndexOf(capability, Kind::String);
  std::string_view value;
  if (index < 0 || !Current().StringAt(static_cast<std::size_t>(index), value)) return {};
  // Padding marks are rare: the string as it is unless one is there.
  std::string out;
  out.reserve(value.size());
  for (;;) {
    const std::size_t mark = value.find("$<");
    const std::size_t end = mark == std::string_view::npos ? mark : value.find('>', mark);
    if (end == std::string_view::npos) {
      out.append(value);
      return out;
    }
    out.append(value.substr(0, mark));
    value.remove_prefix(end + 1);
  }
}

bool Flag(const char* capability) {
  const int index = IndexOf(capability, Kind::Flag);
  return index >= 0 && Current().FlagAt(static_cast<std::size_t>(index)) > 0;
}

int Number(const char* capability) {
  const int index = IndexOf(capability, Kind::Number);
  if (index < 0) return -1;
  const int value = Current().NumberAt(static_cast<std::size_t>(index));
  return value >= 0 ? value : -1;
}

std::string Format(const std::string& capability, int first, int second) {
  const char* text = tiparm(capability.c_str(), first, second);
  return text ? text : "";
}

}  // namespace terminfo
