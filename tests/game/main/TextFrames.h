#pragma once
// Where the texts of the current scene lie against the pictures drawn with them, and what they
// say: a text that crosses the edge of a panel, a button or a gauge is cut or hidden by it, one
// that leaves the screen is cut by the window's edge, two texts that meet read as one, and a
// text that shows a table's key or a character its font lacks says nothing to the player. A
// bitmap font is drawn at its own pixel size and scaled with the picture, but the windows that
// cut texts are the screen's pixels and positions are snapped to them, so the checks are made at
// every window scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace programrun {
class ProgramFolder;
class ProgramRun;
}

namespace textframes {

// The window scales a player can choose, smallest first.
inline constexpr int kWindowScales[] = {1, 2, 3, 4};
// The scale a folder without settings opens its window at, which most goldens are drawn at.
inline constexpr int kDefaultWindowScale = 3;

// The folder's program opens its window at `scale` times the picture's native size.
void useWindowScale(const programrun::ProgramFolder& folder, int scale);
// The window scale the program draws at now.
float windowScale();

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
    // The window's top or bottom edge runs through a line of the text.
    bool lineCut = false;
    bool text = false;
    std::string name;  // a text's own text
    int32_t layer = 0;  // of the scene graph
    // A text's words as drawn: the glyphs its font lacks, and the table key it shows in the place
    // of that key's text (empty when it shows none).
    std::vector<std::string> missingGlyphs;
    std::string shownKey;
};

// Everything drawn in the current scene's graph that can be seen, in the graph's own units.
std::vector<Drawn> drawnThings();

// Each text that leaves the screen, has a line cut by its window, crosses the edge of a picture
// it overlaps that does not cover the whole screen or comes closer to one than a pixel, lies
// under a mark drawn over it, lies in a window that sits across the edge of a panel below it,
// meets another text, is shown through a window of its own that lets none of it through, draws a
// glyph its font lacks or shows a table's key: one line each, in the picture's native pixels (the
// graph's units divided by the window's scale); empty when every text lies inside its frames.
// Only the layers from firstLayer on count: a stage draws its world in the first layers, around
// the camera, and its HUD above them, on the screen.
std::vector<std::string> textFaults(float scale, int32_t firstLayer = 0);

// A window drawn in `windowLayer` on the screen, with a text of `textLayer` that lies inside it:
// a window that can be seen and read.
::testing::AssertionResult textShownInWindow(const programrun::ProgramRun& run, int32_t windowLayer, int32_t textLayer);

// The current frame has every text inside its frames, at the scale the program draws at.
::testing::AssertionResult textsInFrames(const programrun::ProgramRun& run, int32_t firstLayer = 0);

// The run's last picture against a golden drawn at goldenScale, when the run is made at that
// scale; at any other there is nothing to compare.
::testing::AssertionResult matchesAt(const programrun::ProgramRun& run, int scale, const char* golden,
                                     int goldenScale = kDefaultWindowScale);

} // namespace textframes
