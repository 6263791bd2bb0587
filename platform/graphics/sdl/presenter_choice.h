#pragma once

// Layer-internal: which presenter a window gets.

#include "platform/graphics/sdl/presenter.h"

#include <memory>
#include <string>

// MIRRAVEL_PRESENTER: "renderer" or "surface" forces that presenter; unset or
// empty leaves the choice to choosePresenter().
enum class PresenterSetting { choose, renderer, surface };

// The setting that a value of MIRRAVEL_PRESENTER (null when unset) gives.
// Throws DynamicError, naming the variable, for any other value.
PresenterSetting presenterSetting(const char* value);
PresenterSetting presenterSettingFromEnvironment();

// True for the name of an OpenGL implementation that renders in software
// (glGetString(GL_RENDERER)): Mesa's llvmpipe and softpipe, SwiftShader,
// a "Software Rasterizer", Windows' "GDI Generic".
bool namesSoftwareRasterizer(const char* glRenderer);

struct PresenterChoice {
    std::unique_ptr<Presenter> presenter;
    std::string description;  // which one, and why: "surface (...)"
};

// Makes the presenter for a window that is not shown yet and will show
// drawing: SDL's renderer where a graphics card renders, the window surface
// where rendering would be done in software. The cheap signs come first,
// so that OpenGL is not loaded where the display cannot have a card (it
// stays loaded once it is, some 70 MiB with Mesa's llvmpipe). Throws
// DynamicError when the forced renderer cannot be made.
PresenterChoice choosePresenter(SDL_Window* window, const SDL_Surface* drawing,
                                PresenterSetting setting);
