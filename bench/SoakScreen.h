#pragma once
// Whether the main game still shows its stage. The HUD draws its layouts and texts from the scene
// graph's layer kFirstHudLayer on (lifted there above the stage); the stage's world (its map's
// chip layers, the players, enemies, effects, the backdrop) draws in the layers below. A frame is
// blank when those layers put no quad on the picture: no visible sprite and no map chip whose
// quad, placed by its world transform, overlaps the picture's rectangle (a camera lost to an
// infinite or undefined position, or looking at the void beyond the map, puts none). The screen is
// stuck once the main game has been blank for kBlankFrames frames of play in a row.
#include <cstdint>

class QorSceneGraph;

class SoakScreen {
public:
    // Ten seconds of play at sixty frames a second.
    static constexpr unsigned kBlankFrames = 10 * 60;
    // The HUD's lift (SubMainGame::cSubMainGame::kHudLayerLift; the soak checks that the two agree).
    static constexpr int32_t kFirstHudLayer = 32;

    // Whether the graph's layers below kFirstHudLayer put a quad on the picture, a rectangle of
    // halfWidth by halfHeight graph units about the origin (the picture's half size times the
    // window's scale).
    static bool stageShows(QorSceneGraph& graph, float halfWidth, float halfHeight);

    // A frame seen: whether the main game is on top and, if it is, whether its stage shows. True
    // once the main game has shown nothing but its HUD for kBlankFrames frames; frames are the
    // caller's count, and a frame not seen counts as the last one seen did.
    bool look(unsigned frame, bool mainGame, bool stageShown);
    // The first frame of the blank stretch that made the screen stuck.
    unsigned blankSince() const { return blankSince_; }

private:
    bool blank_ = false;
    unsigned blankSince_ = 0;
};
