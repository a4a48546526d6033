#pragma once
// The WINNING TICKET INPUT MODE form: the date and the numbers of one
// drawing, written through to the lottery's history slot as each field is
// accepted, ending in Accept / Redo / Cancel.
#include "lottery/numbix/numbix_app.h"

namespace lottery {

// Entry modes of EnterDrawing.
inline constexpr int NewDrawingEntry = 1;     // a new drawing into slot 0, posting on request
inline constexpr int StoredDrawingEntry = 3;  // a stored drawing corrected in place

// Enters or corrects the drawing of history `slot`. `cancelled` becomes 1
// when the user leaves with Esc or Cancel; it is never set back to 0. In
// mode 1, after Accept, the user may post the drawing at once (PostDrawing)
// and enter another; the last one is left in slot 0.
void EnterDrawing(NumbixApp& app, int& entryMode, int& slot, int& cancelled);

// Whether a date part is within its limits: month 1..12; day 1..30 in
// months 4, 6, 9 and 11, 1..29 in month 2 (any year), else 1..31; year 00..99
// (the files keep two digits, so drawings of this century can be typed).
// `part` is 1, 2 or 3; `month` matters for the day only.
bool DatePartValid(int part, int value, int month);

}  // namespace lottery
