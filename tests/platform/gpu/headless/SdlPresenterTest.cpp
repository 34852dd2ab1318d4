#include <gtest/gtest.h>

#include "platform/gpu/SdlPresenter.h"
#include "platform/gpu/Surface.h"

#include <SDL.h>

TEST(SdlPresenter, ShowsTheBackBufferThroughAStreamingTexture) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("gpu", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        gpu::SdlPresenter presenter(window);
        ASSERT_TRUE(presenter.valid()) << SDL_GetError();
        EXPECT_EQ(presenter.clientSize().width, 64u);
        EXPECT_EQ(presenter.clientSize().height, 48u);
        gpu::Surface frame(gpu::Format::X8R8G8B8, 32, 24);
        frame.fill(0xff204080u);
        EXPECT_TRUE(presenter.present(frame, false));
        EXPECT_TRUE(presenter.present(frame, false));  // the same picture: not handed over again
        EXPECT_EQ(presenter.pictures(), 1u);
        frame.setPixel(3, 2, 0xffffffffu);
        EXPECT_TRUE(presenter.present(frame, false));
        EXPECT_EQ(presenter.pictures(), 2u);
        gpu::Surface other(gpu::Format::X8R8G8B8, 16, 16);
        EXPECT_TRUE(presenter.present(other, false));  // a new size makes a new texture
        gpu::Surface depth(gpu::Format::D16, 16, 16);
        EXPECT_FALSE(presenter.present(depth, false));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
