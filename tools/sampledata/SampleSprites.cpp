#include "tools/sampledata/SampleSprites.h"

#include "tools/QordataDescription.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sampledata {

namespace {

using nlohmann::json;

// Around every figure and shell, so that it stands out on light and dark backdrops alike.
constexpr uint32_t kOutline = 0xff101018u;
constexpr uint32_t kSkin = 0xfff0c8a0u;
constexpr uint32_t kEye = 0xff101018u;
constexpr uint32_t kShellCore = 0xfffffff0u;
// A shell's body lets what it flies over show through; a blast can be as large as a body.
constexpr uint32_t kShellAlpha = 0xc0000000u;
// The ring's thickness in texels and the radius it starts from.
constexpr int32_t kRingThickness = 2;
constexpr int32_t kRingStart = 2;
// A figure's proportions, as parts of its height or width.
constexpr float kHeadOfWidth = 0.3f;
constexpr float kLegsOfHeight = 0.38f;
constexpr float kTorsoOfWidth = 0.36f;
constexpr float kLimbOfWidth = 0.2f;
constexpr float kMinLimb = 2.0f;
// How far a walking figure's feet swing, and from how many frames on a label walks.
constexpr float kStride = 3.0f;
constexpr uint32_t kWalkingFrames = 4;
// A struck weapon's core, as a part of its box, and the texels of its edge.
constexpr float kBladeCore = 0.35f;
constexpr float kBladeEdge = 1.0f;
// A shell's bright core grows and shrinks between these parts of its box.
constexpr float kShellCoreSmall = 0.3f;
constexpr float kShellCoreLarge = 0.55f;
// A glow shrinks to this part of its box on every other frame.
constexpr float kGlowBreath = 0.85f;
// Texels left around a drawn shape for its outline.
constexpr int32_t kMargin = 1;
// A block's lit top edge and the joints between its courses, in texels.
constexpr float kBlockTopEdge = 2.0f;
constexpr float kBlockCourse = 16.0f;
// A head's eyes and jaw, as parts of its box; the jaw opens by this part on every other frame.
constexpr float kEyeHeightOfHead = 0.62f;
constexpr float kEyeApartOfHead = 0.2f;
constexpr float kEyeOfHead = 0.09f;
constexpr float kJawHeightOfHead = 0.28f;
constexpr float kJawWidthOfHead = 0.5f;
constexpr float kJawOpenOfHead = 0.12f;
// A creature's eyes and mouth, as parts of its body's width or height: white eyes with pupils
// that look ahead, a mouth with two fangs below them, and a darker foot.
constexpr uint32_t kEyeWhite = 0xfff8f8f0u;
constexpr float kCreatureEyeApart = 0.42f;
constexpr float kCreatureEyeOfSide = 0.15f;
constexpr float kCreatureMinEye = 1.2f;
constexpr float kPupilOfEye = 0.55f;
constexpr float kPupilAhead = 0.4f;
constexpr float kMinPupil = 0.6f;
// What a body strikes with beyond itself (a claw, a fist) is drawn in the colour of what hurts.
constexpr uint32_t kBlowColour = 0xffff5030u;
constexpr float kCreatureMouthOfHeight = 0.1f;
constexpr float kCreatureMouthOfWidth = 0.7f;
constexpr float kCreatureFootOfHeight = 0.18f;
// A boss's plate: its lit top and shaded foot as parts of its height, at least a texel each.
constexpr float kPlateLitOfHeight = 0.12f;
constexpr float kPlateShadeOfHeight = 0.25f;
// An icon's default size, and the proportions of its shapes as parts of that size.
constexpr float kIconSize = 12.0f;
constexpr float kPointHalf = 0.6f;
constexpr float kHeartLobe = 0.25f;
constexpr float kCrystalHalfWidth = 0.35f;
constexpr float kArrowHead = 0.5f;
constexpr float kArrowShaft = 0.17f;
constexpr float kShieldTop = 0.45f;
constexpr float kShieldHalfWidth = 0.42f;
constexpr float kChevronDepth = 0.35f;
constexpr float kChevronApart = 0.4f;
constexpr float kFaceOfDisc = 0.62f;
constexpr float kFruitOfSize = 0.42f;
constexpr float kStemOfSize = 0.2f;
constexpr float kKeyRing = 0.25f;
constexpr float kKeyHole = 0.1f;
constexpr float kKeyTooth = 0.3f;
constexpr float kSwordGuard = 0.3f;
constexpr float kSwordHilt = 0.25f;
constexpr float kPlusArm = 0.25f;
constexpr float kPipSide = 2.0f;
constexpr float kPipStep = 3.0f;
constexpr uint32_t kPipsPerRow = 3;
constexpr float kGlowOfSize = 0.75f;
constexpr uint32_t kSteel = 0xffe8eef8u;
constexpr uint32_t kStem = 0xff704020u;
constexpr uint32_t kLeaf = 0xff40b040u;
constexpr uint32_t kDefaultIconColour = 0xffffd040u;
// Lines of one texel and two, for an icon's strokes.
constexpr float kThinStroke = 1.0f;
constexpr float kStroke = 2.0f;

struct Box {
    float cx = 0, cy = 0, w = 0, h = 0;
    float left() const { return cx - w / 2; }
    float right() const { return cx + w / 2; }
    float bottom() const { return cy - h / 2; }
    float top() const { return cy + h / 2; }
};

Box boxOf(const json& b) { return {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()}; }

// The whole texels around every box, `margin` more on every side: {left, bottom, right, top}.
std::array<int32_t, 4> texelsAround(const std::vector<Box>& boxes, int32_t margin) {
    float x0 = boxes.front().left(), x1 = boxes.front().right(), y0 = boxes.front().bottom(), y1 = boxes.front().top();
    for (const Box& b : boxes) {
        x0 = std::min(x0, b.left());
        x1 = std::max(x1, b.right());
        y0 = std::min(y0, b.bottom());
        y1 = std::max(y1, b.top());
    }
    return {static_cast<int32_t>(std::floor(x0)) - margin, static_cast<int32_t>(std::floor(y0)) - margin,
            static_cast<int32_t>(std::ceil(x1)) + margin, static_cast<int32_t>(std::ceil(y1)) + margin};
}

// The whole texels around every box, with room for the outline.
CellPicture cellAround(const std::vector<Box>& boxes) {
    const auto [left, bottom, right, top] = texelsAround(boxes, kMargin);
    return CellPicture(left, bottom, static_cast<uint32_t>(right - left), static_cast<uint32_t>(top - bottom));
}

uint32_t darker(uint32_t argb) {
    uint32_t out = argb & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) out |= (((argb >> shift) & 0xffu) * 2 / 3) << shift;
    return out;
}

uint32_t lighter(uint32_t argb) {
    uint32_t out = argb & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (argb >> shift) & 0xffu;
        out |= ((c + 0xffu) / 2) << shift;
    }
    return out;
}

// A figure inside its box: legs from the box's bottom, a torso, an arm and a head at its top.
void drawStanding(CellPicture& cell, const Box& body, const FigureStyle& style, const std::vector<Box>& strikes,
                  uint32_t frame, uint32_t frames) {
    const float w = body.w, cx = body.cx, y0 = body.bottom(), top = body.top();
    const float head = std::max(kMinLimb, w * kHeadOfWidth);
    const float hip = y0 + body.h * kLegsOfHeight, limb = std::max(kMinLimb, w * kLimbOfWidth);
    const float shoulder = top - head * 2.0f;
    const float stride = frames >= kWalkingFrames ? (frame % 2 == 0 ? kStride : -kStride) : 0.0f;
    // The torso spans the box that touches the map, its outline on the box's sides; without one
    // it keeps to its part of the damage box.
    const float halfTorso = style.terrainWidth > 0.0f ? style.terrainWidth / 2 - kMargin : w * kTorsoOfWidth;
    cell.line(cx - limb / 2, hip, cx - limb / 2 - stride, y0 + limb / 2, limb, style.body);
    cell.line(cx + limb / 2, hip, cx + limb / 2 + stride, y0 + limb / 2, limb, style.body);
    cell.fillRect(cx - halfTorso, hip, cx + halfTorso, shoulder + 1.0f, style.body);
    // The front arm reaches for the nearest blow, or hangs.
    const float sx = cx + halfTorso - limb / 2, sy = shoulder - limb / 2;
    if (!strikes.empty()) {
        const Box& b = strikes.front();
        const float tx = std::clamp(sx, b.left(), b.right()), ty = std::clamp(sy, b.bottom(), b.top());
        cell.line(sx, sy, tx, ty, limb, style.body);
    } else {
        cell.line(sx, sy, sx, hip + limb, limb, style.body);
    }
    cell.fillEllipse(cx, top - head, head, head, kSkin);
    cell.put(static_cast<int32_t>(std::floor(cx + head / 2)), static_cast<int32_t>(std::floor(top - head)), kEye);
}

// A figure on its side along its box, the head at the front.
void drawLying(CellPicture& cell, const Box& body, const FigureStyle& style) {
    const float head = std::max(kMinLimb, body.h / 2);
    cell.fillRect(body.left(), body.bottom(), body.right() - head * 2, body.top() - head / 2, style.body);
    cell.fillEllipse(body.right() - head, body.bottom() + head, head, head, kSkin);
}

// A giant's body: a column as wide as its box, up to the head at its top, so that every part of
// the box where a blow lands is drawn.
void drawPillar(CellPicture& cell, const Box& body, const FigureStyle& style) {
    const float head = std::max(kMinLimb, body.w * kHeadOfWidth);
    cell.fillRect(body.left(), body.bottom(), body.right(), body.top() - head, style.body);
    cell.fillEllipse(body.cx, body.top() - head, head, head, kSkin);
    cell.put(static_cast<int32_t>(std::floor(body.cx + head / 2)), static_cast<int32_t>(std::floor(body.top() - head)), kEye);
}

void drawBat(CellPicture& cell, const Box& body, const FigureStyle& style, uint32_t frame) {
    const float limb = kMinLimb;
    const float tip = frame % 2 == 0 ? body.top() : body.bottom() + body.h / 4;
    cell.line(body.cx, body.cy, body.left(), tip, limb, style.body);
    cell.line(body.cx, body.cy, body.right(), tip, limb, style.body);
    cell.fillEllipse(body.cx, body.cy, body.w / 5, body.h / 3, style.body);
    cell.put(static_cast<int32_t>(std::floor(body.cx + 1)), static_cast<int32_t>(std::floor(body.cy + 1)), kSkin);
}

void drawStrike(CellPicture& cell, const Box& b, uint32_t argb) {
    cell.fillEllipse(b.cx, b.cy, b.w / 2, b.h / 2, argb);
    const bool wide = b.w >= b.h;
    const float core = (wide ? b.h : b.w) * kBladeCore;
    if (wide) {
        cell.line(b.left() + kBladeEdge, b.cy, b.right() - kBladeEdge, b.cy, std::max(1.0f, core), lighter(argb));
    } else {
        cell.line(b.cx, b.bottom() + kBladeEdge, b.cx, b.top() - kBladeEdge, std::max(1.0f, core), lighter(argb));
    }
}

} // namespace

CellPicture ringCell(uint32_t side, int32_t lift, uint32_t frame, uint32_t frames, uint32_t argb) {
    const int32_t half = static_cast<int32_t>(side) / 2;
    CellPicture cell(-half, lift - half, side, side);
    const int32_t outer = kRingStart + static_cast<int32_t>((side / 2 - kRingStart) * (frame + 1) / frames);
    const int32_t inner = outer - kRingThickness;
    for (int32_t y = -half; y < half; ++y) {
        for (int32_t x = -half; x < half; ++x) {
            // Measured from the texel's corner nearest the centre, as the rings always were.
            const int32_t r2 = x * x + y * y;
            if (r2 <= outer * outer && r2 >= inner * inner) cell.put(x, lift - 1 - y, argb);
        }
    }
    return cell;
}

CellPicture ringOverBoxes(const json& boxes, uint32_t side, int32_t centreX, int32_t centreY, uint32_t argb) {
    // A box mirrored by a negative width or height covers the same texels.
    std::vector<Box> held;
    for (const json& b : boxes) {
        const Box box = boxOf(b);
        held.push_back({box.cx, box.cy, std::fabs(box.w), std::fabs(box.h)});
    }
    if (side != 0) {
        const float both = static_cast<float>(side / 2 * 2);
        held.push_back({static_cast<float>(centreX), static_cast<float>(centreY), both, both});
    }
    const auto [left, bottom, x1, y1] = texelsAround(held, 0);
    const int32_t right = std::max(left + 1, x1), top = std::max(bottom + 1, y1);
    CellPicture cell(left, bottom, static_cast<uint32_t>(right - left), static_cast<uint32_t>(top - bottom));
    const float cx = static_cast<float>(left + right) / 2, cy = static_cast<float>(bottom + top) / 2;
    const float rx = static_cast<float>(right - left) / 2, ry = static_cast<float>(top - bottom) / 2;
    const float ix = rx - kRingThickness, iy = ry - kRingThickness;
    for (int32_t y = bottom; y < top; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const bool inside = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0f;
            const bool hollow = ix > 0.0f && iy > 0.0f && (dx * dx) / (ix * ix) + (dy * dy) / (iy * iy) < 1.0f;
            if (inside && !hollow) cell.put(x, y, argb);
        }
    }
    return cell;
}

CellPicture figureCell(const FigureStyle& style, const json& label, const json& cell, uint32_t frame, uint32_t frames) {
    // The body fills its damage box; the outline around it reaches the position below, where
    // the feet stand.
    const json& damage = qordata::arrayField(cell, "damage");
    Box body = damage.empty() ? Box{0.0f, style.lift + style.height / 2, style.width, style.height - 2.0f * kMargin}
                              : boxOf(damage.at(0));
    if (body.bottom() < kMargin) {
        // A box down to the position (a squat) gives its lowest row to the outline of the feet.
        const float top = body.top();
        body.h = std::max(1.0f, top - kMargin);
        body.cy = top - body.h / 2;
    }
    const std::string pose = label.value("pose", std::string());
    if (pose == "lying" && damage.empty()) {
        const float h = style.width / 2;
        body = {0.0f, kMargin + h / 2, style.height, h};
    }
    std::vector<Box> strikes;
    for (const json& b : qordata::arrayField(cell, "attack")) strikes.push_back(boxOf(b));
    std::vector<Box> all = strikes;
    all.push_back(body);
    if (style.terrainWidth > 0.0f) all.push_back({body.cx, body.cy, style.terrainWidth - 2.0f * kMargin, body.h});
    CellPicture picture = cellAround(all);
    for (const Box& b : strikes) drawStrike(picture, b, style.weapon);
    if (pose == "bat") {
        drawBat(picture, body, style, frame);
    } else if (pose == "pillar") {
        drawPillar(picture, body, style);
    } else if (pose == "lying" || body.w > body.h) {
        drawLying(picture, body, style);
    } else {
        drawStanding(picture, body, style, strikes, frame, frames);
    }
    picture.outline(kOutline);
    return picture;
}

CellPicture shellCell(const json& boxes, uint32_t frame, uint32_t frames, uint32_t argb) {
    std::vector<Box> all;
    for (const json& b : boxes) all.push_back(boxOf(b));
    CellPicture cell = cellAround(all);
    const float core = frames > 1 && frame % 2 != 0 ? kShellCoreLarge : kShellCoreSmall;
    for (const Box& b : all) cell.fillEllipse(b.cx, b.cy, b.w / 2, b.h / 2, (argb & 0x00ffffffu) | kShellAlpha);
    for (const Box& b : all) cell.fillEllipse(b.cx, b.cy, b.w / 2 * core, b.h / 2 * core, kShellCore);
    // A pocket between overlapping lobes takes the shell's colour rather than a dark outline
    // inside it, which reads as an eye.
    cell.fillHoles((argb & 0x00ffffffu) | kShellAlpha);
    cell.outline(kOutline);
    return cell;
}

CellPicture glowCell(const json& area, uint32_t frame, uint32_t frames, uint32_t argb) {
    const Box b = boxOf(area);
    CellPicture cell = cellAround({b});
    const float breath = frames > 1 && frame % 2 != 0 ? kGlowBreath : 1.0f;
    cell.fillEllipse(b.cx, b.cy, b.w / 2 * breath, b.h / 2 * breath, argb);
    return cell;
}

CellPicture blockCell(const json& area, uint32_t argb) {
    const Box b = boxOf(area);
    CellPicture cell = cellAround({b});
    // The body lets what stands behind it show through (a boss drawn in an earlier pass); its lit
    // top, where bodies stand, is opaque.
    const uint32_t body = (argb & 0x00ffffffu) | kShellAlpha;
    cell.fillRect(b.left(), b.bottom(), b.right(), b.top(), body);
    for (float y = b.top() - kBlockCourse; y > b.bottom(); y -= kBlockCourse)
        cell.fillRect(b.left(), y, b.right(), y + 1.0f, (darker(argb) & 0x00ffffffu) | kShellAlpha);
    cell.fillRect(b.left(), b.top() - kBlockTopEdge, b.right(), b.top(), lighter(argb));
    cell.outline(kOutline);
    return cell;
}

namespace {

// A creature's face over its box: a filled ellipse a texel inside it, two eyes and a jaw that opens
// on every other frame.
void drawHead(CellPicture& cell, const Box& b, uint32_t frame, uint32_t frames, uint32_t argb) {
    cell.fillEllipse(b.cx, b.cy, b.w / 2 - kMargin, b.h / 2 - kMargin, argb);
    const float eyeY = b.bottom() + b.h * kEyeHeightOfHead, eye = std::max(1.0f, b.w * kEyeOfHead);
    for (float side : {-1.0f, 1.0f}) cell.fillEllipse(b.cx + side * b.w * kEyeApartOfHead, eyeY, eye, eye, kEye);
    const float open = frames > 1 && frame % 2 != 0 ? b.h * kJawOpenOfHead : 0.0f;
    const float jawY = b.bottom() + b.h * kJawHeightOfHead, halfJaw = b.w * kJawWidthOfHead / 2;
    cell.fillRect(b.cx - halfJaw, jawY - open - 1.0f, b.cx + halfJaw, jawY, kOutline);
}

// An enemy's body: a domed blob a texel inside its box, a darker foot that parts as it walks, two
// eyes that look ahead and a mouth with two fangs where there is room for one.
void drawCreature(CellPicture& cell, const Box& b, uint32_t frame, uint32_t frames, uint32_t argb) {
    const float w = b.w, h = b.h;
    const float rx = std::max(kMinLimb / 2, w / 2 - kMargin), bottom = b.cy - h / 2 + kMargin;
    const float ry = std::max(kMinLimb / 2, std::min(rx, h / 2 - kMargin));
    const float domeY = b.cy + h / 2 - kMargin - ry;
    cell.fillEllipse(b.cx, domeY, rx, ry, argb);
    cell.fillRect(b.cx - rx, bottom, b.cx + rx, domeY, argb);
    const float foot = std::max(1.0f, h * kCreatureFootOfHeight);
    cell.fillRect(b.cx - rx, bottom, b.cx + rx, bottom + foot, darker(argb));
    if (frames > 1 && frame % 2 != 0) cell.fillRect(b.cx - rx / 4, bottom, b.cx + rx / 4, bottom + foot, 0u);
    const float side = std::min(w, h);
    const float eye = std::max(kCreatureMinEye, side * kCreatureEyeOfSide);
    const float eyeY = std::max(bottom + foot + eye * 2, domeY);
    const float pupil = std::max(kMinPupil, eye * kPupilOfEye);
    for (float s : {-1.0f, 1.0f}) {
        const float ex = b.cx + s * rx * kCreatureEyeApart;
        cell.fillEllipse(ex, eyeY, eye, eye, kEyeWhite);
        cell.fillEllipse(ex + eye * kPupilAhead, eyeY, pupil, pupil, kEye);
    }
    const float mouthTop = eyeY - eye - 1.0f, mouth = std::max(1.0f, h * kCreatureMouthOfHeight);
    const float open = frames > 1 && frame % 2 != 0 ? mouth : 0.0f;
    const float halfMouth = std::max(1.0f, rx * kCreatureMouthOfWidth / 2);
    if (mouthTop - mouth - open > bottom + foot) {
        cell.fillRect(b.cx - halfMouth, mouthTop - mouth - open, b.cx + halfMouth, mouthTop, kEye);
        for (float s : {-1.0f, 1.0f}) {
            cell.put(static_cast<int32_t>(std::floor(b.cx + s * (halfMouth - 0.5f))), static_cast<int32_t>(std::floor(mouthTop - 0.5f)),
                     kEyeWhite);
        }
    }
}

// A plate over its box, lit along its top and shaded along its foot.
void drawPlate(CellPicture& cell, const Box& b, uint32_t argb) {
    cell.fillRect(b.left(), b.bottom(), b.right(), b.top(), argb);
    const float lit = std::max(1.0f, b.h * kPlateLitOfHeight), shade = std::max(1.0f, b.h * kPlateShadeOfHeight);
    cell.fillRect(b.left(), b.bottom(), b.right(), b.bottom() + shade, darker(argb));
    cell.fillRect(b.left(), b.top() - lit, b.right(), b.top(), lighter(argb));
}

Box unmirrored(const json& b) {
    const Box raw = boxOf(b);
    return {raw.cx, raw.cy, std::fabs(raw.w), std::fabs(raw.h)};
}

bool holds(const Box& outer, const Box& inner) {
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.bottom() >= outer.bottom() &&
           inner.top() <= outer.top();
}

} // namespace

CellPicture bodyCell(const std::string& look, const json& area, const json& boxes, uint32_t frame, uint32_t frames,
                     uint32_t argb) {
    const Box body = unmirrored(area);
    std::vector<Box> all = {body}, more, blows;
    for (const json& b : qordata::arrayField(boxes, "damage")) {
        const Box box = unmirrored(b);
        all.push_back(box);
        if (!holds(body, box)) more.push_back(box);
    }
    for (const json& b : qordata::arrayField(boxes, "attack")) {
        const Box box = unmirrored(b);
        all.push_back(box);
        if (!holds(body, box)) blows.push_back(box);
    }
    CellPicture cell = cellAround(all);
    for (const Box& b : more) drawPlate(cell, b, darker(argb));
    for (const Box& b : blows) drawStrike(cell, b, kBlowColour);
    if (look == "head") {
        drawHead(cell, body, frame, frames, argb);
    } else if (look == "creature") {
        drawCreature(cell, body, frame, frames, argb);
    } else {
        drawPlate(cell, body, argb);
    }
    cell.outline(kOutline);
    return cell;
}

namespace {

// A shape filled row by row: each row of texels from `y0` to `y1` (sprite space) spans the
// half-width the function gives for the row's middle, around x = 0.
template <typename HalfWidth>
void fillRows(CellPicture& cell, float y0, float y1, uint32_t argb, HalfWidth halfWidth) {
    for (float y = std::floor(y0); y < y1; y += 1.0f) {
        // A point keeps its two middle texels, so that a shape that ends in one reaches its row.
        const float half = halfWidth(y + 0.5f);
        if (half > 0.0f) cell.fillRect(-std::max(half, kPointHalf), y, std::max(half, kPointHalf), y + 1.0f, argb);
    }
}

void drawIconShape(CellPicture& cell, const std::string& shape, float s, uint32_t c, uint32_t pips) {
    const float base = static_cast<float>(kMargin), mid = base + s / 2, top = base + s;
    if (shape == "heart") {
        const float r = s * kHeartLobe, lobes = top - r;
        fillRows(cell, base, lobes, c, [&](float y) { return (y - base) / (lobes - base) * s / 2; });
        for (float side : {-1.0f, 1.0f}) cell.fillEllipse(side * r, lobes, r, r, c);
        cell.fillEllipse(-r, lobes + r / 3, r / 3, r / 3, lighter(c));
    } else if (shape == "crystal") {
        const float half = s * kCrystalHalfWidth;
        fillRows(cell, base, top, c, [&](float y) { return half * (1.0f - std::fabs(y - mid) / (s / 2)); });
        fillRows(cell, mid, top, lighter(c), [&](float y) { return half / 2 * (1.0f - (y - mid) / (s / 2)); });
    } else if (shape == "coin") {
        cell.fillEllipse(0.0f, mid, s / 2, s / 2, c);
        cell.fillEllipse(0.0f, mid, s / 2 - kStroke, s / 2 - kStroke, darker(c));
        cell.fillEllipse(0.0f, mid, s / 2 - kStroke - kThinStroke, s / 2 - kStroke - kThinStroke, c);
        cell.fillEllipse(-s / 6, mid + s / 6, kThinStroke, kThinStroke, lighter(c));
    } else if (shape == "arrow") {
        const float neck = top - s * kArrowHead;
        fillRows(cell, neck, top, c, [&](float y) { return (top - y) / (top - neck) * s / 2; });
        cell.fillRect(-s * kArrowShaft, base, s * kArrowShaft, neck, c);
    } else if (shape == "shield") {
        const float shoulder = base + s * kShieldTop, half = s * kShieldHalfWidth;
        cell.fillRect(-half, shoulder, half, top, c);
        fillRows(cell, base, shoulder, c, [&](float y) { return (y - base) / (shoulder - base) * half; });
        cell.fillRect(-kThinStroke / 2, base + kStroke, kThinStroke / 2, top - kThinStroke, lighter(c));
        cell.fillRect(-half + kStroke, top - s / 3, half - kStroke, top - s / 3 + kThinStroke, lighter(c));
    } else if (shape == "chevrons") {
        for (float x0 : {-s / 2 + kThinStroke, -s / 2 + kThinStroke + s * kChevronApart}) {
            cell.line(x0, top - kThinStroke, x0 + s * kChevronDepth, mid, kStroke, c);
            cell.line(x0 + s * kChevronDepth, mid, x0, base + kThinStroke, kStroke, c);
        }
    } else if (shape == "face") {
        cell.fillEllipse(0.0f, mid, s / 2, s / 2, c);
        const float face = s / 2 * kFaceOfDisc;
        cell.fillEllipse(0.0f, mid, face, face, kSkin);
        for (float side : {-1.0f, 1.0f}) cell.put(static_cast<int32_t>(std::floor(side * face / 2)), static_cast<int32_t>(std::floor(mid)), kEye);
    } else if (shape == "fruit") {
        const float r = s * kFruitOfSize;
        cell.fillEllipse(0.0f, base + r, r, r, c);
        cell.line(0.0f, base + r * 2 - kThinStroke, s * kStemOfSize / 2, top, kThinStroke, kStem);
        cell.fillEllipse(s * kStemOfSize, top - kThinStroke, s * kStemOfSize, kThinStroke, kLeaf);
        cell.fillEllipse(-r / 2, base + r * 1.3f, kThinStroke, kThinStroke, lighter(c));
    } else if (shape == "key") {
        const float ring = s * kKeyRing, ringY = top - ring;
        cell.fillEllipse(0.0f, ringY, ring, ring, c);
        cell.fillEllipse(0.0f, ringY, s * kKeyHole, s * kKeyHole, 0u);
        cell.fillRect(-kThinStroke, base, kThinStroke, ringY - ring + kThinStroke, c);
        for (float y : {base, base + kStroke * 1.5f}) cell.fillRect(kThinStroke, y, s * kKeyTooth, y + kThinStroke * 1.5f, c);
    } else if (shape == "sword") {
        const float hilt = base + s * kSwordHilt;
        fillRows(cell, hilt, top, kSteel, [&](float y) { return y > top - kStroke ? kThinStroke / 2 : kThinStroke; });
        cell.fillRect(-s * kSwordGuard, hilt - kThinStroke, s * kSwordGuard, hilt + kThinStroke, c);
        cell.fillRect(-kThinStroke / 2 - 0.5f, base, kThinStroke / 2 + 0.5f, hilt, darker(c));
    } else {
        // A badge: a sub-weapon, its number in pips.
        cell.fillRect(-s / 2 + kThinStroke, base, s / 2 - kThinStroke, top, c);
        cell.fillRect(-s / 2, base + kThinStroke, s / 2, top - kThinStroke, c);
        cell.fillRect(-s / 2 + kThinStroke, top - kStroke, s / 2 - kThinStroke, top, lighter(c));
        const uint32_t rows = (pips + kPipsPerRow - 1) / kPipsPerRow;
        for (uint32_t k = 0; k < pips; ++k) {
            const uint32_t row = k / kPipsPerRow, inRow = std::min(kPipsPerRow, pips - row * kPipsPerRow);
            const float x = (static_cast<float>(k % kPipsPerRow) - (static_cast<float>(inRow) - 1) / 2) * kPipStep;
            const float y = mid + ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * kPipStep;
            cell.fillRect(x - kPipSide / 2, y - kPipSide / 2, x + kPipSide / 2, y + kPipSide / 2, kShellCore);
        }
    }
}

} // namespace

CellPicture iconCell(const json& icon, uint32_t frame, uint32_t frames) {
    const float s = icon.value("size", kIconSize);
    const uint32_t colour = icon.value("color", kDefaultIconColour);
    const std::string shape = icon.value("shape", std::string("badge"));
    const bool glow = icon.contains("glow");
    const float reach = glow ? std::max(s / 2, s * kGlowOfSize) : s / 2;
    const int32_t left = static_cast<int32_t>(std::floor(-reach)) - kMargin;
    const uint32_t width = static_cast<uint32_t>(std::ceil(reach * 2)) + 2 * kMargin + 1;
    const uint32_t height = static_cast<uint32_t>(std::ceil(std::max(s, reach * 2))) + 2 * kMargin + 1;
    CellPicture cell(left, 0, width, height);
    drawIconShape(cell, shape, s, colour, icon.value("pips", 0u));
    if (icon.value("plus", false)) {
        const float cy = kMargin + s / 2, arm = s * kPlusArm;
        cell.fillRect(-arm, cy - kThinStroke, arm, cy + kThinStroke, kShellCore);
        cell.fillRect(-kThinStroke, cy - arm, kThinStroke, cy + arm, kShellCore);
    }
    cell.outline(kOutline);
    if (!glow) return cell;
    // The light lies behind the outlined shape, which keeps its edge against it.
    CellPicture lit(left, 0, width, height);
    const float breath = frames > 1 && frame % 2 != 0 ? kGlowBreath : 1.0f;
    lit.fillEllipse(0.0f, kMargin + s / 2, reach * breath, reach * breath, icon.at("glow").get<uint32_t>());
    for (int32_t y = 0; y < static_cast<int32_t>(height); ++y) {
        for (int32_t x = left; x < left + static_cast<int32_t>(width); ++x) {
            if (cell.at(x, y) != 0) lit.put(x, y, cell.at(x, y));
        }
    }
    return lit;
}

CellPicture emptyCell() { return CellPicture(0, 0, 1, 1); }

} // namespace sampledata
