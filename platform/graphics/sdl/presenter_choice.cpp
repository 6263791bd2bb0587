#include "platform/graphics/sdl/internal/presenter.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/sdl/internal/window_system.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* settingVariable = "MIRRAVEL_PRESENTER";

// True where SDL has a render driver other than its software one.
bool sdlHasAcceleratedRenderDriver() {
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
            return true;
        }
    }
    return false;
}

// The OpenGL implementation's name behind an OpenGL renderer, or "" for any
// other renderer. SDL's OpenGL renderers leave their context current.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0 ||
        SDL_GL_GetCurrentContext() == nullptr) {
        return "";
    }
    using GetString = const GLubyte*(GLAPIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

PresenterChoice surface(SDL_Window* window, const std::string& why) {
    return {std::make_unique<SurfacePresenter>(window), "surface (" + why + ")"};
}

PresenterChoice renderer(SDL_Renderer* made, const SDL_Surface* drawing, const std::string& why) {
    return {std::make_unique<RendererPresenter>(made, drawing), "renderer (" + why + ")"};
}

// The renderer SDL would make, its name and its OpenGL implementation's, as
// "opengl, llvmpipe (...)"; software is set when it renders in software.
struct RendererName {
    std::string what;
    bool software = false;
};

RendererName nameOf(SDL_Renderer* made) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(made, &info) != 0) {
        throwSdlError("open display window");
    }
    std::string gl = glRendererName(made);
    return {std::string(info.name) + (gl.empty() ? "" : ", " + gl),
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || namesSoftwareRasterizer(gl.c_str())};
}

// Under Wine a window that had an OpenGL renderer keeps its pixel format after
// the renderer has gone, and Wine then puts the window surface on the screen
// by a slower way: the window surface took twice the CPU of a window that
// never had one (2880x1800). There the renderer is tried on a hidden window
// of its own first. Null where the renderer would not be made, or where it
// was and renders on a graphics card.
std::optional<std::string> softwareRendererOfAProbe() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (probe == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> software;
    if (SDL_Renderer* made = createWindowRenderer(probe); made != nullptr) {
        try {
            RendererName name = nameOf(made);
            if (name.software) {
                software = name.what;
            }
        } catch (...) {
            SDL_DestroyRenderer(made);
            SDL_DestroyWindow(probe);
            throw;
        }
        SDL_DestroyRenderer(made);
    }
    SDL_DestroyWindow(probe);
    return software;
}

}  // namespace

PresenterSetting presenterSettingFromEnvironment() {
    return presenterSetting(std::getenv(settingVariable));
}

PresenterSetting presenterSetting(const char* value) {
    if (value == nullptr || *value == '\0') {
        return PresenterSetting::choose;
    }
    if (std::strcmp(value, "renderer") == 0) {
        return PresenterSetting::renderer;
    }
    if (std::strcmp(value, "surface") == 0) {
        return PresenterSetting::surface;
    }
    throw DynamicError(std::string(settingVariable) + " is \"" + value +
                       "\": give renderer or surface, or leave it empty for the choice by the "
                       "machine");
}

bool namesSoftwareRasterizer(const char* glRenderer) {
    for (const char* software :
         {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "GDI Generic"}) {
        if (std::strstr(glRenderer, software) != nullptr) {
            return true;
        }
    }
    return false;
}

PresenterChoice choosePresenter(SDL_Window* window, const SDL_Surface* drawing,
                                PresenterSetting setting) {
    if (setting == PresenterSetting::surface) {
        return surface(window, "asked for by " + std::string(settingVariable));
    }
    if (setting == PresenterSetting::choose) {
#ifdef __EMSCRIPTEN__
        if (std::string why = canvasPresentingReason(); !why.empty()) {
            return {std::make_unique<CanvasPresenter>(drawing), "canvas (" + why + ")"};
        }
#endif
        if (displayHasNoGraphicsCard(window)) {
            return surface(window, "the X display offers no rendering on a graphics card");
        }
        if (!sdlHasAcceleratedRenderDriver()) {
            return surface(window, "SDL has only its software renderer");
        }
        if (preferredRenderDriver() != nullptr) {
            if (std::optional<std::string> software = softwareRendererOfAProbe()) {
                return surface(window, *software + " renders in software");
            }
        }
    }
    SDL_Renderer* made = createWindowRenderer(window);
    if (made == nullptr) {
        if (setting == PresenterSetting::renderer) {
            throwSdlError("open display window");
        }
        return surface(window, std::string("no renderer: ") + SDL_GetError());
    }
    RendererName name;
    try {
        name = nameOf(made);
    } catch (...) {
        SDL_DestroyRenderer(made);
        throw;
    }
    if (setting == PresenterSetting::renderer) {
        return renderer(made, drawing, name.what + ", asked for by " + settingVariable);
    }
    if (name.software) {
        SDL_DestroyRenderer(made);
        return surface(window, name.what + " renders in software");
    }
    return renderer(made, drawing, name.what);
}
