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
    lottery::NoticeCode code;
    int column;
    const char* message;
  } cases[] = {
      {lottery::NoticeCode::NoRoom, 22, "No room for more data files"},
      {lottery::NoticeCode::LoadError, 22, "Error in loading data files"},
      {lottery::NoticeCode::NoFileLoaded, 24, "No file has been loaded "},
      {lottery::NoticeCode::FileMissing, 26, "File does not exist "},
      {lottery::NoticeCode::DuplicateNumber, 24, "Duplicate number entry"},
      {lottery::NoticeCode::Posting, 22, "Posting ticket entry to datafile"},
      {lottery::NoticeCode::OlderFile, 9, "It appears that you have an older data file - Convert it."},
      {lottery::NoticeCode::AboveHighest, 4, "Whoops! You've entered a number higher than the highest number."},
  };
  for (const Case& c : cases) {
    NumbixFixture f;
    f.face.kit.ClearScreen(0x17);
    const std::string before = f.Dump();
    lottery::NoticeCode code = c.code;
    f.input().Key(keys::Enter);
    lottery::ShowNotice(f.app.services, false, false, code, kit::WindowNumber{5});
    EXPECT_EQ(f.Dump(), before) << "the screen under the box comes back";
    EXPECT_EQ(f.face.display.beeps, 1);
    // Look at the box as it stood: show it again and stop at its poll.
    code = c.code;
    EXPECT_THROW(lottery::ShowNotice(f.app.services, false, false, code, kit::WindowNumber{5}), kit::ScriptExhausted);
    std::string message = c.message;
    EXPECT_EQ(f.TextAt(4 + c.column, 20, static_cast<int>(message.size())), message) << c.column;
    EXPECT_EQ(f.AttrAt(4 + c.column, 20), 0x9E);
    EXPECT_NE(f.TextAt(3, 19, 75).find("NOTIFICATION BOX - PRESS ENTER KEY"), std::string::npos);
  }
}

TEST(NoticeBox, CodesFiveAndSixAreResetAndEscClosesLikeEnter) {
  using lottery::NoticeCode;
  struct Case {
    NoticeCode code;
    NoticeCode after;
  } cases[] = {{NoticeCode::DuplicateNumber, NoticeCode::None},
               {NoticeCode::Posting, NoticeCode::None},
               {NoticeCode::LoadError, NoticeCode::LoadError},
               {NoticeCode::OlderFile, NoticeCode::OlderFile}};
  for (const Case& c : cases) {
    NumbixFixture f;
    NoticeCode code = c.code;
    f.input().Keys({'x', keys::Esc, keys::Enter});
    lottery::ShowNotice(f.app.services, false, false, code, kit::WindowNumber{3});
    EXPECT_EQ(code, c.after);
    EXPECT_EQ(f.input().Remaining(), 1u) << "a letter does not close the box; Esc does, and only Esc is taken";
  }
}

TEST(NoticeBox, KeysTypedBeforeItShowedAreNotItsAnswer) {
  // A number typed fast after a refused one: the Enter meant for the field
  // must not close the notice unseen, and the key that closes it is the
  // only one it takes.
  NumbixFixture f;
  lottery::NoticeCode code = lottery::NoticeCode::AboveHighest;
  f.input().TypeAhead("12\r");
  EXPECT_THROW(lottery::ShowNotice(f.app.services, false, false, code, kit::WindowNumber{3}), kit::ScriptExhausted);
  f.input().TypeAhead("7\r").Key(keys::Enter).Type("3");
  code = lottery::NoticeCode::AboveHighest;
  lottery::ShowNotice(f.app.services, false, false, code, kit::WindowNumber{3});
  EXPECT_EQ(f.input().Remaining(), 1u);
  EXPECT_EQ(f.face.kit.WaitKey(), '3');
}

TEST(NoticeBox, AClickOnTheMessageConfirmsAClickBesideItDoesNot) {
  NumbixFixture f;
  f.face.kit.MouseReset();
  lottery::NoticeCode code = lottery::NoticeCode::LoadError;
  f.input().Click(30, 22).Click(30, 20);  // below the message, then on it
  lottery::ShowNotice(f.app.services, false, true, code, kit::WindowNumber{5});
  EXPECT_EQ(f.input().Remaining(), 1u) << "only the release of the second click is left";
}

// The pointer is held to columns 27 to 53 of line 19 to 21; a click on the
// part of a message outside that still confirms, as the pointer held at the
// edge would be on the message too. A click beside it does not.
TEST(NoticeBox, AClickOnTheMessageOutsideTheMouseLimitsConfirms) {
  using lottery::NoticeCode;
  struct Case {
    NoticeCode code;
    int beside;  // next to the message
    int column;  // on the message, outside the limits
  } cases[] = {{NoticeCode::LoadError, 25, 26}, {NoticeCode::AboveHighest, 72, 70}, {NoticeCode::AboveHighest, 7, 9}};
  for (const Case& c : cases) {
    NumbixFixture f;
    f.face.kit.MouseReset();
    NoticeCode code = c.code;
    f.input().Click(c.beside, 20).Click(c.column, 20);
    lottery::ShowNotice(f.app.services, false, true, code, kit::WindowNumber{5});
    EXPECT_EQ(f.input().Remaining(), 1u) << c.column;
  }
}

TEST(NoticeBox, WithSoundOnTheErrorClipPlaysInsteadOfTheBeep) {
  NumbixFixture f;
  // The clip libraries must be in the folder before the box opens; without them it falls back to
  // the bell.
  for (const auto& [name, bytes] : lottery::ClipLibraries()) f.dir.Write(name, bytes);
  lottery::NoticeCode code = lottery::NoticeCode::LoadError;
  f.input().Key(keys::Enter);
  lottery::ShowNotice(f.app.services, true, false, code, kit::WindowNumber{5});
  ASSERT_EQ(f.audio.played.size(), 1u);
  // A lower bound only, so the clip may change in length but may not come out empty or nearly so.
  EXPECT_GT(f.audio.played[0].size(), 100u);
  EXPECT_EQ(f.face.display.beeps, 0);
}

TEST(NoticeBox, WithSoundOnButNothingToHearTheBellRings) {
  // Each case takes away one of the two things a clip needs and keeps the other, so each lack is
  // shown to bring the bell by itself.
  struct Case {
    const char* what;
    bool device;
    bool library;
  } cases[] = {{"no audio output", false, true}, {"no clip library", true, false}};
  for (const Case& c : cases) {
    NumbixFixture f;
    if (c.library)
      for (const auto& [name, bytes] : lottery::ClipLibraries()) f.dir.Write(name, bytes);
    // The fixture has an audio device unless told otherwise, so only the first case switches it
    // off.
    f.audio.device = c.device;
    lottery::NoticeCode code = lottery::NoticeCode::LoadError;
    f.input().Key(keys::Enter);
    lottery::ShowNotice(f.app.services, true, false, code, kit::WindowNumber{5});
    EXPECT_EQ(f.face.display.beeps, 1) << c.what;
  }
}

}  // namespace
