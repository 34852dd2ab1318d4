#pragma once
// Where the texts of the current scene lie against the pictures drawn with them: a text that
// crosses the edge of a panel, a button or a gauge is cut or hidden by it, and one that leaves
// the screen is cut by the window's edge, whatever the window's scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace programrun {
class ProgramRun;
}

namespace textframes {

// A rectangle in world units, y growing upwards.
struct Box {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// One drawn thing of the current scene graph: a text (its glyphs' extent, clipped where the text
// is clipped) or another sprite.
struct Drawn {
    Box box;
    // A text drawn through a window of its own (a ticker's): the window and the text's whole
    // extent, of which box is the part the window lets through.
    bool windowed = false;
    Box window;
    Box whole;
    bool text = false;
    std::string name;  // a text's own text
    int32_t layer = 0;  // of the scene graph
};

// Everything drawn in the current scene's graph that can be seen, in the graph's own units.
std::vector<Drawn> drawnThings();

// Each text that leaves the screen, crosses the edge of a picture it overlaps that does not
// cover the whole screen, or is shown through a window of its own that lets none of it through,
// one line each, in the picture's native pixels (the graph's units
// divided by the window's scale); empty when every text lies inside its frames.
// Only the layers from firstLayer on count: a stage draws its world in the first layers, around
// the camera, and its HUD above them, on the screen.
std::vector<std::string> textFaults(float scale, int32_t firstLayer = 0);

// A window drawn in `windowLayer` on the screen of the run's last picture, with a text of
// `textLayer` that lies inside it: a window that can be seen and read.
::testing::AssertionResult textShownInWindow(const programrun::ProgramRun& run, int32_t windowLayer, int32_t textLayer);

// The run's last picture has every text inside its frames; its size gives the window's scale.
::testing::AssertionResult textsInFrames(const programrun::ProgramRun& run, int32_t firstLayer = 0);

} // namespace textframes
