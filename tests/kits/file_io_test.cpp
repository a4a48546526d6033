#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "kits/dos/file_change.h"
#include "kits/dos/file_io.h"
#include "kits/dos/file_text_source.h"
#include "kits/dos/le_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A pipe, a device and a folder where a data file belongs are refused at
// once (a pipe without a writer would otherwise hang the program); a
// symlink to a regular file is a regular file.
TEST(FileLayer, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkfifo("RANDOMNO.DAT", 0644), 0);
  fs::create_directory("folder.lot");
  dir.Write("real.dat", "abc");
  fs::create_symlink("real.dat", "link.dat");
  fs::create_symlink("/dev/null", "device.dat");
  struct Case {
    const char* path;
    dos::OpenMode mode;
    int error;
  } cases[] = {
      {"RANDOMNO.DAT", dos::OpenMode::Read, dos::kNotRegularFile},
      {"randomno.dat", dos::OpenMode::ReadWrite, dos::kNotRegularFile},
      {"RANDOMNO.DAT", dos::OpenMode::ReadWriteCreate, dos::kNotRegularFile},
      {"device.dat", dos::OpenMode::Read, dos::kNotRegularFile},
      {"folder.lot", dos::OpenMode::Read, EISDIR},
      {"missing.dat", dos::OpenMode::Read, ENOENT},
      {"link.dat", dos::OpenMode::ReadWrite, 0},
      {"REAL.DAT", dos::OpenMode::Read, 0},
  };
  for (const Case& c : cases) {
    dos::File file;
    EXPECT_EQ(dos::OpenFile(c.path, c.mode, file), c.error) << c.path;
    EXPECT_EQ(file.IsOpen(), c.error == 0) << c.path;
  }
  std::string content;
  int error = 0;
  EXPECT_FALSE(dos::ReadWholeFile("RANDOMNO.DAT", content, error));
  EXPECT_EQ(error, dos::kNotRegularFile);
  EXPECT_NE(dos::FileErrorText(error).find("not a regular file"), std::string::npos);
  EXPECT_NE(dos::WriteFileAtomically("RANDOMNO.DAT", "x"), 0) << "a pipe is not replaced by a file either";
  EXPECT_TRUE(fs::is_fifo("RANDOMNO.DAT"));
}

// The start of a file matched exactly as spelt: at most the bytes asked
// for, no other mix of case, and no pipe or folder opened.
TEST(FileLayer, TheStartOfAFileIsReadAsSpeltAndOnlyFromARegularFile) {
  testsupport::TempDir dir;
  dir.Write("entry", "0123456789");
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  fs::create_directory("folder");
  struct Case {
    const char* path;
    std::size_t maxBytes;
    int error;
    const char* content;
  };
  const Case cases[] = {
      {"entry", 4, 0, "0123"},      {"entry", 100, 0, "0123456789"},
      {"entry", 0, 0, ""},          {"ENTRY", 100, ENOENT, ""},
      {"pipe", 100, dos::kNotRegularFile, ""}, {"folder", 100, EISDIR, ""},
      {"missing/entry", 100, ENOENT, ""},
  };
  for (const Case& c : cases) {
    std::string content = "left over";
    EXPECT_EQ(dos::ReadFileStart(c.path, c.maxBytes, content), c.error) << c.path;
    EXPECT_EQ(content, c.content) << c.path;
  }
}

TEST(FileLayer, ReadsAndWritesAtOffsetsAreWhole) {
  testsupport::TempDir dir;
  dos::File file;
  ASSERT_EQ(dos::OpenFile("records.dat", dos::OpenMode::ReadWriteCreate, file), 0);
  const std::string big(200000, 'x');
  ASSERT_EQ(file.WriteAt(big.data(), big.size(), 10), 0);
  std::int64_t size = 0;
  ASSERT_EQ(file.Size(size), 0);
  EXPECT_EQ(size, 200010);
  std::string back(300000, '\0');
  std::size_t got = 0;
  ASSERT_EQ(file.ReadAt(back.data(), back.size(), 5, got), 0);
  EXPECT_EQ(got, 200005u) << "short only at the end";
  ASSERT_EQ(file.Truncate(3), 0);
  ASSERT_EQ(file.Size(size), 0);
  EXPECT_EQ(size, 3);
  dos::File moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
}

// A file read as a reader's text, a chunk at a time: every pass gives its
// records; a pipe, a folder or a file over the limit is refused at the
// open, and a file that changes between two passes is a fault of the
// second, which the records read then cannot be trusted over.
TEST(FileLayer, AFileReadInChunksPassAfterPassAndItsFaults) {
  testsupport::TempDir dir;
  dir.Write("rows.csv", "\xEF\xBB\xBFn,v\r\n1,\"a\r\nb\"\r\n2,c\r\n");
  dos::FileTextSource source;
  ASSERT_EQ(source.Open("ROWS.CSV", 100), 0);
  for (int pass = 0; pass < 2; ++pass) {
    text::CsvReader reader(source, 0, 3);
    std::vector<std::string> read;
    while (reader.Next()) read.push_back(std::to_string(reader.Line()) + ":" + std::string(reader.Field(1)));
    EXPECT_EQ(read, (std::vector<std::string>{"1:v", "2:a\r\nb", "4:c"})) << "pass " << pass;
    EXPECT_EQ(source.Error(), 0);
  }
  ASSERT_EQ(::mkfifo("pipe.csv", 0644), 0);
  fs::create_directory("folder.csv");
  for (const auto& [path, error] : {std::pair<const char*, int>{"pipe.csv", dos::kNotRegularFile}, {"folder.csv", EISDIR},
                                    {"missing.csv", ENOENT}}) {
    dos::FileTextSource refused;
    EXPECT_EQ(refused.Open(path, 100), error) << path;
  }
  dos::FileTextSource large;
  EXPECT_EQ(large.Open("rows.csv", 10), EFBIG);

  // Another size after the first pass.
  dos::FileTextSource changing;
  ASSERT_EQ(changing.Open("rows.csv", 100), 0);
  { text::CsvReader first(changing); while (first.Next()) {} }
  EXPECT_EQ(changing.Error(), 0);
  dir.Write("rows.csv", "n,v\r\n1,x\r\n");
  { text::CsvReader second(changing); while (second.Next()) {} }
  EXPECT_EQ(changing.Error(), dos::kChangedWhileRead);
  EXPECT_EQ(dos::FileErrorText(changing.Error()), "it changed while it was read");
}

// Records spaced out in a file, read in one go: each lands in its place, the
// bytes between them nowhere, a file that ends early gives only the records
// it holds whole, and more records than one call takes are read all the same.
TEST(FileLayer, RecordsAStrideApartAreReadInOneGo) {
  testsupport::TempDir dir;
  std::string content;
  for (int record = 0; record < 1200; ++record) content += "R" + std::to_string(record % 10) + "------";  // 8 bytes
  dir.Write("spaced.dat", content);
  dos::File file;
  ASSERT_EQ(dos::OpenFile("spaced.dat", dos::OpenMode::Read, file), 0);
  struct Case {
    std::int64_t offset, stride;
    std::size_t count, got;
    const char* first;
    const char* last;
  } cases[] = {
      {0, 8, 3, 3, "R0", "R2"},            // side by side
      {0, 24, 4, 4, "R0", "R9"},           // every third record
      {8, 9600, 2, 1, "R1", "R1"},         // the second lies past the end
      {0, 8, 1200, 1200, "R0", "R9"},      // more than one call's pieces
      {9592, 8, 3, 1, "R9", "R9"},         // the last record, then the end
      {0, 8, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    std::string records(c.count * 2, '?');
    std::size_t got = 99;
    ASSERT_EQ(file.ReadEvery(records.data(), 2, c.offset, c.stride, c.count, got), 0) << c.offset << "/" << c.stride;
    EXPECT_EQ(got, c.got) << c.offset << "/" << c.stride;
    if (got == 0) continue;
    EXPECT_EQ(records.substr(0, 2), c.first);
    EXPECT_EQ(records.substr((got - 1) * 2, 2), c.last);
    EXPECT_EQ(records.find('-'), std::string::npos) << "nothing between the records is kept";
  }
  std::size_t got = 0;
  char two[2];
  EXPECT_EQ(file.ReadEvery(two, 2, 0, 1, 1, got), EINVAL);
}

// A replace keeps the mode of the file replaced, so a private file stays
// private; a new file gets the usual mode.
TEST(FileLayer, AtomicReplaceKeepsTheModeOfTheFileReplaced) {
  testsupport::TempDir dir;
  dir.Write("folio.dat", "0\r\n");
  ASSERT_EQ(::chmod("folio.dat", 0600), 0);
  ASSERT_EQ(dos::WriteFileAtomically("folio.dat", "1\r\n"), 0);
  EXPECT_EQ(ModeOf("folio.dat"), 0600u);
  EXPECT_EQ(dir.Read("folio.dat"), "1\r\n");
  const mode_t mask = ::umask(022);
  ASSERT_EQ(dos::WriteFileAtomically("new.dat", "n"), 0);
  ::umask(mask);
  EXPECT_EQ(ModeOf("new.dat"), 0644u);
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"folio.dat", "new.dat"})) << "no temporaries left";
}

// A file its owner made read-only is not replaced, by a whole-file write
// or by a change of several files, just as a write in place would be
// refused: the folder being writable is no licence. (Run as a user without
// the right: the superuser may write anything.)
TEST(FileLayer, AFileThatMayNotBeWrittenIsNotReplaced) {
  testsupport::TempDir dir;
  dir.Write("A.LOT", "old");
  dir.Write("A.HIS", "old");
  ASSERT_EQ(::chmod("A.LOT", 0444), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    for (const char* name : {".", "A.LOT", "A.HIS"}) ASSERT_EQ(::chown(name, 65534, 65534), 0);
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    dos::FileChange change(".");
    change.Replace("A.HIS", "new");
    change.Replace("A.LOT", "new");
    const bool refused = dos::WriteFileAtomically("A.LOT", "new") == EACCES && change.Commit() == EACCES &&
                         dos::WriteFileAtomically("A.HIS", "new") == 0;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir.Read("A.LOT"), "old");
  EXPECT_EQ(ModeOf("A.LOT"), 0444u);
  EXPECT_EQ(dir.Read("A.HIS"), "new") << "a file that may be written is written";
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"A.HIS", "A.LOT"})) << "no temporaries left";
}

// Writing through a symlink replaces its target, atomically beside the
// target: the link stays a link.
TEST(FileLayer, AtomicReplaceWritesThroughSymlinksToTheirTarget) {
  testsupport::TempDir dir;
  fs::create_directory("elsewhere");
  dir.Write("elsewhere/PICK6.LOT", "old");
  ASSERT_EQ(::chmod("elsewhere/PICK6.LOT", 0640), 0);
  fs::create_symlink("elsewhere/PICK6.LOT", "PICK6.LOT");
  fs::create_symlink("PICK6.LOT", "CHAIN.LOT");
  ASSERT_EQ(dos::WriteFileAtomically("chain.lot", "new"), 0);
  EXPECT_TRUE(fs::is_symlink("PICK6.LOT"));
  EXPECT_TRUE(fs::is_symlink("CHAIN.LOT"));
  EXPECT_EQ(dir.Read("elsewhere/PICK6.LOT"), "new");
  EXPECT_EQ(ModeOf("elsewhere/PICK6.LOT"), 0640u);
  EXPECT_EQ(testsupport::FileNames("elsewhere"), (std::vector<std::string>{"PICK6.LOT"}));
  fs::create_symlink("loop.a", "loop.b");
  fs::create_symlink("loop.b", "loop.a");
  EXPECT_EQ(dos::WriteFileAtomically("loop.a", "x"), ELOOP);
  fs::create_symlink("elsewhere/NEW.LOT", "DANGLING.LOT");
  ASSERT_EQ(dos::WriteFileAtomically("DANGLING.LOT", "made"), 0);
  EXPECT_EQ(dir.Read("elsewhere/NEW.LOT"), "made");
}

// Creation never replaces a file (under any case) and, failing, leaves
// nothing under the name, so an interrupted creation cannot block it.
TEST(FileLayer, CreationIsAtomicAndNeverReplaces) {
  testsupport::TempDir dir;
  dir.Write("pick6.lot", "mine");
  EXPECT_EQ(dos::CreateFileAtomically("PICK6.LOT", "other"), EEXIST);
  EXPECT_EQ(dir.Read("pick6.lot"), "mine");
  ASSERT_EQ(dos::CreateFileAtomically("LOTTO.LOT", "whole"), 0);
  EXPECT_EQ(dir.Read("LOTTO.LOT"), "whole");
  EXPECT_NE(dos::CreateFileAtomically("nofolder/X.LOT", "x"), 0);
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"LOTTO.LOT", "pick6.lot"}));
}

TEST(FileLayer, StaleTemporariesOfOurOwnNamingAreRemovedAndNothingElse) {
  testsupport::TempDir dir;
  for (const char* name : {"A.LOT.tmp-ab12CD", "stock.idx.tmp-000000", "A.LOT", "notes.tmp-ab12", "x.tmp-ab12C!",
                           ".tmp-abcdef", "A.LOT.tmp-ab12CDE"})
    dir.Write(name, "x");
  fs::create_directory("dir.tmp-abcdef");
  EXPECT_EQ(dos::RemoveStaleTemporaries("."), 2);
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{".tmp-abcdef", "A.LOT", "A.LOT.tmp-ab12CDE",
                                                          "dir.tmp-abcdef", "notes.tmp-ab12", "x.tmp-ab12C!"}));
  EXPECT_TRUE(dos::IsTemporaryName(dos::TemporaryNamePattern("PICK6.LOT").replace(14, 6, "q1W2e3")));
  // In a folder others may be writing, only the old ones go.
  dir.Write("job.txt.tmp-new123", "x");
  dir.Write("job.txt.tmp-old123", "x");
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::minutes(61);
  fs::last_write_time("job.txt.tmp-old123", anHourAgo);
  EXPECT_EQ(dos::RemoveStaleTemporaries(".", 3600), 1);
  EXPECT_TRUE(dir.Exists("job.txt.tmp-new123"));
}

TEST(FileLayer, LittleEndianRecordsRoundTripAndShortInputIsCaught) {
  dos::ByteWriter out;
  out.I16(-2);
  out.U32(0x01020304u);
  out.F32(27.125f);
  out.U64(0x1122334455667788ULL);
  out.Text("ACME", 6);
  const std::string bytes = out.Take();
  ASSERT_EQ(bytes.size(), 2u + 4 + 4 + 8 + 6);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFE\xFF\x04\x03\x02\x01", 6));
  dos::ByteReader in(bytes);
  EXPECT_EQ(in.I16(), -2);
  EXPECT_EQ(in.U32(), 0x01020304u);
  EXPECT_EQ(in.F32(), 27.125f);
  EXPECT_EQ(in.U64(), 0x1122334455667788ULL);
  EXPECT_EQ(in.Bytes(6), "ACME  ");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.U16(), 0);
  EXPECT_FALSE(in.Ok()) << "reading past the end stays failed";
  dos::ByteReader huge(bytes);
  EXPECT_TRUE(huge.Bytes(~0ULL).empty());
  EXPECT_FALSE(huge.Ok());
  std::uint8_t record[4];
  dos::StoreFloat(record, -1.5f);
  EXPECT_EQ(dos::LoadFloat(record), -1.5f);
  dos::StoreI16(record, -300);
  EXPECT_EQ(dos::LoadI16(record), -300);
}

}  // namespace
