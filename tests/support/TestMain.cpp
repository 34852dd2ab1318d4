// The one main of every test program.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No test reaches a sound card. The CTest environment cannot carry this beside the video
    // driver: test discovery keeps only the first entry of an environment list.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
