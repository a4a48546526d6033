#include <gtest/gtest.h>

#include "lottery/common/clip_libraries.h"
#include "lottery/screens/notice_box.h"
#include "tests/lottery/numbix_fixture.h"

namespace {

namespace keys = kit::keys;
using testsupport::NumbixFixture;

// The box is 3..77 x 19..23: its message row is screen line 20, and window
// column c is screen column 4 + c.
TEST(NoticeBox, EachMessageStandsAtItsColumn) {
  struct Case {
    int code;
    int column;
    const char* message;
  } cases[] = {
      {1, 22, "No room for more data files"},
      {2, 22, "Error in loading data files"},
      {3, 24, "No file has been loaded "},
      {4, 26, "File does not exist "},
      {5, 24, "Duplicate number entry"},
      {6, 22, "Posting ticket entry to datafile"},
      {7, 9, "It appears that you have an older data file - Convert it."},
      {8, 5, "Whoops!  You've enter a number higher than the highest number."},
  };
  for (const Case& c : cases) {
    NumbixFixture f;
    f.face.kit.ClearScreen(0x17);
    const std::string before = f.Dump();
    int code = c.code;
    f.input().Key(keys::Enter);
    lottery::ShowNotice(f.app.services, false, false, code, 5);
    EXPECT_EQ(f.Dump(), before) << "the screen under the box comes back";
    EXPECT_EQ(f.face.display.beeps, 1);
    // Look at the box as it stood: show it again and stop at its poll.
    code = c.code;
    EXPECT_THROW(lottery::ShowNotice(f.app.services, false, false, code, 5), kit::ScriptExhausted);
    std::string message = c.message;
    EXPECT_EQ(f.TextAt(4 + c.column, 20, static_cast<int>(message.size())), message) << c.code;
    EXPECT_EQ(f.AttrAt(4 + c.column, 20), 0x9E);
    EXPECT_NE(f.TextAt(3, 19, 75).find("NOTIFICATION BOX - PRESS ENTER KEY"), std::string::npos);
  }
}

TEST(NoticeBox, CodesFiveAndSixAreResetAndEscDoesNotClose) {
  struct Case {
    int code;
    int after;
  } cases[] = {{5, 0}, {6, 0}, {2, 2}, {7, 7}};
  for (const Case& c : cases) {
    NumbixFixture f;
    int code = c.code;
    f.input().Keys({keys::Esc, 'x', keys::Enter});
    lottery::ShowNotice(f.app.services, false, false, code, 3);
    EXPECT_EQ(code, c.after);
    EXPECT_EQ(f.input().Remaining(), 0u) << "Esc and other keys do not close the box";
  }
}

TEST(NoticeBox, AClickOnTheMessageConfirmsAClickBesideItDoesNot) {
  NumbixFixture f;
  f.face.kit.MouseReset();
  int code = 2;
  f.input().Click(30, 22).Click(30, 20);  // below the message, then on it
  lottery::ShowNotice(f.app.services, false, true, code, 5);
  EXPECT_EQ(f.input().Remaining(), 1u) << "only the release of the second click is left";
}

TEST(NoticeBox, WithSoundOnTheErrorClipPlaysInsteadOfTheBeep) {
  NumbixFixture f;
  for (const auto& [name, bytes] : lottery::ClipLibraries()) f.dir.Write(name, bytes);
  int code = 2;
  f.input().Key(keys::Enter);
  lottery::ShowNotice(f.app.services, true, false, code, 5);
  ASSERT_EQ(f.audio.played.size(), 1u);
  EXPECT_GT(f.audio.played[0].size(), 100u);
  EXPECT_EQ(f.face.display.beeps, 0);
}

TEST(NoticeBox, WithSoundOnButNothingToHearTheBellRings) {
  struct Case {
    const char* what;
    bool device;
    bool library;
  } cases[] = {{"no audio output", false, true}, {"no clip library", true, false}};
  for (const Case& c : cases) {
    NumbixFixture f;
    if (c.library)
      for (const auto& [name, bytes] : lottery::ClipLibraries()) f.dir.Write(name, bytes);
    f.audio.device = c.device;
    int code = 2;
    f.input().Key(keys::Enter);
    lottery::ShowNotice(f.app.services, true, false, code, 5);
    EXPECT_EQ(f.face.display.beeps, 1) << c.what;
  }
}

}  // namespace
