#include "tests/game/main/TextFrames.h"

#include "engine/core/QorMatrix.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextSprite.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/hud/cTextSprite.h"
#include "platform/gpu/Surface.h"
#include "tests/game/main/ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace textframes {
namespace {

// Half the picture's native size.
constexpr float kHalfWidth = 213.0f;
constexpr float kHalfHeight = 120.0f;
// The thinnest frame the panels draw: a text closer to a picture's edge than this lies on its
// frame.
constexpr float kFrameEdge = 2.0f;
// Boxes closer than this count as touching rather than overlapping (world units are whole
// pixels, the sums of float offsets are not quite).
constexpr float kSlack = 0.01f;

Box emptyBox() {
    const float big = std::numeric_limits<float>::max();
    return {big, big, -big, -big};
}

bool isEmpty(const Box& b) { return b.left > b.right || b.bottom > b.top; }

void grow(Box& b, const QorVec3& p) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack && b.bottom < a.top - kSlack;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack && inner.bottom >= outer.bottom - kSlack &&
           inner.top <= outer.top + kSlack;
}

Box shrunk(const Box& b, float by) { return {b.left + by, b.bottom + by, b.right - by, b.top - by}; }

std::string describe(const Box& b) {
    std::ostringstream out;
    out << "x " << b.left << ".." << b.right << ", y " << b.bottom << ".." << b.top;
    return out.str();
}

// The world matrix the sprite renderer uses for a sprite.
QorMatrix drawnMatrix(QorSOSprite& sprite) {
    QorMatrix world = sprite.getWorldMatrix();
    if (sprite.snapToPixels != 0) {
        float numbers[16];
        std::memcpy(numbers, world.m, sizeof numbers);
        numbers[12] = std::trunc(numbers[12]);
        numbers[13] = std::trunc(numbers[13]);
        world.setElements(numbers);
    }
    return world;
}

void addSection(Box& box, const QorMatrix& world, const QorSharedBuffer* blob, const uint8_t* section) {
    QorSOSprite::QorSectionView view;
    if (blob == nullptr || section == nullptr || !QorSOSprite::readSection(blob, section, view)) return;
    for (uint32_t i = 0; i < view.vertexCount; ++i) {
        const uint8_t* v = view.vertices + uint64_t(i) * view.vertexSize;
        float xyz[3];
        std::memcpy(xyz, v, sizeof xyz);
        grow(box, world.transformCoord(QorVec3(xyz[0], xyz[1], xyz[2])));
    }
}

// A text sprite's renderer hangs below the text sprite's own parameters.
const cTextSprite* textOf(const QorSceneGraph::QorSO& object) {
    const auto* text = dynamic_cast<const cTextSprite*>(object.parent);
    return text != nullptr && text->textSprite && text->textSprite->sprite.get() == &object ? text : nullptr;
}

// A picture of a lower layer is no frame of a text that lies inside a picture drawn over it
// (the text's own window over the menu below it).
bool hiddenUnder(const Drawn& text, const Drawn& picture, const std::vector<Drawn>& drawn) {
    for (const Drawn& cover : drawn) {
        if (!cover.text && cover.layer > picture.layer && cover.layer <= text.layer &&
            inside(text.box, shrunk(cover.box, kFrameEdge)))
            return true;
    }
    return false;
}

} // namespace

std::vector<Drawn> drawnThings() {
    std::vector<Drawn> out;
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene == nullptr || !scene->params().sceneGraph) return out;
    QorSceneGraph& graph = *scene->params().sceneGraph;
    for (int32_t layer = 0; layer < QorSceneGraph::kLayerCount; ++layer) {
        QorSceneGraph::QorSO* head = graph.head(layer);
        if (head == nullptr) continue;
        for (QorSceneGraph::QorSO* o = head->next; o != head; o = o->next) {
            if (o->kind != QorSceneGraph::kKindSprite || o->isVisible() == 0 || o->getWorldModColor().a <= 0.0f) continue;
            auto& sprite = static_cast<QorSOSprite&>(*o);
            const QorMatrix world = drawnMatrix(sprite);
            Drawn drawn;
            drawn.box = emptyBox();
            drawn.layer = layer;
            // The quads drawn: a glyph's quad is its picture, a text's the union of its glyphs'.
            addSection(drawn.box, world, sprite.geometry.get(), sprite.section);
            for (const auto& record : sprite.batchList) addSection(drawn.box, world, record.geometry.get(), record.section);
            if (const cTextSprite* text = textOf(*o)) {
                if (sprite.clipRect[2] != 0.0f && !isEmpty(drawn.box)) {
                    const float* c = sprite.clipRect;
                    drawn.windowed = true;
                    drawn.window = {c[0], c[1], c[0] + c[2], c[1] + c[3]};
                    drawn.whole = drawn.box;
                    drawn.box = intersect(drawn.box, drawn.window);
                }
                drawn.text = true;
                drawn.name = text->text.getCStr();
            }
            // A text its window hides is kept: it is meant to be seen.
            if (!isEmpty(drawn.box) || drawn.windowed) out.push_back(drawn);
        }
    }
    return out;
}

std::vector<std::string> textFaults(float scale, int32_t firstLayer) {
    std::vector<Drawn> drawn = drawnThings();
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.layer < firstLayer; }), drawn.end());
    const auto native = [scale](const Box& b) { return Box{b.left / scale, b.bottom / scale, b.right / scale, b.top / scale}; };
    for (Drawn& d : drawn) {
        d.box = native(d.box);
        d.window = native(d.window);
        d.whole = native(d.whole);
    }
    const Box screen{-kHalfWidth, -kHalfHeight, kHalfWidth, kHalfHeight};
    std::vector<std::string> faults;
    for (const Drawn& text : drawn) {
        if (!text.text) continue;
        if (isEmpty(text.box)) {
            faults.push_back("\"" + text.name + "\" (" + describe(text.whole) + ") is hidden by its window at " +
                             describe(text.window));
            continue;
        }
        const std::string what = "\"" + text.name + "\" (" + describe(text.box) + ")";
        if (!inside(text.box, screen)) faults.push_back(what + " leaves the screen");
        for (const Drawn& picture : drawn) {
            // A background behind the whole screen frames nothing, and a window drawn over the
            // text from a higher layer (a question over its menu) hides it on purpose.
            if (picture.text || picture.layer > text.layer || inside(screen, picture.box) || !overlaps(text.box, picture.box))
                continue;
            if (inside(text.box, shrunk(picture.box, kFrameEdge)) || hiddenUnder(text, picture, drawn)) continue;
            faults.push_back(what + " crosses the edge of a picture at " + describe(picture.box));
        }
    }
    return faults;
}

::testing::AssertionResult textShownInWindow(const programrun::ProgramRun& run, int32_t windowLayer, int32_t textLayer) {
    const gpu::Surface* picture = run.picture();
    if (picture == nullptr) return ::testing::AssertionFailure() << "no picture drawn";
    const float scale = float(picture->width()) / (kHalfWidth * 2.0f);
    const Box screen{-kHalfWidth * scale, -kHalfHeight * scale, kHalfWidth * scale, kHalfHeight * scale};
    const std::vector<Drawn> drawn = drawnThings();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    bool window = false;
    for (const Drawn& panel : drawn) {
        if (panel.text || panel.layer != windowLayer) continue;
        window = true;
        result << "\n  a window at " << describe(panel.box);
        if (!inside(panel.box, screen)) {
            result << ", off the screen";
            continue;
        }
        for (const Drawn& text : drawn) {
            if (!text.text || text.layer != textLayer || text.name.empty() || isEmpty(text.box)) continue;
            if (inside(text.box, panel.box)) return ::testing::AssertionSuccess();
            result << "\n  \"" << text.name << "\" outside it at " << describe(text.box);
        }
    }
    if (!window) result << "\n  no window drawn in layer " << windowLayer;
    return result;
}

::testing::AssertionResult textsInFrames(const programrun::ProgramRun& run, int32_t firstLayer) {
    const gpu::Surface* picture = run.picture();
    if (picture == nullptr) return ::testing::AssertionFailure() << "no picture drawn";
    const std::vector<std::string> faults = textFaults(float(picture->width()) / (kHalfWidth * 2.0f), firstLayer);
    if (faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (const std::string& fault : faults) result << "\n  " << fault;
    return result;
}

} // namespace textframes
