#pragma once

// "Tempel.raw": the background of the scroller scene. A temple on a rock above
// a lake at dusk, the moon rising on the left, the last glow of the sun on the
// right; the top rows are quiet sky for the scroll text to pass over.

#include "tools/scene_pictures/canvas.h"

Canvas drawTempelPicture();
