#pragma once
// The WINNING TICKET INPUT MODE form: the date and the numbers of one
// drawing, written through to the lottery's history slot as each field is
// accepted, ending in Accept / Redo / Cancel. The date is a real day with
// a year of two digits or four; a new drawing is dated after the newest
// stored one and not after today, a corrected one keeps its place.
#include "lottery/numbix/numbix_app.h"

namespace lottery {

// What EnterDrawing is asked to do.
enum class DrawingEntry {
  NewDrawing,     // a new drawing into slot 0, posting on request
  StoredDrawing,  // a stored drawing corrected in place
};

// Enters or corrects the drawing of history `slot`. `cancelled` becomes 1
// when the user leaves with Esc or Cancel; it is never set back to 0. For a
// new drawing, after Accept, the user may post the drawing at once (PostDrawing,
// which posts nothing when the file cannot be written) and enter another;
// the last one is left in slot 0.
void EnterDrawing(NumbixApp& app, DrawingEntry entry, int slot, int& cancelled);


}  // namespace lottery
