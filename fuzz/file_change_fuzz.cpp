// The change journal .file-change.jnl of a multi-file save as a damaged
// disk or a hostile program might leave it, over a folder holding old
// files, new temporaries and a file no journal should touch: a journal
// built from the input (steps from a small menu, the content it claims
// true or not, some steps already renamed as after a kill), the input
// sealed with a valid check sum, or the raw input. The recovery never
// crashes and either finishes the change (every file the journal names
// holds the content it claims, the journal gone) or sets the journal aside
// with every file as it was.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "kits/dos/checksum.h"
#include "kits/dos/file_change.h"
#include "kits/dos/file_io.h"
#include "kits/dos/le_bytes.h"

namespace {

const fuzz::ScratchFile journal{dos::FileChangeJournalName};

const std::map<std::string, std::string> kStart = {
    {"A.LOT", "old lot"},           {"A.HIS", "old his"}, {"A.LOT.tmp-aaaaaa", "new lot"},
    {"A.HIS.tmp-bbbbbb", "new his"}, {"B.LOT", "keep"},   {"B.LOT.tmp-cccccc", "half"}};

// Every file of the folder but the journal and its set-aside copy.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  DIR* dir = ::opendir(journal.Folder().c_str());
  if (!dir) std::abort();
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name.rfind(dos::FileChangeJournalName, 0) == 0) continue;
    std::string bytes;
    if (!dos::ReadWholeFile(journal.Folder() + name, bytes)) std::abort();
    files[name] = bytes;
  }
  ::closedir(dir);
  return files;
}

void LayOut() {
  for (const auto& [name, bytes] : Files())
    if (std::remove((journal.Folder() + name).c_str()) != 0) std::abort();
  std::remove((journal.Folder() + dos::FileChangeJournalName + ".bad").c_str());
  for (const auto& [name, bytes] : kStart)
    if (dos::WriteFileAtomically(journal.Folder() + name, bytes) != 0) std::abort();
}

std::string Built(fuzz::InputCursor& in) {
  static const char* kTargets[] = {"A.LOT", "A.HIS", "B.LOT", "../A.LOT", "sub/A.LOT", ""};
  static const char* kTemporaries[] = {"A.LOT.tmp-aaaaaa", "A.HIS.tmp-bbbbbb", "B.LOT.tmp-cccccc", "A.LOT",
                                       "A.LOT.tmp-zzzzzz"};
  std::vector<dos::FileChangeStep> steps;
  for (int n = in.Byte() % 4; n > 0; --n) {
    const std::uint8_t pick = in.Byte();
    std::string target = kTargets[pick % 6];
    if (pick & 0x80) target = journal.Folder() + target;  // an absolute path into the same folder
    const std::string temporary = kTemporaries[(pick >> 3) % 5];
    const auto claimed = kStart.find(temporary);
    // The content it claims: the temporary's own, or bytes of the input.
    const std::string content = (in.Byte() & 1) && claimed != kStart.end() ? claimed->second : std::string(in.Take(8));
    steps.push_back(dos::StepFor(target, temporary, content));
    // Renamed before the kill, as the change itself would have.
    if ((in.Byte() & 3) == 0 && claimed != kStart.end())
      std::rename((journal.Folder() + temporary).c_str(), (journal.Folder() + kTargets[pick % 3]).c_str());
  }
  return dos::EncodeFileChangeJournal(steps);
}

std::string Sealed(std::string_view rest) {
  dos::ByteWriter out;
  out.Bytes("FILECHG2");
  out.Bytes(rest);
  const std::string body = out.Take();
  dos::ByteWriter seal;
  seal.U64(dos::Fnv1a64(body));
  seal.Bytes("FILECEND");
  return body + seal.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LayOut();
  fuzz::InputCursor in(data, size);
  const std::uint8_t mode = in.Byte() % 3;
  const std::string bytes = mode == 0 ? Built(in) : mode == 1 ? Sealed(in.Rest()) : std::string(in.Rest());
  journal.Write(bytes);
  const std::map<std::string, std::string> before = Files();

  std::string report;
  if (dos::RecoverFileChange(journal.Folder(), report) != 0) return 0;  // refused to act: nothing to judge
  const std::map<std::string, std::string> after = Files();
  struct stat st {};
  const bool journalLeft = ::stat(journal.Path().c_str(), &st) == 0;
  const bool setAside = ::stat((journal.Path() + ".bad").c_str(), &st) == 0;
  if (journalLeft || setAside != (report.find("set aside") != std::string::npos)) std::abort();
  if (setAside) {
    if (after != before) std::abort();  // set aside: nothing touched
    return 0;
  }
  // Finished: every file named holds what the journal says, no temporary of
  // it is left, and nothing else changed.
  std::vector<dos::FileChangeStep> steps;
  if (!dos::DecodeFileChangeJournal(bytes, steps)) std::abort();
  std::map<std::string, std::string> expected = before;
  for (const dos::FileChangeStep& step : steps) {
    const std::string target = dos::BaseNameOf(step.target);
    const auto found = after.find(target);
    if (found == after.end() || found->second.size() != step.size || dos::Fnv1a64(found->second) != step.hash ||
        after.count(step.temporary) != 0)
      std::abort();
    expected.erase(step.temporary);
    expected[target] = found->second;
  }
  if (after != expected) std::abort();
  return 0;
}
