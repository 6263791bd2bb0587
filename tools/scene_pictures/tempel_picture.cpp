#include "tools/scene_pictures/tempel_picture.h"

#include "tools/scene_pictures/tempel_layers.h"

Canvas drawTempelPicture() {
    Canvas canvas(tempel::pictureWidth, tempel::pictureHeight);
    tempel::paintSky(canvas);
    tempel::paintStars(canvas);
    tempel::paintMoon(canvas);
    tempel::paintClouds(canvas);
    tempel::paintMountains(canvas);
    tempel::paintPromontory(canvas);
    tempel::paintTemple(canvas);
    tempel::paintTrees(canvas);
    tempel::paintLake(canvas);
    tempel::paintForeground(canvas);
    tempel::paintTextBand(canvas);
    return canvas;
}
