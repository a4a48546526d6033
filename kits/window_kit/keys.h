#pragma once
// Key codes as the programs see them: ASCII, or the PC scan code times 256
// for extended keys.
namespace kit::keys {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int ShiftTab = 0x0F00;

inline constexpr int F1 = 0x3B00;
inline constexpr int F2 = 0x3C00;
inline constexpr int F3 = 0x3D00;
inline constexpr int F4 = 0x3E00;
inline constexpr int F5 = 0x3F00;
inline constexpr int F6 = 0x4000;
inline constexpr int F7 = 0x4100;
inline constexpr int F8 = 0x4200;
inline constexpr int F9 = 0x4300;
inline constexpr int F10 = 0x4400;

inline constexpr int Home = 0x4700;
inline constexpr int Up = 0x4800;
inline constexpr int PgUp = 0x4900;
inline constexpr int Left = 0x4B00;
inline constexpr int Right = 0x4D00;
inline constexpr int End = 0x4F00;
inline constexpr int Down = 0x5000;
inline constexpr int PgDn = 0x5100;
inline constexpr int Insert = 0x5200;
inline constexpr int Delete = 0x5300;

// Alt + letter gives the scan code of the letter's key times 256.
int Alt(char letter);
// The letter of an Alt + letter code, upper case, or 0 when it is none.
char AltLetter(int key);

bool IsExtended(int key);

}  // namespace kit::keys
