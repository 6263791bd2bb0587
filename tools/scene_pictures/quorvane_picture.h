#pragma once

// "Quorvane.raw": the group logo shown in the last scene. The name in big
// chrome letters with bevel, outline and shadow over a starry glow, and the
// demo's name beneath it.

#include "tools/scene_pictures/canvas.h"

Canvas drawQuorvanePicture();
