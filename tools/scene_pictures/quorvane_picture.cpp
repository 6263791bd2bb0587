/*
 * Paints the logo picture in layers on one canvas of inks, then converts that to the returned
 * Canvas.
 */
#include "tools/scene_pictures/quorvane_picture.h"

#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"

Canvas drawQuorvanePicture() {
    using namespace quorvane;
    InkCanvas canvas(pictureWidth, pictureHeight, Ink::night0);
    // The sky goes first: it sets every pixel above platformY and would erase letters or flames
    // already there.
    paintSky(canvas);
    paintSteps(canvas);
    paintLogo(canvas);
    paintSubtitle(canvas);
    paintBraziers(canvas);
    return canvas.toCanvas();
}
