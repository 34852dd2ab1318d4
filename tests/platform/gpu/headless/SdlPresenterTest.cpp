#include <gtest/gtest.h>

#include "platform/gpu/SdlPresenter.h"
#include "platform/gpu/Surface.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Path = gpu::SdlPresenter::Path;

class SdlPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("gpu", 0, 0, 64, 48, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_TRUE(window) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's picture as 0xRRGGBB words, row by row, whichever path drew it.
    std::vector<uint32_t> shown(Path path) const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        std::vector<uint32_t> words(size_t(w) * size_t(h));
        if (path == Path::Renderer) {
            SDL_Renderer* renderer = SDL_GetRenderer(window);
            if (!renderer || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, words.data(), w * 4) != 0)
                return {};
        } else {
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            if (!surface || SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                              SDL_PIXELFORMAT_RGB888, words.data(), w * 4) != 0)
                return {};
        }
        for (uint32_t& word : words) word &= 0xffffffu;
        return words;
    }

    SDL_Window* window = nullptr;
};

TEST(SdlPresenterChoice, SoftwareRenderersAreKnownByTheirFlagOrTheirOpenGlName) {
    struct Case {
        uint32_t flags;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {SDL_RENDERER_SOFTWARE, "", true},
        {SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {SDL_RENDERER_ACCELERATED, "Gallium 0.4 on softpipe", true},
        {SDL_RENDERER_ACCELERATED, "Mesa DRI SWRAST", true},
        {SDL_RENDERER_ACCELERATED, "Software Rasterizer", true},
        {SDL_RENDERER_ACCELERATED, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {SDL_RENDERER_ACCELERATED, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {SDL_RENDERER_ACCELERATED, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gpu::SdlPresenter::drawsInSoftware(c.flags, c.gl), c.software) << c.gl;

    EXPECT_EQ(gpu::SdlPresenter::forcedPath("surface"), Path::WindowSurface);
    EXPECT_EQ(gpu::SdlPresenter::forcedPath("Renderer"), Path::Renderer);
    EXPECT_EQ(gpu::SdlPresenter::forcedPath("gpu"), std::nullopt);
    EXPECT_EQ(gpu::SdlPresenter::forcedPath(nullptr), std::nullopt);
}

TEST_F(SdlPresenterTest, WithoutAGraphicsProcessorThePictureGoesThroughTheWindowSurfaceUnlessForced) {
    // SDL's dummy video has only its software renderer.
    unsetenv(gpu::SdlPresenter::kPathVariable);
    {
        gpu::SdlPresenter presenter(window);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        EXPECT_EQ(presenter.path(), Path::WindowSurface);
        EXPECT_NE(presenter.choice().find("window surface"), std::string::npos) << presenter.choice();
    }
    setenv(gpu::SdlPresenter::kPathVariable, "renderer", 1);
    {
        gpu::SdlPresenter presenter(window);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        EXPECT_EQ(presenter.path(), Path::Renderer);
        EXPECT_NE(presenter.choice().find("QOR_PRESENTER=renderer"), std::string::npos) << presenter.choice();
    }
    unsetenv(gpu::SdlPresenter::kPathVariable);
}

TEST_F(SdlPresenterTest, BothPathsShowTheBackBufferScaledAndHandOverChangedPicturesOnly) {
    for (Path path : {Path::Renderer, Path::WindowSurface}) {
        SCOPED_TRACE(path == Path::Renderer ? "renderer" : "window surface");
        SDL_SetWindowSize(window, 64, 48);
        gpu::SdlPresenter presenter(window, path);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        ASSERT_EQ(presenter.path(), path);
        EXPECT_EQ(presenter.clientSize().width, 64u);
        EXPECT_EQ(presenter.clientSize().height, 48u);

        // Half the window's size, with alpha that must not show: each texel covers 2 by 2 pixels.
        gpu::Surface frame(gpu::Format::A8R8G8B8, 32, 24);
        frame.fill(0x10204080u);
        frame.setPixel(3, 2, 0x80ffeeddu);
        EXPECT_TRUE(presenter.present(frame, false));
        EXPECT_TRUE(presenter.present(frame, false));  // the same picture: not handed over again
        EXPECT_EQ(presenter.pictures(), 1u);
        std::vector<uint32_t> picture = shown(path);
        ASSERT_EQ(picture.size(), 64u * 48u);
        EXPECT_EQ(picture[0], 0x204080u);
        for (uint32_t at : {5u * 64 + 7, 4u * 64 + 6, 5u * 64 + 6, 4u * 64 + 7}) EXPECT_EQ(picture[at], 0xffeeddu) << at;
        EXPECT_EQ(picture[4 * 64 + 8], 0x204080u);

        frame.setPixel(0, 0, 0xff000000u);
        EXPECT_TRUE(presenter.present(frame, false));
        EXPECT_EQ(presenter.pictures(), 2u);
        EXPECT_EQ(shown(path)[65], 0u);

        // A window of a new size gets the picture again, scaled to it.
        SDL_SetWindowSize(window, 96, 72);
        EXPECT_EQ(presenter.clientSize().width, 96u);
        EXPECT_TRUE(presenter.present(frame, false));
        EXPECT_EQ(presenter.pictures(), 3u);
        picture = shown(path);
        ASSERT_EQ(picture.size(), 96u * 72u);
        EXPECT_EQ(picture[2 * 96 + 2], 0u);
        EXPECT_EQ(picture[7 * 96 + 10], 0xffeeddu);
        EXPECT_EQ(picture[7 * 96 + 12], 0x204080u);

        gpu::Surface other(gpu::Format::X8R8G8B8, 16, 16);
        EXPECT_TRUE(presenter.present(other, false));  // another back buffer is handed over
        EXPECT_EQ(presenter.pictures(), 4u);
        gpu::Surface depth(gpu::Format::D16, 16, 16);
        EXPECT_FALSE(presenter.present(depth, false));
    }
}

TEST_F(SdlPresenterTest, ABackBufferOfTheWindowsSizeIsDrawnInTheWindowSurfaceAndLeavesItBeforeSdlFreesIt) {
    SDL_SetWindowSize(window, 64, 48);
    auto frame = std::make_unique<gpu::Surface>(gpu::Format::X8R8G8B8, 64, 48);
    frame->fill(0x102030u);
    frame->setPixel(5, 4, 0xa0b0c0u);
    {
        gpu::SdlPresenter presenter(window, Path::WindowSurface);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        ASSERT_TRUE(presenter.present(*frame, false));
        const uint8_t* windowPixels = static_cast<const uint8_t*>(SDL_GetWindowSurface(window)->pixels);
        ASSERT_EQ(frame->loan() != nullptr, true);
        EXPECT_EQ(std::as_const(*frame).data(), windowPixels);
        std::vector<uint32_t> picture = shown(Path::WindowSurface);
        ASSERT_EQ(picture.size(), 64u * 48u);
        EXPECT_EQ(picture[4 * 64 + 5], 0xa0b0c0u);
        EXPECT_EQ(picture[0], 0x102030u);

        // What the device draws next is in the window without a copy, and counts as a new picture.
        frame->setPixel(6, 4, 0x0d0e0fu);
        EXPECT_EQ(shown(Path::WindowSurface)[4 * 64 + 6], 0x0d0e0fu);
        EXPECT_TRUE(presenter.present(*frame, false));
        EXPECT_TRUE(presenter.present(*frame, false));
        EXPECT_EQ(presenter.pictures(), 2u);

        // A new size makes SDL free the surface: the pixels go home first (the sanitizers would
        // see a read of freed memory), and a back buffer of the old size is scaled as before.
        SDL_SetWindowSize(window, 128, 96);
        EXPECT_TRUE(presenter.present(*frame, false));
        EXPECT_EQ(frame->loan(), nullptr);
        EXPECT_EQ(frame->pixel(6, 4), 0xff0d0e0fu);
        picture = shown(Path::WindowSurface);
        ASSERT_EQ(picture.size(), 128u * 96u);
        EXPECT_EQ(picture[9 * 128 + 13], 0x0d0e0fu);
        EXPECT_EQ(picture[9 * 128 + 11], 0xa0b0c0u);

        // Back at the back buffer's size it moves in again; a second back buffer takes its place
        // and the first keeps its pixels.
        SDL_SetWindowSize(window, 64, 48);
        EXPECT_TRUE(presenter.present(*frame, false));
        EXPECT_NE(frame->loan(), nullptr);
        gpu::Surface other(gpu::Format::X8R8G8B8, 64, 48);
        other.fill(0x445566u);
        EXPECT_TRUE(presenter.present(other, false));
        EXPECT_EQ(frame->loan(), nullptr);
        EXPECT_NE(other.loan(), nullptr);
        EXPECT_EQ(frame->pixel(6, 4), 0xff0d0e0fu);
        EXPECT_EQ(shown(Path::WindowSurface)[0], 0x445566u);
        EXPECT_TRUE(presenter.present(*frame, false));
        EXPECT_EQ(shown(Path::WindowSurface)[4 * 64 + 5], 0xa0b0c0u);
        // A presenter that goes gives the pixels back.
    }
    EXPECT_EQ(frame->loan(), nullptr);
    EXPECT_EQ(frame->pixel(5, 4), 0xffa0b0c0u);
    EXPECT_EQ(frame->pixel(6, 4), 0xff0d0e0fu);

    // A back buffer that goes first leaves the presenter nothing to give back.
    {
        gpu::SdlPresenter presenter(window, Path::WindowSurface);
        ASSERT_TRUE(presenter.present(*frame, false));
        EXPECT_NE(frame->loan(), nullptr);
        gpu::Surface copy(*frame);
        EXPECT_EQ(copy.loan(), nullptr);
        EXPECT_EQ(copy.pixel(6, 4), 0xff0d0e0fu);
        frame.reset();
    }
}

// The window goes while the back buffer lives in its surface's memory: the presenter gives the
// pixels back first (the sanitizers see any read of the freed surface), SDL's objects go with
// it, and later presents fail instead of reaching the destroyed window.
TEST_F(SdlPresenterTest, AWindowThatGoesWhileTheBackBufferIsInItsMemoryGetsThePixelsBackFirst) {
    for (const Path path : {Path::WindowSurface, Path::Renderer}) {
        SCOPED_TRACE(path == Path::WindowSurface ? "surface" : "renderer");
        if (!window) window = SDL_CreateWindow("gpu", 0, 0, 64, 48, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_TRUE(window) << SDL_GetError();
        gpu::Surface frame(gpu::Format::X8R8G8B8, 64, 48);
        frame.fill(0x102030u);
        gpu::SdlPresenter presenter(window, path);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        ASSERT_TRUE(presenter.present(frame, false));
        EXPECT_EQ(frame.loan() != nullptr, path == Path::WindowSurface);
        frame.setPixel(5, 4, 0xa0b0c0u);

        presenter.releaseWindow();
        EXPECT_EQ(frame.loan(), nullptr);
        SDL_DestroyWindow(window);
        window = nullptr;
        EXPECT_EQ(frame.pixel(5, 4), 0xffa0b0c0u);
        EXPECT_EQ(frame.pixel(0, 0), 0xff102030u);
        frame.setPixel(6, 4, 0x0d0e0fu);
        EXPECT_FALSE(presenter.present(frame, false));
        EXPECT_EQ(presenter.clientSize().width, 0u);
        EXPECT_EQ(frame.pixel(6, 4), 0xff0d0e0fu);
    }
}

} // namespace
