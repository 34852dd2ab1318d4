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
    cell.line(cx - limb / 2, hip, cx - limb / 2 - stride, y0 + limb / 2, limb, style.body);
    cell.line(cx + limb / 2, hip, cx + limb / 2 + stride, y0 + limb / 2, limb, style.body);
    cell.fillRect(cx - w * kTorsoOfWidth, hip, cx + w * kTorsoOfWidth, shoulder + 1.0f, style.body);
    // The front arm reaches for the nearest blow, or hangs.
    const float sx = cx + w * kTorsoOfWidth - limb / 2, sy = shoulder - limb / 2;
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

CellPicture headCell(const json& area, uint32_t frame, uint32_t frames, uint32_t argb) {
    const Box b = boxOf(area);
    CellPicture cell = cellAround({b});
    // One texel inside the box, so that the outline closes round the face within it.
    cell.fillEllipse(b.cx, b.cy, b.w / 2 - kMargin, b.h / 2 - kMargin, argb);
    const float eyeY = b.bottom() + b.h * kEyeHeightOfHead, eye = std::max(1.0f, b.w * kEyeOfHead);
    for (float side : {-1.0f, 1.0f}) cell.fillEllipse(b.cx + side * b.w * kEyeApartOfHead, eyeY, eye, eye, kEye);
    const float open = frames > 1 && frame % 2 != 0 ? b.h * kJawOpenOfHead : 0.0f;
    const float jawY = b.bottom() + b.h * kJawHeightOfHead, halfJaw = b.w * kJawWidthOfHead / 2;
    cell.fillRect(b.cx - halfJaw, jawY - open - 1.0f, b.cx + halfJaw, jawY, kOutline);
    cell.outline(kOutline);
    return cell;
}

CellPicture emptyCell() { return CellPicture(0, 0, 1, 1); }

} // namespace sampledata
