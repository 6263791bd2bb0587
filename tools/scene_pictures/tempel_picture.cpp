/*
 * Composes the scene in palette inks, later painters covering earlier ones, then converts it to a
 * Canvas.
 */
#include "tools/scene_pictures/tempel_picture.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_palette.h"

#include "tools/scene_pictures/tempel_layers.h"

Canvas drawTempelPicture() {
    tempel::InkPicture picture(tempel::pictureWidth, tempel::pictureHeight, tempel::Ink::band8);
    tempel::paintSky(picture);
    tempel::paintStars(picture);
    tempel::paintMoon(picture);
    // Needs the moon already painted: it reads back grey disc pixels just above the cloud and
    // brightens them.
    tempel::paintCloud(picture);
    tempel::paintMountains(picture);
    tempel::paintPromontory(picture);
    tempel::paintStairs(picture);
    tempel::paintTemple(picture);
    tempel::paintBraziers(picture);
    tempel::paintCypresses(picture);
    tempel::paintLake(picture);
    tempel::paintForeground(picture);
    // Also covers sky rows 10 and 11, so it must follow paintSky().
    tempel::paintTextBand(picture);
    return picture.toCanvas();
}
