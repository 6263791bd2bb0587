#pragma once

// Layer-internal: presenting through SDL's renderer, for a graphics card.

#include "platform/graphics/sdl/presenter.h"

// Uploads the drawing area into a streaming texture and draws it into the
// letterbox rectangle of the renderer's output, scaled by the graphics card
// (nearest neighbour) and shown at the display's refresh (vsync).
class RendererPresenter : public Presenter {
  public:
    // Takes the renderer (made with the window), and makes a texture of the
    // drawing area's size and format. Throws DynamicError when SDL cannot.
    RendererPresenter(SDL_Renderer* renderer, const SDL_Surface* drawing);
    ~RendererPresenter() override;

    void present(SDL_Surface* drawing) override;

  private:
    SDL_Renderer* renderer_;          // owned
    SDL_Texture* texture_ = nullptr;  // owned
};

// Makes SDL's renderer for the window, with vsync where it can, or returns
// null (SDL_GetError() says why). Pixel-sharp: nearest-neighbour scaling. The
// render driver is the one the display's host prefers (display_host.h), if
// any, else SDL's first.
SDL_Renderer* createWindowRenderer(SDL_Window* window);
