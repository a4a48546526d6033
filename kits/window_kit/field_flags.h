#pragma once
// Flags of a field in a control group and of a field edited on its own.
namespace kit {

inline constexpr int kFieldUpperCase = 0x0001;     // typed letters become upper case
inline constexpr int kFieldExitWhenFull = 0x0002;  // the edit ends (as Enter) once the field is full

}  // namespace kit
