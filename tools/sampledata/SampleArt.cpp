#include "tools/sampledata/SampleArt.h"

#include "platform/os/SystemFonts.h"
#include "tools/QordataBfb.h"
#include "tools/QordataCli.h"
#include "tools/QordataDescription.h"
#include "tools/sampledata/CellPicture.h"
#include "tools/sampledata/SampleKinds.h"
#include "tools/sampledata/SampleSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

namespace sampledata {
namespace {

using nlohmann::json;

// The blend mode "Alpha" of a sequence part.
constexpr uint32_t kAlphaBlend = 1;

// Whether any texel of the cells from `first` on is neither empty nor opaque.
bool anyTranslucent(const std::vector<CellPicture>& cells, size_t first) {
    for (size_t k = first; k < cells.size(); ++k) {
        for (uint32_t argb : cells[k].texels()) {
            const uint32_t alpha = argb >> 24;
            if (alpha != 0 && alpha != 0xffu) return true;
        }
    }
    return false;
}

// An aura's colour when its label names none: translucent, for what it surrounds shows through.
constexpr uint32_t kGlowColour = 0x80ff6040u;

// Texels of a panel's frame when its description names a frame colour but no border.
constexpr uint32_t kDefaultBorder = 2;
// Texels kept clear between a panel's frame and the words drawn in it.
constexpr uint32_t kTextMargin = 1;
constexpr uint32_t kOpaque = 255;

// The surface height of a slope shape at x in a chip of side s (-1: no surface, the whole chip
// solid; s: nothing solid), mirroring the scroll's shape table so that the art shows the floor
// that collision sees.
int32_t surface(uint32_t shape, int32_t x, int32_t s) {
    if (shape == 0 || shape == 16) return -1;
    if (shape >= 32) return s;
    static const int32_t base[16] = {0, 0, 0, 4, 0, 2, 4, 6, 0, 1, 2, 3, 4, 5, 6, 7};
    static const int32_t divisor[16] = {1, 1, 2, 2, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8, 8};
    const int32_t run = shape < 16 ? x : s - x - 1;
    return base[shape & 15] * s / 8 + run / divisor[shape & 15];
}

// The colour t/n of the way from a to b; opaque unless `withAlpha`, which blends the alpha too.
uint32_t mix(uint32_t a, uint32_t b, int32_t t, int32_t n, bool withAlpha = false) {
    uint32_t out = withAlpha ? 0u : 0xff000000u;
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
        const int32_t ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        out |= static_cast<uint32_t>(ca + (cb - ca) * t / n) << shift;
    }
    return out;
}

// One texel of a stage chip: its column and row from the chip's top-left (px, py), the same
// measured upwards from the chip's bottom edge (y, as collision measures it), the chip's side,
// its shape code and the row of the texture the chip begins on.
struct ChipTexel {
    int32_t px, py, x, y, s;
    uint32_t shape, oy;
};
using ChipLook = uint32_t (*)(const ChipTexel&);

// A dark grey slab, lit along its top and left edges.
uint32_t slab(const ChipTexel& t) {
    if (t.px == 0 || t.py == 0) return 0xffa8a8a0u;
    if (t.px == t.s - 1 || t.py == t.s - 1) return 0xff505048u;
    return 0xff808078u;
}

// A far-off wheel: a dim rim round four spokes, upright or, `turned`, across the diagonals.
uint32_t farWheel(const ChipTexel& t, bool turned) {
    const int32_t c2 = t.s - 1, dx2 = 2 * t.px - c2, dy2 = 2 * t.py - c2;
    const int32_t r2 = dx2 * dx2 + dy2 * dy2, outer = c2 * c2, inner = (c2 - 4) * (c2 - 4);
    if (r2 > outer) return 0;
    if (r2 >= inner) return 0xff4a5470u;
    const bool spoke = turned ? std::abs(std::abs(dx2) - std::abs(dy2)) <= 1 : (std::abs(dx2) <= 1 || std::abs(dy2) <= 1);
    return spoke ? 0xff3e4660u : 0u;
}

// The chip looks, each drawn so that what a player meets differently never looks alike (the
// sample-data test SampleChips holds them apart over every map). What bodies meet: "ground"
// (earth under a grass edge along its slope), "brick", "stone" (a dark slab) and "stained" (the
// slab with violet blots: a floor a boss poisons) are solid; "plank", a wooden board with an iron
// edge under it, is a floor passed from below; "stairs" is a step block of rose stone in the chip's
// upper half, so that a flight reads as steps whichever way it climbs; "water" a translucent blue
// under a light surface line; "ice" pale blue with glints; "rubble" dark broken wood split by
// cracks (what a blow leaves of a floor or a hull, solid still, so that it reads as damage and not
// as a window or a brick); "spikes" (red spikes with glowing tips
// on a dark red bed) and "lava" (a bubbling orange) are floors that hurt or kill. Scenery, which
// nothing meets, is dim or airy: "sky" a vertical gradient, "bush", "cloud", "wall" (the dark
// bricks of a wall far behind), "farWater" (a dim slate band of distant water), "wheel" and
// "wheelTurned" (the dim rim of a far-off wheel with its spokes upright or turned an eighth, the
// two frames a chip sequence turns it by), "none" clear.
const std::map<std::string, ChipLook>& chipLooks() {
    static const std::map<std::string, ChipLook> looks = {
        {"ground",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t h = surface(t.shape, t.x, t.s);
             if (h >= 0 && t.y > h) return 0;
             const bool edge = h >= 0 && t.y > h - 3;
             return edge ? 0xff3cb043u : (((t.x / 4 + t.y / 4) % 2) != 0 ? 0xff8a5a2bu : 0xff7a4a22u);
         }},
        {"sky", [](const ChipTexel& t) { return mix(0xff5080d0u, 0xffa0c8f0u, static_cast<int32_t>(t.py + t.oy % 32), 48); }},
        {"brick",
         [](const ChipTexel& t) {
             const bool mortar = t.py % 8 == 0 || (t.px + (t.py / 8) * 4) % 8 == 0;
             return mortar ? 0xff606070u : 0xff9090a8u;
         }},
        {"stone", [](const ChipTexel& t) { return slab(t); }},
        {"rubble",
         [](const ChipTexel& t) {
             const bool crack = (t.x + 2 * t.y) % 11 == 0 || (3 * t.x + 32 - t.y) % 13 == 0;
             const bool splinter = (t.x * 7 + t.y * 3) % 17 == 0;
             return crack ? 0xff1c120cu : splinter ? 0xff8c6840u : 0xff5a3c24u;
         }},
        {"stained",
         [](const ChipTexel& t) {
             const int32_t q = std::max(1, t.s / 4);
             return (t.px / q + (t.py / q) * 3) % 4 == 0 ? 0xff9040b0u : slab(t);
         }},
        {"plank",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t board = std::max(3, t.s / 4 + 1);
             if (t.py == 0) return 0xfff0d080u;
             if (t.py < board) return t.px % 5 == 0 ? 0xffe0b060u : 0xffd09848u;
             // The board's iron edge underneath.
             return t.py == board ? 0xff505868u : 0u;
         }},
        {"stairs",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t tread = std::max(1, t.s / 8), foot = t.s / 2;
             if (t.py < tread) return 0xfff8e8e0u;
             if (t.py >= foot) return 0u;
             return t.py == foot - 1 || t.px == t.s - 1 ? 0xff906060u : 0xffd8b8b0u;
         }},
        {"bush",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t dx = t.x - t.s / 2, dy = t.y - 4;
             if (dx * dx + dy * dy * 2 >= t.s * t.s / 4) return 0;
             return (t.px + t.py) % 3 ? 0xff208030u : 0xff30a040u;
         }},
        {"water", [](const ChipTexel& t) { return t.py < 2 ? 0xc0a0d8ffu : 0x803070d0u; }},
        {"farWater", [](const ChipTexel& t) { return t.py % std::max(2, t.s / 4) == 0 ? 0x90506880u : 0x90304868u; }},
        {"ice",
         [](const ChipTexel& t) {
             const bool glint = (t.px + t.py) % 7 == 0 || t.py == 1;
             return glint ? 0xfff0faffu : 0xffa8dcf0u;
         }},
        {"spikes",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t bed = t.s - std::max(2, t.s / 4), tip = std::max(1, t.s / 8), width = std::max(2, t.s / 4);
             if (t.py >= bed) return 0xff600808u;
             if (t.py < tip) return 0;
             // Each spike narrows from its whole width at the bed to a point at the tip row.
             const int32_t centre2 = (t.px / width) * width * 2 + width, offset2 = std::abs(2 * t.px + 1 - centre2);
             if (offset2 * (bed - tip) > width * (t.py - tip + 1)) return 0;
             if (t.py < tip + (bed - tip) / 3) return 0xffffc040u;
             return 2 * t.px + 1 < centre2 ? 0xffb01818u : 0xffe83030u;
         }},
        {"lava",
         [](const ChipTexel& t) {
             if (t.py < std::max(1, t.s / 8)) return 0xffffd040u;
             if ((t.px * 3 + t.py * 5) % 7 < 2) return 0xffffa020u;
             return t.py % 2 ? 0xffc02008u : 0xffff6010u;
         }},
        {"cloud",
         [](const ChipTexel& t) -> uint32_t {
             const int32_t dx = t.x - t.s / 2, dy = t.y - t.s / 2;
             return dx * dx + dy * dy * 3 < t.s * t.s / 3 ? 0xfff4f8ffu : 0u;
         }},
        {"wall",
         [](const ChipTexel& t) {
             const bool mortar = t.py % 8 == 0 || (t.px + (t.py / 8) * 4) % 8 == 0;
             return mortar ? 0xff2c3240u : 0xff3c4456u;
         }},
        {"wheel", [](const ChipTexel& t) { return farWheel(t, false); }},
        {"wheelTurned", [](const ChipTexel& t) { return farWheel(t, true); }},
        {"none", [](const ChipTexel&) { return 0u; }},
    };
    return looks;
}

// Stage chips: each chip is drawn in its "look" (default "ground"); a look the art does not know
// stops the build rather than drawing a chip nobody sees. Chips lie row by row in the texture.
void stageChips(json& d) {
    const uint32_t side = d.at("chip").value("width", 16u);
    const json& chips = d.at("chips");
    const uint32_t perRow = 8, rows = static_cast<uint32_t>((chips.size() + perRow - 1) / perRow);
    const uint32_t width = perRow * side, height = rows * side;
    std::vector<uint32_t> pixels(width * height, 0);
    json placed = json::array();
    for (uint32_t n = 0; n < chips.size(); ++n) {
        json chip = chips[n];
        const uint32_t ox = (n % perRow) * side, oy = (n / perRow) * side;
        chip["x"] = ox;
        chip["y"] = oy;
        const std::string lookName = chip.value("look", std::string("ground"));
        const auto look = chipLooks().find(lookName);
        if (look == chipLooks().end()) throw std::runtime_error("chip " + std::to_string(n) + " has no look \"" + lookName + "\"");
        const uint32_t shape = chip.value("shape", 0u);
        const int32_t s = static_cast<int32_t>(side);
        for (int32_t py = 0; py < s; ++py) {
            for (int32_t px = 0; px < s; ++px)
                pixels[(oy + py) * width + ox + px] = look->second({px, py, px, s - 1 - py, s, shape, oy});
        }
        chip.erase("look");
        placed.push_back(chip);
    }
    d["chips"] = placed;
    d["texture"] = {{"width", width}, {"height", height}, {"pixels", pixels}};
}

// The colours of what a label draws: rings in the pale colours of what only shows, shots in the
// hot colours of what hurts, the players' shots in cool ones, a body (a creature, a boss's part)
// in its file's colour, and what a freezing blow has frozen in ice.
constexpr uint32_t kRingPalette[5] = {0xfff0e060u, 0xff60c0ffu, 0xffa0ff80u, 0xffe080ffu, 0xffffffffu};
constexpr uint32_t kShotColour = 0xffff5030u;
constexpr uint32_t kPlayerShotPalette[4] = {0xff60c0ffu, 0xffa0ff80u, 0xffe080ffu, 0xff80f0f0u};
// The palette labels drew in before their kinds had colours of their own.
constexpr uint32_t kLegacyPalette[6] = {0xffff6040u, 0xfff0e060u, 0xff60c0ffu, 0xffa0ff80u, 0xffe080ffu, 0xffffffffu};
constexpr uint32_t kBodyColour = 0xff8a40b0u;
constexpr uint32_t kIceColour = 0xffa8dcf0u;
constexpr uint32_t kStoneColour = 0xff9a8a70u;

bool frozenPose(const std::string& name) {
    for (const char* word : {"frozen", "frosen", "Frozen", "freeze", "Freeze"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

uint32_t lookColour(const std::string& look, const std::string& kind, const std::string& name, const json& fileColour,
                    const json& headColour, uint32_t n) {
    const bool frozen = frozenPose(name);
    const uint32_t bodyColour = fileColour.is_number() ? fileColour.get<uint32_t>() : kind == "gimmick" ? kStoneColour : kBodyColour;
    if (look == "creature" || look == "part") return frozen ? kIceColour : bodyColour;
    if (look == "shell" && kind == "shot") return frozen ? kIceColour : kShotColour;
    if (look == "shell" && kind == "playerShot") return kPlayerShotPalette[n % 4];
    if (look == "block" && kind == "gimmick") return frozen ? kIceColour : bodyColour;
    if (look == "head" && (kind == "boss" || kind == "enemy")) return frozen ? kIceColour : headColour.is_number() ? headColour.get<uint32_t>() : bodyColour;
    if (look == "ring" && !kind.empty()) return kRingPalette[n % 5];
    return kLegacyPalette[n % 6];
}

// The box [centre x, centre y, width, height] that holds every box, or `otherwise` for none.
json boxAround(const json& boxes, const json& otherwise) {
    if (boxes.empty()) return otherwise;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const json& b : boxes) {
        const float cx = b.at(0), cy = b.at(1), w = std::fabs(b.at(2).get<float>()), h = std::fabs(b.at(3).get<float>());
        x0 = first ? cx - w / 2 : std::min(x0, cx - w / 2);
        x1 = first ? cx + w / 2 : std::max(x1, cx + w / 2);
        y0 = first ? cy - h / 2 : std::min(y0, cy - h / 2);
        y1 = first ? cy + h / 2 : std::max(y1, cy + h / 2);
        first = false;
    }
    return json::array({(x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0});
}

// Effect frames: each label {"name", "frames", "length"} becomes a ring that grows over its
// frames, in a colour of its own, played once over its length. With "box" ([centre x, centre y,
// width, height]) every cell carries that attack and damage box, naming record 0 of its work; a
// label's own "damage" or "attack" list replaces it. A ring whose frame carries boxes is drawn
// round them, whole from its first frame on: what strikes and is struck is drawn where it is.
// "nodes", fixed points the game reads (a muzzle, where a neck joins), stand in every label: a
// list [{"name", "x", "y"}] or an object {name: [x, y]}. With "timed", each label's player ends
// with the label's length rather than at once. A label's "strikeFrames" gives its attack list to
// its first frames only: a wave's crest strikes as it passes, the water left behind it no longer
// does.
// "kinds" [{"prefix", "size", "at", "damage", "attack"}] give the labels whose names begin with a
// prefix (the first that fits) a ring drawn `size` wide and tall instead of the frame's side,
// centred on `at` ([x, y] from the position), and boxes of their own, [centre x, centre y, width,
// height]: the links of a body that are bigger than the frame the rings are drawn in and can be
// struck over more of themselves than they strike with, a head drawn where it can be struck. A
// label's own "size" and "at" stand before its kind's; a ring so placed still holds its boxes.
// A body's sequence gives "figure" ({"color", "weapon", "width", "height", "lift"}): its labels
// are figures standing on the position (the feet of the body's box), each up to the top of its
// first damage box, with a blow drawn over every attack box; a figure without a damage box is
// `width` by `height`, `lift` above the position. With "everyLabel": false only the labels that
// say "look": "figure" are figures, the others rings; "terrainWidth" is the width of the body's
// box that touches the map, which a standing figure spans. A shell's sequence gives "fitBoxes": a
// label with boxes is drawn over them, where the shell strikes.
// What a label draws in play ("draws", "drawsByLabel": see SampleKinds.h) chooses its look: an
// enemy is a creature with a face over its damage box, a boss's part a plate, a shot a glowing
// shell over its boxes, an effect a ring (with empty "attack" and "damage" lists where the file
// gives a "box": the kind draws, it takes no box away), a pick-up its "icon", a gimmick a block over its boxes or the "area" of the label or the file
// (where a lift stands firm), a player a figure; a body reaches over the rest of its frame's
// boxes. A label's "look" ("ring", "figure", "shell", "glow" over its "area" [centre x, centre y,
// width, height] in its "color", "block" (a solid block that bodies stand on), "head" (a
// creature's face), "creature", "part", "icon" or "none"), or the file's "looks" ({look: [label
// names]}), chooses for itself, and the file's "bodyLook" for its boss's bodies; the
// file's "color" is its bodies', its "headColor" its faces'. Cells lie in rows no wider
// than a sequence's texture may be, the labels' frames one after another.
// A ring of `size` centred on `at` ([x, y] from the position).
CellPicture ringAt(uint32_t size, const json& at, uint32_t frame, uint32_t frames, uint32_t argb) {
    const int32_t cx = at.at(0).get<int32_t>();
    const CellPicture ring = ringCell(size, at.at(1).get<int32_t>(), frame, frames, argb);
    CellPicture moved(ring.left() + cx, ring.bottom(), ring.width(), ring.height());
    for (int32_t y = ring.bottom(); y < ring.bottom() + static_cast<int32_t>(ring.height()); ++y) {
        for (int32_t x = ring.left(); x < ring.left() + static_cast<int32_t>(ring.width()); ++x) moved.put(x + cx, y, ring.at(x, y));
    }
    return moved;
}

void effectFrames(json& d) {
    constexpr uint32_t kMaxStripSide = 4096;
    const uint32_t side = d.value("frame", 16u);
    const json box = d.value("box", json());
    const json& kinds = qordata::arrayField(d, "kinds");
    const json labels = d.at("labels");
    // A body stands on its position: "bottom" lifts the rings above it.
    const int32_t lift = d.value("bottom", false) ? static_cast<int32_t>(side) / 2 : 0;
    const json figure = d.value("figure", json());
    FigureStyle style;
    if (figure.is_object()) {
        style.body = figure.at("color");
        style.weapon = figure.at("weapon");
        style.width = figure.value("width", 12.0f);
        style.height = figure.value("height", 24.0f);
        style.lift = figure.value("lift", 0.0f);
        style.terrainWidth = figure.value("terrainWidth", 0.0f);
    }
    const std::string defaultLook = figure.is_object() && figure.value("everyLabel", true) ? "figure" : "ring";
    const bool fitBoxes = d.value("fitBoxes", false);
    const std::vector<std::string> drawn = labelKinds(d);
    const json looks = d.value("looks", json());
    // Where a gimmick without boxes stands firm (a lift's solid box), unless its label says.
    const json fileArea = d.value("area", json());
    // A body keeps its colour through all its labels; what a label draws sets the rest.
    const json fileColour = d.value("color", json());
    // A boss's faces in a colour of their own, where they are what to strike (the machine's weak
    // points on its steel).
    const json headColour = d.value("headColor", json());
    // The look of the file's bodies (a boss's one body as a face) where nothing else chooses one.
    const std::string bodyLook = d.value("bodyLook", std::string());
    std::vector<CellPicture> pictures;
    json cells = json::array(), made = json::array();
    for (uint32_t n = 0; n < labels.size(); ++n) {
        const json& label = labels[n];
        const std::string& kind = drawn[n];
        const uint32_t frames = std::max(1u, label.value("frames", 1u));
        const float length = label.value("length", static_cast<float>(frames));
        const json& strikes = qordata::arrayField(label, "attack");
        const json& shellBoxes = !strikes.empty() ? strikes : qordata::arrayField(label, "damage");
        const std::string name = label.at("name").is_string() ? label.at("name").get<std::string>() : std::string();
        const json* kind_ = nullptr;
        for (const json& k : kinds) {
            if (kind_ == nullptr && name.rfind(k.at("prefix").get<std::string>(), 0) == 0) kind_ = &k;
        }
        // What a label draws never decides where it strikes or is struck: every label takes the
        // file's box unless it gives its own lists, so that a label the game plays on a part that
        // takes hits keeps its boxes whatever form it is drawn in. A label that neither strikes
        // nor is struck says so with empty lists.
        const bool takesFileBox = box.is_array();
        const bool hasBoxes = !shellBoxes.empty() || takesFileBox || (kind_ != nullptr && (kind_->contains("attack") || kind_->contains("damage")));
        std::string look = label.value("look", valueNaming(looks, name));
        if (look.empty() && fitBoxes && !shellBoxes.empty()) look = "shell";
        if (look.empty() && kind == "boss") look = bodyLook;
        if (look.empty()) look = kindLook(kind, hasBoxes);
        if (look.empty()) look = defaultLook;
        // A player's body without a figure to draw (the shooting stage's craft) is a plate.
        if (look == "figure" && !figure.is_object()) look = "part";
        const json& sized = label.contains("size") || label.contains("at") ? label : kind_ != nullptr ? *kind_ : label;
        const bool resized = sized.contains("size") || sized.contains("at");
        const uint32_t ringSide = sized.value("size", side);
        // A body stands on its position: "bottom" lifts the ring above it; an "at" puts the ring's
        // centre where its boxes are.
        const int32_t drawnLift = d.value("bottom", false) ? static_cast<int32_t>(ringSide) / 2 : 0;
        const json ringCentre = sized.contains("at") ? sized.at("at") : json::array({0, drawnLift});
        const json ownSquare = json::array({ringCentre.at(0), ringCentre.at(1), ringSide, ringSide});
        const json area = label.contains("area") ? label.at("area") : fileArea;
        const uint32_t colour = label.value("color", lookColour(look, kind, name, fileColour, headColour, n));
        json keys = json::array();
        const size_t firstCell = pictures.size();
        for (uint32_t f = 0; f < frames; ++f) {
            const uint32_t cell = static_cast<uint32_t>(pictures.size());
            json cellJson = json::object();
            if (takesFileBox) {
                const json entry = json::array({box[0], box[1], box[2], box[3], 0});
                cellJson["attack"] = json::array({entry});
                cellJson["damage"] = json::array({entry});
            }
            for (const char* list : {"attack", "damage"}) {
                if (kind_ == nullptr || !kind_->contains(list)) continue;
                const json& b = kind_->at(list);
                cellJson[list] = json::array({json::array({b[0], b[1], b[2], b[3], 0})});
            }
            if (label.contains("damage")) cellJson["damage"] = label.at("damage");
            if (label.contains("attack")) cellJson["attack"] = f < label.value("strikeFrames", frames) ? label.at("attack") : json::array();
            json framesBoxes = json::array();
            for (const char* list : {"attack", "damage"}) {
                for (const json& b : qordata::arrayField(cellJson, list)) framesBoxes.push_back(b);
            }
            const json& frameStrikes = qordata::arrayField(cellJson, "attack");
            const json& frameBody = qordata::arrayField(cellJson, "damage");
            // A body is drawn over the box where it is struck, else over the one it strikes with.
            const json bodyBox = !frameBody.empty() ? frameBody.at(0) : !frameStrikes.empty() ? frameStrikes.at(0) : ownSquare;
            // A shot is drawn over what it strikes with and where it is struck, and no larger.
            const json shotBoxes = !framesBoxes.empty() ? framesBoxes : !shellBoxes.empty() ? shellBoxes : json::array({ownSquare});
            if (look == "figure") {
                pictures.push_back(figureCell(style, label, cellJson, f, frames));
            } else if (look == "shell") {
                pictures.push_back(shellCell(shotBoxes, f, frames, colour));
            } else if (look == "glow") {
                pictures.push_back(glowCell(label.at("area"), f, frames, label.value("color", kGlowColour)));
            } else if (look == "block") {
                pictures.push_back(blockCell(area.is_array() ? area : boxAround(framesBoxes, ownSquare), colour));
            } else if (look == "head" || look == "creature" || look == "part") {
                pictures.push_back(bodyCell(look, area.is_array() ? area : bodyBox, cellJson, f, frames, colour));
            } else if (look == "icon") {
                pictures.push_back(iconCell(label.value("icon", json::object()), f, frames));
            } else if (look == "none") {
                pictures.push_back(emptyCell());
            } else if (!framesBoxes.empty()) {
                pictures.push_back(ringOverBoxes(framesBoxes, resized ? ringSide : 0u, ringCentre.at(0).get<int32_t>(),
                                                 ringCentre.at(1).get<int32_t>(), colour));
            } else if (resized) {
                pictures.push_back(ringAt(ringSide, ringCentre, f, frames, colour));
            } else {
                pictures.push_back(ringCell(side, lift, f, frames, colour));
            }
            const CellPicture& p = pictures.back();
            cellJson["quad"] = {p.left() + static_cast<double>(p.width()) / 2, p.bottom() + static_cast<double>(p.height()) / 2,
                                p.width(), p.height()};
            cells.push_back(cellJson);
            keys.push_back({{"time", length * f / frames}, {"interp", 0}, {"value", cell}});
        }
        // A track's next-to-last key marks where its player ends; with "timed" that is the
        // label's length, the last frame held to it.
        if (d.value("timed", false)) {
            const uint32_t last = static_cast<uint32_t>(pictures.size()) - 1;
            for (int k = 0; k < 2; ++k) keys.push_back({{"time", length}, {"interp", 0}, {"value", last}});
        }
        json parts = {{{"name", "body"}, {"parent", ""}, {"tracks", {{{"target", 0}, {"keys", keys}}}}}};
        // A part of blend mode 0 draws every texel it keeps opaque: a picture that lets what lies
        // behind show through blends by its alpha.
        if (anyTranslucent(pictures, firstCell)) parts[0]["blend"] = kAlphaBlend;
        // Nodes at fixed points of the whole sequence: components 7 and 8.
        const json& nodes = qordata::arrayField(d, "nodes");
        const auto fixed = [](int target, const json& v) {
            return json{{"target", target}, {"keys", json::array({{{"time", 0}, {"interp", 0}, {"value", v}}})}};
        };
        const auto addNode = [&](const json& name, const json& x, const json& y) {
            parts.push_back({{"name", name}, {"parent", ""}, {"tracks", json::array({fixed(7, x), fixed(8, y)})}});
        };
        if (nodes.is_object()) {
            for (const auto& [name, at] : nodes.items()) addNode(name, at.at(0), at.at(1));
        } else {
            for (const json& node : nodes) addNode(node.at("name"), node.value("x", 0.0), node.value("y", 0.0));
        }
        made.push_back({{"name", label.at("name")}, {"length", length}, {"parts", parts}});
    }
    const CellAtlas atlas = packCells(pictures, kMaxStripSide);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const CellAtlas::Place& at = atlas.places[k];
        cells[k]["uv"] = {static_cast<double>(at.x) / atlas.width, static_cast<double>(at.y) / atlas.height,
                          static_cast<double>(at.x + at.width) / atlas.width, static_cast<double>(at.y + at.height) / atlas.height};
    }
    for (const char* key : {"frame", "bottom", "box", "kinds", "nodes", "timed", "figure", "fitBoxes", "draws", "drawsByLabel", "looks", "bodyLook", "color", "headColor", "area"})
        d.erase(key);
    d["form"] = "short";
    d["image"] = {{"width", atlas.width}, {"height", atlas.height}, {"pixels", atlas.pixels}};
    d["cells"] = cells;
    d["labels"] = made;
}

// The words of one line: a literal text, a text of a table ({"table": "StageName.ttb", "key"}) in
// the language asked for, or a list of both, joined.
std::string lineText(const json& line, const std::string& language, const ArtSources& sources) {
    if (line.is_string()) return line.get<std::string>();
    if (line.is_array()) {
        std::string joined;
        for (const json& part : line) joined += lineText(part, language, sources);
        return joined;
    }
    const std::string table = line.at("table").get<std::string>();
    const std::string key = line.at("key").get<std::string>();
    auto found = sources.textTables.find(table);
    if (found == sources.textTables.end()) throw std::runtime_error("no text table \"" + table + "\"");
    const json& texts = found->second.value("texts", json::object());
    if (!texts.contains(key) || !texts[key].contains(language))
        throw std::runtime_error("\"" + table + "\" has no \"" + key + "\" in \"" + language + "\"");
    return texts[key][language].get<std::string>();
}

// Straight-alpha "over": the ink at `coverage` laid over the texel.
uint32_t over(uint32_t texel, uint32_t ink, uint32_t coverage) {
    const uint32_t inkAlpha = (ink >> 24) * coverage / kOpaque;
    const uint32_t baseAlpha = texel >> 24;
    const uint32_t outAlpha = inkAlpha + baseAlpha * (kOpaque - inkAlpha) / kOpaque;
    if (outAlpha == 0) return 0;
    uint32_t out = outAlpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t ci = (ink >> shift) & 0xff, cb = (texel >> shift) & 0xff;
        const uint32_t c = (ci * inkAlpha + cb * baseAlpha * (kOpaque - inkAlpha) / kOpaque) / outAlpha;
        out |= std::min(c, kOpaque) << shift;
    }
    return out;
}

// The words of a panel ({"font": a bitmap-font description, "size": pixels other than the
// font's, "lines": [...], "language", "ink"}), drawn with that font's glyphs one texel a pixel,
// line under line, the inked part centred inside the frame. Words that would cross the frame
// are refused: a picture shows them whole or not at all.
void drawWords(const json& words, const ArtSources& sources, std::vector<uint32_t>& atlas, uint32_t atlasWidth,
               uint32_t oy, uint32_t w, uint32_t h, uint32_t border, uint32_t defaultInk) {
    const std::string fontName = words.at("font").get<std::string>();
    auto font = sources.fonts.find(fontName);
    if (font == sources.fonts.end()) throw std::runtime_error("no font \"" + fontName + "\"");
    std::string error;
    const std::string folder = os::getSystemFontsFolder();
    std::optional<std::vector<uint8_t>> file =
        qordata::readWholeFile(folder + "/" + font->second.at("font").get<std::string>(), error);
    if (!file) throw std::runtime_error(error);
    const float size = words.value("size", font->second.value("size", 16.0f));
    const std::string language = words.value("language", std::string("en"));
    const uint32_t ink = words.value("ink", defaultInk);

    // The lines one under the other, each as tall as the font's line.
    std::vector<qordata::BfbTextPicture> lines;
    uint32_t blockWidth = 0, blockHeight = 0;
    std::string all;
    for (const json& line : words.at("lines")) {
        const std::string text = lineText(line, language, sources);
        std::optional<qordata::BfbTextPicture> drawn =
            qordata::drawBfbText(*file, size, text, font->second.value("wideSpaces", false), error);
        if (!drawn) throw std::runtime_error(error);
        if (!drawn->missing.empty())
            throw std::runtime_error("the font lacks " + qordata::encodeUtf8(drawn->missing.front()) + " of \"" + text + "\"");
        blockWidth = std::max(blockWidth, drawn->width);
        blockHeight += drawn->height;
        all += (all.empty() ? "" : " / ") + text;
        lines.push_back(std::move(*drawn));
    }
    // Each line centred across the block; the inked texels' extent then centres the block.
    std::vector<uint8_t> block(size_t(blockWidth) * blockHeight, 0);
    uint32_t top = 0;
    for (const qordata::BfbTextPicture& line : lines) {
        const uint32_t left = (blockWidth - line.width) / 2;
        for (uint32_t y = 0; y < line.height; ++y)
            for (uint32_t x = 0; x < line.width; ++x) block[size_t(top + y) * blockWidth + left + x] = line.coverage[size_t(y) * line.width + x];
        top += line.height;
    }
    uint32_t x0 = blockWidth, y0 = blockHeight, x1 = 0, y1 = 0;
    for (uint32_t y = 0; y < blockHeight; ++y)
        for (uint32_t x = 0; x < blockWidth; ++x)
            if (block[size_t(y) * blockWidth + x] != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0 || y1 <= y0) throw std::runtime_error("the words \"" + all + "\" draw nothing");
    const uint32_t inset = border + kTextMargin;
    const uint32_t roomW = w > 2 * inset ? w - 2 * inset : 0, roomH = h > 2 * inset ? h - 2 * inset : 0;
    if (x1 - x0 > roomW || y1 - y0 > roomH) {
        throw std::runtime_error("the words \"" + all + "\" (" + std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) +
                                 ") do not fit inside the frame (" + std::to_string(roomW) + " x " + std::to_string(roomH) + ")");
    }
    const uint32_t px = inset + (roomW - (x1 - x0)) / 2, py = inset + (roomH - (y1 - y0)) / 2;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) {
            const uint8_t c = block[size_t(y) * blockWidth + x];
            if (c == 0) continue;
            uint32_t& texel = atlas[(oy + py + y - y0) * atlasWidth + px + x - x0];
            texel = over(texel, ink, c);
        }
}

// A panel's picture: a flat fill or a vertical gradient, an optional frame, an optional arrow,
// an optional numbered figure and optional words, drawn into width x height texels at (ox, oy) of
// the atlas.
void drawPanel(const json& panel, const ArtSources& sources, std::vector<uint32_t>& atlas, uint32_t atlasWidth,
               uint32_t oy) {
    const uint32_t w = panel.at("texels")[0], h = panel.at("texels")[1];
    const uint32_t fill = panel.value("fill", 0xff000000u);
    const uint32_t fill2 = panel.value("fill2", fill);
    const uint32_t frame = panel.value("frame", 0u);
    const uint32_t border = panel.value("border", frame != 0 ? kDefaultBorder : 0u);
    // A frame as thick as half the panel paints every texel in the frame's colour, and the
    // panel shows neither its fill nor, in white, the white label drawn over it.
    if (border * 2 >= std::min(w, h)) throw std::runtime_error("its frame leaves no texel for its fill");
    // A panel drawn without blending shows its fill opaque whatever its alpha; one that blends
    // keeps the alpha of its fill.
    const bool blends = panel.value("blend", 0u) != 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t argb = mix(fill, fill2, static_cast<int32_t>(y), static_cast<int32_t>(std::max(1u, h - 1)), blends);
            if (fill == 0 && fill2 == 0) argb = 0;
            if (x < border || y < border || x + border >= w || y + border >= h) argb = frame;
            atlas[(oy + y) * atlasWidth + x] = argb;
        }
    }
    const std::string arrow = panel.value("arrow", std::string());
    const uint32_t ink = panel.value("ink", 0xffffffffu);
    if (!arrow.empty()) {
        // A triangle pointing up, down, left or right, filling the middle of the panel.
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const int32_t along = arrow == "up" ? static_cast<int32_t>(y) : arrow == "down" ? static_cast<int32_t>(h - 1 - y)
                                      : arrow == "left" ? static_cast<int32_t>(x) : static_cast<int32_t>(w - 1 - x);
                const int32_t across = arrow == "up" || arrow == "down" ? static_cast<int32_t>(x) - static_cast<int32_t>(w / 2)
                                                                        : static_cast<int32_t>(y) - static_cast<int32_t>(h / 2);
                const int32_t extent = static_cast<int32_t>(arrow == "up" || arrow == "down" ? h : w);
                if (along >= extent / 4 && std::abs(across) <= (along - extent / 4) / 2) atlas[(oy + y) * atlasWidth + x] = ink;
            }
        }
    }
    if (panel.contains("figure")) {
        // The number in seven-segment strokes, so that every placeholder shows which one it is.
        static const uint8_t segments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
        const std::string digits = std::to_string(panel.at("figure").get<uint32_t>());
        const uint32_t dh = std::max(5u, h / 2), dw = std::max(3u, dh / 2), t = std::max(1u, dh / 8);
        const uint32_t total = static_cast<uint32_t>(digits.size()) * (dw + t * 2);
        uint32_t x0 = w > total ? (w - total) / 2 : 0;
        // A number of two digits in a small picture was centred onto the frame: its first stroke
        // stood against the frame's left edge. Where the strokes leave the room, they keep a clear
        // texel inside the frame on both sides.
        const uint32_t inked = total - t * 2;
        const uint32_t clear = border != 0 ? border + 1 : 0;
        if (x0 < clear && inked + 2 * clear <= w) x0 = clear;
        const uint32_t y0 = (h - dh) / 2;
        for (char c : digits) {
            const uint8_t on = segments[c - '0'];
            auto bar = [&](uint32_t x, uint32_t y, uint32_t bw, uint32_t bh) {
                for (uint32_t yy = y; yy < y + bh && yy < h; ++yy)
                    for (uint32_t xx = x; xx < x + bw && xx < w; ++xx) atlas[(oy + yy) * atlasWidth + xx] = ink;
            };
            const uint32_t mid = y0 + dh / 2;
            if (on & 0x01) bar(x0, y0, dw, t);
            if (on & 0x02) bar(x0 + dw - t, y0, t, dh / 2);
            if (on & 0x04) bar(x0 + dw - t, mid, t, dh / 2);
            if (on & 0x08) bar(x0, y0 + dh - t, dw, t);
            if (on & 0x10) bar(x0, mid, t, dh / 2);
            if (on & 0x20) bar(x0, y0, t, dh / 2);
            if (on & 0x40) bar(x0, mid - t / 2, dw, t);
            x0 += dw + t * 2;
        }
    }
    if (panel.contains("words")) drawWords(panel.at("words"), sources, atlas, atlasWidth, oy, w, h, border, ink);
}

json constantKey(double value) { return {{"time", 0}, {"interp", 0}, {"value", value}}; }

json track(uint32_t target, json keys) { return {{"target", target}, {"keys", std::move(keys)}}; }

// Two linear keys from a at time 0 to b at the label's end.
json ramp(uint32_t target, double a, double b, double length) {
    return track(target, json::array({{{"time", 0}, {"interp", 1}, {"value", a}}, {{"time", length}, {"interp", 1}, {"value", b}}}));
}

// Layouts and panels: "panels" names pictures ({"texels": [w, h], "size": [w, h] on screen,
// fill, fill2, frame, border, arrow, figure, ink, words}); each label {"name", "length", "panel",
// "motion", "at": [x, y], "panelParent", "nodes": [{"name", "x", "y", "parent", "child", "free"}]}
// shows its panel in a part "body" moved by its motion over its length (fadeIn, fadeOut, slideIn /
// slideOut with "from" / "to" [x, y], shrink, grow, blink, or none), and carries its nodes as parts
// of their own placed where the layout puts them. With "panelParent" the body hangs from that node
// (and follows the nodes in the file, a parent coming first): a scene sequence whose own root
// stands in world units draws only below the node its user hangs back in the scene. Panels lie one
// under the other in one image. With "timed", each label's player ends with the label's length
// rather than at once. A panel's "blend" is the blend mode of the part that shows it (1, "Alpha",
// for a translucent fill to let what lies behind show through; the default 0 draws every texel
// opaque).
void panels(json& d, const ArtSources& sources) {
    const json& pictures = d.at("panels");
    uint32_t width = 1, height = 0;
    for (const auto& [name, panel] : pictures.items()) {
        width = std::max<uint32_t>(width, panel.at("texels")[0]);
        height += panel.at("texels")[1].get<uint32_t>() + 1;
    }
    std::vector<uint32_t> pixels(width * std::max(1u, height), 0);
    std::map<std::string, uint32_t> cellOf;
    json cells = json::array();
    uint32_t y = 0;
    for (const auto& [name, panel] : pictures.items()) {
        try {
            drawPanel(panel, sources, pixels, width, y);
        } catch (const std::exception& e) {
            throw std::runtime_error("panel \"" + name + "\": " + e.what());
        }
        const uint32_t w = panel.at("texels")[0], h = panel.at("texels")[1];
        const json size = panel.value("size", json::array({w, h}));
        cellOf[name] = static_cast<uint32_t>(cells.size());
        cells.push_back({{"quad", {0, 0, size[0], size[1]}},
                         {"uv", {0.0, static_cast<double>(y) / height, static_cast<double>(w) / width,
                                 static_cast<double>(y + h) / height}}});
        y += h + 1;
    }
    const bool timed = d.value("timed", false);
    json labels = json::array();
    for (const json& label : d.at("labels")) {
        const double length = label.value("length", 1.0);
        json parts = json::array();
        json body;
        if (label.contains("panel")) {
            const std::string motion = label.value("motion", std::string("none"));
            const json at = label.value("at", json::array({0, 0}));
            json tracks = json::array({track(0, json::array({constantKey(cellOf.at(label.at("panel").get<std::string>()))}))});
            const double x = at[0], yy = at[1];
            if (motion == "fadeIn") tracks.push_back(ramp(13, 0, 1, length));
            if (motion == "fadeOut") tracks.push_back(ramp(13, 1, 0, length));
            if (motion == "shrink" || motion == "grow") {
                const double a = motion == "shrink" ? 1 : 0, b = 1 - a;
                tracks.push_back(ramp(1, a, b, length));
                tracks.push_back(ramp(2, a, b, length));
            }
            if (motion == "slideIn" || motion == "slideOut") {
                const json other = label.at(motion == "slideIn" ? "from" : "to");
                const double ox = other[0], oy = other[1];
                tracks.push_back(motion == "slideIn" ? ramp(7, ox, x, length) : ramp(7, x, ox, length));
                tracks.push_back(motion == "slideIn" ? ramp(8, oy, yy, length) : ramp(8, yy, oy, length));
            } else {
                tracks.push_back(track(7, json::array({constantKey(x)})));
                tracks.push_back(track(8, json::array({constantKey(yy)})));
            }
            if (motion == "blink") {
                tracks.push_back(track(13, json::array({constantKey(1), {{"time", length / 2}, {"interp", 0}, {"value", 0}}})));
            }
            // A track's next-to-last key marks where its player ends, which for a constant or a
            // ramp is its first; with "timed" every track holds its last value to the label's length.
            if (timed) {
                for (json& t : tracks) {
                    json& keys = t.at("keys");
                    const json hold = {{"time", length}, {"interp", 0}, {"value", keys.back().at("value")}};
                    for (int k = 0; k < 2; ++k) keys.push_back(hold);
                }
            }
            body = {{"name", "body"}, {"parent", label.value("panelParent", std::string())}, {"tracks", tracks}};
            const uint32_t blend = pictures.at(label.at("panel").get<std::string>()).value("blend", 0u);
            if (blend != 0) body["blend"] = blend;
        }
        // A body below one of the nodes is written after them.
        const bool bodyLast = !body.is_null() && label.contains("panelParent");
        if (!body.is_null() && !bodyLast) parts.push_back(body);
        for (const json& node : qordata::arrayField(label, "nodes")) {
            // A node its user places ("free": true) carries no keys, which would put it back
            // where the layout has it on the animation's first frame.
            json tracks = json::array();
            if (!node.value("free", false)) {
                tracks.push_back(track(7, json::array({constantKey(node.value("x", 0.0))})));
                tracks.push_back(track(8, json::array({constantKey(node.value("y", 0.0))})));
            }
            json part = {{"name", node.at("name")}, {"parent", node.value("parent", std::string())}, {"tracks", tracks}};
            // A node may show a label of a sequence file: "child": [file, label].
            if (node.contains("child")) {
                part["child"] = {{"kind", 0}, {"resource", node.at("child").at(0)}, {"label", node.at("child").at(1)}};
            }
            parts.push_back(part);
        }
        if (bodyLast) parts.push_back(std::move(body));
        labels.push_back({{"name", label.at("name")}, {"length", length}, {"parts", parts}});
    }
    d.erase("panels");
    d.erase("timed");
    d["form"] = "short";
    d["image"] = {{"width", width}, {"height", std::max(1u, height)}, {"pixels", pixels}};
    d["cells"] = cells;
    d["labels"] = labels;
}

using Art = std::function<void(json&, const ArtSources&)>;

const std::map<std::string, Art>& artTable() {
    static const std::map<std::string, Art> table = {
        {"stageChips", [](json& d, const ArtSources&) { stageChips(d); }},
        {"effectFrames", [](json& d, const ArtSources&) { effectFrames(d); }},
        {"panels", &panels},
    };
    return table;
}

} // namespace

bool drawArt(json& description, std::string& error) { return drawArt(description, ArtSources{}, error); }

bool drawArt(json& description, const ArtSources& sources, std::string& error) {
    if (!description.contains("art")) return true;
    const std::string name = description.value("art", std::string());
    auto found = artTable().find(name);
    if (found == artTable().end()) {
        error = "no art called \"" + name + "\"";
        return false;
    }
    try {
        found->second(description, sources);
    } catch (const std::exception& e) {
        error = "art \"" + name + "\": " + e.what();
        return false;
    }
    description.erase("art");
    return true;
}

} // namespace sampledata
