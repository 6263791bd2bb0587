#pragma once

// "Tempel.raw": the background of the scroller scene. A marble temple on a
// rock above a lake at night, under a full moon on the left; fire burns in
// its doorway and in two braziers by the stairs. The top rows are quiet sky
// for the scroll text to pass over. Painted in the palette of
// tempel_palette.h and nothing else.

#include "tools/scene_pictures/canvas.h"

Canvas drawTempelPicture();
