// Shows a test screen through the terminal face and reports every event it
// reads. Keys: F2 cursor on/off, F3 monochrome, F4 bright backgrounds,
// F5 25/43 lines, b beep, h hand over to a fresh copy of this program,
// d end through Die, g stand-in for the graphics screen, q (or Esc twice)
// quit.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kits/terminal/terminal_face.h"
#include "kits/usage/usage.h"
#include "kits/window_kit/keys.h"

namespace {

namespace keys = kit::keys;

// Lives in main for the whole run: the event loop changes it, and Paint builds each picture from
// it alone. Both the screen and the options go to Show, so a key takes effect at the next pass of
// the loop.
struct DemoState {
  kit::CellScreen screen{25};
  kit::DisplayOptions options;
  std::string lastEvent = "(none yet)";
  int events = 0;
};

// Gives one line of text for the event panel. The buffer starts out unset and is filled only
// inside the switch, so a new event kind needs a case of its own here.
std::string Describe(const kit::InputEvent& e) {
  char text[80];
  switch (e.kind) {
    case kit::InputEvent::Kind::Key:
      if (char letter = keys::AltLetter(e.key))
        std::snprintf(text, sizeof text, "key 0x%04X (Alt+%c)", e.key, letter);
      else
        std::snprintf(text, sizeof text, "key 0x%04X", e.key);
      break;
    case kit::InputEvent::Kind::MouseDown:
    case kit::InputEvent::Kind::MouseUp:
    case kit::InputEvent::Kind::MouseMove: {
      const char* what = e.kind == kit::InputEvent::Kind::MouseDown ? "down"
                         : e.kind == kit::InputEvent::Kind::MouseUp ? "up"
                                                                    : "move";
      std::snprintf(text, sizeof text, "mouse %s button %d at column %d line %d", what, e.button,
                    e.column, e.line);
      break;
    }
    case kit::InputEvent::Kind::WheelUp:
    case kit::InputEvent::Kind::WheelDown:
      std::snprintf(text, sizeof text, "wheel %s at column %d line %d",
                    e.kind == kit::InputEvent::Kind::WheelUp ? "up" : "down", e.column, e.line);
      break;
  }
  return text;
}

// Coordinates are inclusive. The fill wipes the old contents, the edges stop one cell short of the
// ends, and the corners go in last: for columns 43 to 78 the horizontal edge runs from 44 to 77.
void Frame(kit::CellScreen& s, int left, int top, int right, int bottom, std::uint8_t attr) {
  s.Fill(left, top, right, bottom, kit::Cell{' ', attr});
  for (int c = left + 1; c < right; ++c) {
    s.Put(c, top, 0xCD, attr);
    s.Put(c, bottom, 0xCD, attr);
  }
  for (int l = top + 1; l < bottom; ++l) {
    s.Put(left, l, 0xBA, attr);
    s.Put(right, l, 0xBA, attr);
  }
  s.Put(left, top, 0xC9, attr);
  s.Put(right, top, 0xBB, attr);
  s.Put(left, bottom, 0xC8, attr);
  s.Put(right, bottom, 0xBC, attr);
}

// Rebuilds the whole picture each time, back to front: the backdrop, then each frame, then its
// title over the top edge. A title written before its frame would be wiped by the fill.
void Paint(DemoState& state) {
  kit::CellScreen& s = state.screen;
  s.Fill(1, 1, 80, s.Lines(), kit::Cell{0xB0, 0x17});
  s.Write(1, 1, " Terminal face demo   F2 cursor  F3 mono  F4 bright bg  F5 lines  h hand-over  q quit ",
          0x30);
  Frame(s, 3, 3, 40, 21, 0x1F);
  s.Write(5, 3, " Attributes ", 0x1E);
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 16; ++fg)
      s.Put(5 + fg * 2, 4 + bg, static_cast<std::uint8_t>('A' + fg), static_cast<std::uint8_t>(bg * 16 + fg));
  Frame(s, 43, 3, 78, 12, 0x70);
  s.Write(45, 3, " Characters ", 0x74);
  // A hex escape takes in every hex digit that follows it, so text beginning with 0-9 or A-F can't
  // directly follow one inside the same literal.
  std::string chars = "\xC9\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB \x18\x19\x1A\x1B \xAB \xFB [\xFF] \x01\x02\x03";
  s.Write(45, 5, chars, 0x70);
  std::string high;
  // 32 characters from column 45 end at column 76, just inside the frame's right edge at 78.
  for (int b = 0x80; b < 0xA0; ++b) high.push_back(static_cast<char>(b));
  s.Write(45, 7, high, 0x70);
  s.Write(45, 9, "Shadow:", 0x70);
  s.Write(53, 9, " on black ", 0x08);
  s.Write(45, 10, "Underlined in mono:", 0x70);
  s.Write(65, 10, "blue", 0x01);
  Frame(s, 43, 14, 78, 21, 0x4F);
  s.Write(45, 14, " Events ", 0x4E);
  s.Write(45, 16, "Last: " + state.lastEvent, 0x4F);
  s.Write(45, 17, "Count: " + std::to_string(state.events), 0x4F);
  s.Write(45, 18, std::string("Mono ") + (state.options.monochrome ? "on " : "off") +
                      "  Bright bg " + (state.options.brightBackgrounds ? "on " : "off"),
          0x4F);
  s.Write(45, 19, "Cursor field: [          ]", 0x4F);
  // The text above starts at column 45 and its bracket is the 15th character, at column 59, so 60
  // is the first cell inside the field. Moving the text means moving this too.
  s.cursorColumn = 60;
  s.cursorLine = 19;
  if (s.Lines() > 25) s.Write(3, 40, " Line 40 of 43 ", 0x2F);
}

}  // namespace

int main(int argc, char** argv) {
  const usage::Program program{
      "termdemo", {"termdemo"},
      "Shows a test screen through the suite's terminal face and reports every event it reads.\n"
      "F2 cursor, F3 monochrome, F4 bright backgrounds, F5 25/43 lines, b beep, h hand over to a\n"
      "fresh copy, d end through Die, g the graphics stand-in, q (or Esc twice) quits.\n"};
  // A negative status means neither was asked for and the run goes on. This comes before the
  // terminal is opened, so the answer is printed on the ordinary screen.
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  if (argc > 1) return usage::WrongCommandLine(program, "takes no arguments");
  std::string error;
  auto face = term::TerminalFace::Open(error);
  if (!face) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  DemoState state;
  bool escBefore = false;
  for (;;) {
    Paint(state);
    face->Show(state.screen, state.options);
    kit::InputEvent e = face->Next();
    ++state.events;
    state.lastEvent = Describe(e);
    // Mouse and wheel events leave before escBefore is touched, so a mouse move between two Esc
    // presses doesn't break the pair; another key does.
    if (e.kind != kit::InputEvent::Kind::Key) continue;
    bool esc = e.key == keys::Esc;
    if (e.key == 'q' || (esc && escBefore)) break;
    escBefore = esc;
    switch (e.key) {
      case keys::F2: state.screen.cursorVisible = !state.screen.cursorVisible; break;
      case keys::F3: state.options.monochrome = !state.options.monochrome; break;
      case keys::F4: state.options.brightBackgrounds = !state.options.brightBackgrounds; break;
      case keys::F5: {
        // Carried across SetLines so that F5 changes the line count without undoing F2.
        bool visible = state.screen.cursorVisible;
        state.screen.SetLines(state.screen.Lines() == 25 ? 43 : 25);
        state.screen.cursorVisible = visible;
        break;
      }
      case 'b': face->Beep(); break;
      // No break follows: this relies on Die not returning, or control would run on into the
      // graphics case.
      case 'd': term::Die("termdemo: ended through Die, as asked.");
      case 'g': {
        // Stands in for the graphics screen: writes over the terminal itself.
        face->SuspendForGraphics();
        const char text[] = "\033[2J\033[5;5HGRAPHICS STAND-IN, any key goes back";
        [[maybe_unused]] ssize_t n = write(face->OutputFd(), text, sizeof text - 1);
        // Waits for a single event and discards it, so it is neither counted nor described.
        face->Next();
        face->ResumeFromGraphics();
        break;
      }
      case 'h':
        face->PrepareHandOver(true);
        // On success this process image is replaced and the new copy starts with a fresh state, so
        // the lines below run only when execv fails. The message then overwrites the key
        // description set before the switch.
        execv("/proc/self/exe", argv);
        face->ResumeAfterFailedHandOver();
        state.lastEvent = "hand-over failed";
        break;
      default: break;
    }
  }
  return 0;
}
