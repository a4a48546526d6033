#pragma once
// The graphics kit: the 640 x 350 16-colour screen in memory, its drawing
// operations and draw macro, PNG output and showing it in a terminal.
#include "kits/graphics/draw_macro.h"
#include "kits/graphics/font8x8.h"
#include "kits/graphics/framebuffer.h"
#include "kits/graphics/png_writer.h"
#include "kits/graphics/present.h"
