#pragma once
// The looks of placeholder sprite cells: a growing ring (effects), a standing figure whose feet
// are the work's position (bodies, with their weapons where their attack boxes lie) and a glowing
// shape over a shell's boxes. Each answers one cell of one frame of a label.
#include "tools/sampledata/CellPicture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace sampledata {

// A ring of `side` texels centred `lift` above the position, growing with the frame.
CellPicture ringCell(uint32_t side, int32_t lift, uint32_t frame, uint32_t frames, uint32_t argb);

// A ring round the rectangle that holds every box ([centre x, centre y, width, height, word]
// each), the same in every frame: a ring that grew from its centre left what strikes or is struck
// undrawn in its first frames, and one of the frame's side could not hold a larger box. With a
// ring of its own (`side` round `centre`, side 0 for none) the rectangle holds that ring too.
CellPicture ringOverBoxes(const nlohmann::json& boxes, uint32_t side, int32_t centreX, int32_t centreY, uint32_t argb);

// How a sequence's figures look: the body's colour, the colour of what it strikes with, the size
// of a figure whose label has no damage box to fit (the body's box, standing `lift` above the
// position), and the width of the body's box that touches the map (0: the figure keeps to its
// damage box), which a standing figure's outline spans: a body whose box met a hazard a few
// texels beside the figure died where nothing of it was drawn.
struct FigureStyle {
    uint32_t body = 0;
    uint32_t weapon = 0;
    float width = 0.0f;
    float height = 0.0f;
    float lift = 0.0f;
    float terrainWidth = 0.0f;
};
// The figure of a label ({"name", "pose"}) in one frame, whose cell's boxes ({"damage", "attack"})
// it is drawn over: it fills the first damage box, its outline closing one texel around it (so a
// box that starts a texel above the position stands on it), and strikes into each attack box.
// "pose" "lying" lays it down along the box, "bat" gives it wings, "pillar" (a giant) fills the box
// as a column under its head.
CellPicture figureCell(const FigureStyle& style, const nlohmann::json& label, const nlohmann::json& cell, uint32_t frame,
                       uint32_t frames);

// A shell over its boxes ([centre x, centre y, width, height, word] each), pulsing with the frame.
CellPicture shellCell(const nlohmann::json& boxes, uint32_t frame, uint32_t frames, uint32_t argb);

// A translucent glow over a box ([centre x, centre y, width, height]), breathing with the frame:
// an aura drawn behind the body it surrounds.
CellPicture glowCell(const nlohmann::json& area, uint32_t frame, uint32_t frames, uint32_t argb);

// A solid block over a box ([centre x, centre y, width, height]) in a colour, its top edge lit:
// something a body stands on, drawn over all of what carries it.
CellPicture blockCell(const nlohmann::json& area, uint32_t argb);

// A body over its box ([centre x, centre y, width, height]): "head", a creature's face (a filled
// face, two eyes and a jaw that opens on every other frame); "creature", an enemy (a domed body,
// eyes that look ahead and a mouth, so that a player tells it from its shots, which have no face,
// and from the rings of effects); or "part", a boss's plate lit along its top and shaded along its
// foot. It reaches over the rest of the frame's boxes ({"attack", "damage"}): every other box
// where it is struck is more of it, a plate in a darker shade, and every box it strikes with
// beyond itself is a blow in the colour of what hurts.
CellPicture bodyCell(const std::string& look, const nlohmann::json& area, const nlohmann::json& boxes, uint32_t frame,
                     uint32_t frames, uint32_t argb);

// A pick-up's icon standing on the position: {"shape", "size", "color", "pips", "plus", "glow"}.
// The shape tells what it gives: "heart" (life), "crystal" (weapon points), "coin" (score),
// "arrow" (attack), "shield" (defence), "chevrons" (speed), "face" (a life more), "fruit" (food),
// "key", "sword" and "badge" (a sub-weapon, its number in pips); "plus" marks what raises a
// maximum, "glow" a light that breathes behind it.
CellPicture iconCell(const nlohmann::json& icon, uint32_t frame, uint32_t frames);

// Nothing to see: a label that hides its part.
CellPicture emptyCell();

} // namespace sampledata
