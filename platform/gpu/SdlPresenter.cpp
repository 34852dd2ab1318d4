#include "platform/gpu/SdlPresenter.h"

#include "platform/gpu/Surface.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace gpu {

namespace {

constexpr uint64_t kRefreshMs = 250;
// glGetString's name for the renderer string.
constexpr unsigned kGlRenderer = 0x1F01;
using GlGetString = const unsigned char* (*)(unsigned);

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The OpenGL renderer string of the context SDL's renderer made current; empty for another API.
std::string glRendererName(const SDL_RendererInfo& info) {
    if (info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) return {};
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// The window surface's layouts whose 32-bit words hold blue, green and red in the back buffer's
// bytes: the back buffer is then seen in that layout and copied whole.
bool sameBytesAsBackBuffer(uint32_t format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

} // namespace

std::optional<SdlPresenter::Path> SdlPresenter::forcedPath(const char* value) {
    if (value == nullptr) return std::nullopt;
    const std::string v = lowerCase(value);
    if (v == "renderer") return Path::Renderer;
    if (v == "surface") return Path::WindowSurface;
    return std::nullopt;
}

bool SdlPresenter::drawsInSoftware(uint32_t rendererFlags, std::string_view glRenderer) {
    if ((rendererFlags & SDL_RENDERER_SOFTWARE) != 0) return true;
    const std::string name = lowerCase(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
    if (!window_) return;
    const char* forced = std::getenv(kPathVariable);
    if (const std::optional<Path> path = forcedPath(forced)) {
        open(*path, std::string("forced by ") + kPathVariable + "=" + forced);
        return;
    }
    openRenderer();
    if (!renderer_) {
        open(Path::WindowSurface, std::string("there is no accelerated renderer (") + SDL_GetError() + ")");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (drawsInSoftware(info.flags, glRendererName(info))) {
        const std::string named = rendererName();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        open(Path::WindowSurface, "SDL's renderer (" + named + ") would draw it again in software");
        return;
    }
    open(Path::Renderer, "the machine draws with a graphics processor");
}

SdlPresenter::SdlPresenter(SDL_Window* window, Path path) : window_(window) {
    if (window_) open(path, "as asked");
}

SdlPresenter::~SdlPresenter() { releaseWindow(); }

void SdlPresenter::releaseWindow() {
    windowMemory_.end();
    if (source_) SDL_FreeSurface(source_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    source_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
    shownBuffer_ = nullptr;
    shownTarget_ = nullptr;
    window_ = nullptr;
    valid_ = false;
}

void SdlPresenter::openRenderer() {
    // The picture is made by our device; SDL only copies and scales it.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

std::string SdlPresenter::rendererName() const {
    if (!renderer_) return {};
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    const std::string gl = glRendererName(info);
    return std::string(info.name != nullptr ? info.name : "unknown") + (gl.empty() ? "" : ": " + gl);
}

void SdlPresenter::open(Path path, std::string why) {
    if (path == Path::WindowSurface) {
        // Without this SDL would make the window surface a texture of an accelerated renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_) != nullptr) {
            path_ = Path::WindowSurface;
            valid_ = true;
            choice_ = "The picture is shown through the window surface: " + why + ".";
            return;
        }
        why += std::string("; the window has no surface (") + SDL_GetError() + ")";
    }
    if (!renderer_) openRenderer();
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    path_ = Path::Renderer;
    valid_ = renderer_ != nullptr;
    choice_ = "The picture is shown through SDL's renderer (" + rendererName() + "): " + why + ".";
}

ClientSize SdlPresenter::clientSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        return {uint32_t(w), uint32_t(h)};
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {uint32_t(w > 0 ? w : 0), uint32_t(h > 0 ? h : 0)};
}

bool SdlPresenter::present(Surface& backBuffer, bool) {
    if (!valid_) return false;
    const Format f = backBuffer.format();
    if (f != Format::A8R8G8B8 && f != Format::X8R8G8B8) return false;
    return path_ == Path::WindowSurface ? presentThroughSurface(backBuffer) : presentThroughRenderer(backBuffer);
}

bool SdlPresenter::unchanged(const Surface& backBuffer, const void* target) {
    // The device changes a surface's version with every write, so an equal version is an equal
    // picture, without comparing its bytes.
    const ClientSize size = clientSize();
    const uint64_t now = SDL_GetTicks64();
    if (&backBuffer == shownBuffer_ && backBuffer.version() == shownVersion_ && size.width == shownSize_.width &&
        size.height == shownSize_.height && target == shownTarget_ && now - shownAt_ < kRefreshMs)
        return true;
    shownBuffer_ = &backBuffer;
    shownVersion_ = backBuffer.version();
    shownSize_ = size;
    shownTarget_ = target;
    shownAt_ = now;
    ++pictures_;
    return false;
}

bool SdlPresenter::presentThroughRenderer(const Surface& backBuffer) {
    const Format f = backBuffer.format();
    if (!texture_ || texWidth_ != backBuffer.width() || texHeight_ != backBuffer.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // ARGB8888 words on a little-endian machine are the bytes blue, green, red, alpha.
        texture_ = SDL_CreateTexture(renderer_, f == Format::A8R8G8B8 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, int(backBuffer.width()), int(backBuffer.height()));
        texWidth_ = backBuffer.width();
        texHeight_ = backBuffer.height();
        shownBuffer_ = nullptr;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (unchanged(backBuffer, texture_)) return true;
    if (SDL_UpdateTexture(texture_, nullptr, backBuffer.data(), int(backBuffer.pitch())) != 0) return false;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

bool SdlPresenter::presentThroughSurface(Surface& backBuffer) {
    if (windowMemory_.tenant() == &backBuffer) {
        // The device drew the picture into the window surface: it only needs showing. SDL refuses
        // a surface it no longer holds valid (the window's size changed) and frees it at the next
        // SDL_GetWindowSurface, so the pixels leave it before that.
        if (unchanged(backBuffer, windowMemory_.memory())) return true;
        if (SDL_UpdateWindowSurface(window_) == 0) return true;
        shownBuffer_ = nullptr;
    }
    // Whatever the window surface holds moves out before SDL may make a new one.
    windowMemory_.end();
    // Asked for again every time: after the window's size changes, SDL makes a new one.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return false;
    const uint32_t own = backBuffer.format() == Format::A8R8G8B8 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    const bool sameBytes = sameBytesAsBackBuffer(target->format->format);
    const uint32_t layout = sameBytes ? target->format->format : own;
    // One copy when the sizes agree, otherwise SDL's nearest-texel scaling, as the renderer's.
    const bool sameSize = target->w == int(backBuffer.width()) && target->h == int(backBuffer.height());
    if (sameSize && sameBytes && target->pitch == int(backBuffer.pitch()) && target->pixels != nullptr &&
        !SDL_MUSTLOCK(target)) {
        // The copy a blit would make, after which the back buffer stays in the window's memory.
        windowMemory_.lend(backBuffer, static_cast<uint8_t*>(target->pixels));
        unchanged(backBuffer, windowMemory_.memory());
        return SDL_UpdateWindowSurface(window_) == 0;
    }
    const void* pixels = std::as_const(backBuffer).data();
    if (!source_ || source_->pixels != pixels || source_->w != int(backBuffer.width()) ||
        source_->h != int(backBuffer.height()) || source_->pitch != int(backBuffer.pitch()) ||
        source_->format->format != layout) {
        if (source_) SDL_FreeSurface(source_);
        source_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), int(backBuffer.width()),
                                                     int(backBuffer.height()), 32, int(backBuffer.pitch()), layout);
        shownBuffer_ = nullptr;
        if (!source_) return false;
        // Copied as it is: the back buffer's alpha is no coverage.
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    }
    if (unchanged(backBuffer, target)) return true;
    if ((sameSize ? SDL_BlitSurface(source_, nullptr, target, nullptr)
                  : SDL_BlitScaled(source_, nullptr, target, nullptr)) != 0)
        return false;
    return SDL_UpdateWindowSurface(window_) == 0;
}

} // namespace gpu
