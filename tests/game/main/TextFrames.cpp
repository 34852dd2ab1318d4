#include "tests/game/main/TextFrames.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextSprite.h"
#include "engine/storage/QorSResPool.h"
#include "game/app/cResStringTable.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/support/game/SampleTree.h"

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
// A text keeps this far inside a picture's edge: the panels' frame lines are up to two pixels
// wide, and a letter that touches the line reads as lying on it.
constexpr float kFrameEdge = 2.5f;
// A picture beside a text that does not frame it keeps this far from its letters.
constexpr float kClear = 1.0f;
// Two texts on one line closer than this read as one word, unless a space stands between them.
constexpr float kWordGap = 3.0f;
// Texts whose heights overlap by more than this part of the lower one stand on one line.
constexpr float kSameLine = 0.5f;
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

// A glyph is one quad, four vertices.
constexpr uint32_t kQuadVertices = 4;

// Grows box by the section's vertices and, when quads is given, adds each quad's own box.
void addSection(Box& box, const QorMatrix& world, const QorSharedBuffer* blob, const uint8_t* section,
                std::vector<Box>* quads = nullptr) {
    QorSOSprite::QorSectionView view;
    if (blob == nullptr || section == nullptr || !QorSOSprite::readSection(blob, section, view)) return;
    for (uint32_t i = 0; i < view.vertexCount; ++i) {
        const uint8_t* v = view.vertices + uint64_t(i) * view.vertexSize;
        float xyz[3];
        std::memcpy(xyz, v, sizeof xyz);
        const QorVec3 p = world.transformCoord(QorVec3(xyz[0], xyz[1], xyz[2]));
        grow(box, p);
        if (quads == nullptr) continue;
        if (i % kQuadVertices == 0) quads->push_back(emptyBox());
        grow(quads->back(), p);
    }
}

// A text sprite's renderer hangs below the text sprite's own parameters.
const cTextSprite* textOf(const QorSceneGraph::QorSO& object) {
    const auto* text = dynamic_cast<const cTextSprite*>(object.parent);
    return text != nullptr && text->textSprite && text->textSprite->sprite.get() == &object ? text : nullptr;
}

// The glyph names a text draws, as the bitmap layout reads them: each character (a tab as the
// space), and with markup the picture of each emoji tag; other tags draw nothing.
std::vector<std::string> glyphNames(const std::string& text, bool markup) {
    const QorSFontEng* fonts = QorSFontEng::instance();
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size();) {
        if (markup && text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string::npos) break;  // a tag cut off by the end does nothing
            const std::string tag = text.substr(i + 1, end - i - 1);
            const size_t slash = tag.find('/');
            if (slash != std::string::npos && tag.compare(0, slash, "emoji") == 0) {
                const std::string name = tag.substr(slash + 1, tag.find('/', slash + 1) - slash - 1);
                std::string glyph = name;
                if (fonts != nullptr) {
                    auto alias = fonts->glyphAliases.find(hashName(name.c_str()));
                    if (alias != fonts->glyphAliases.end()) glyph = alias->second.getCStr();
                }
                names.push_back(glyph);
            }
            i = end + 1;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        const std::string character = text.substr(i, length);
        i += length;
        if (character == "\n") continue;
        names.push_back(character == "\t" ? " " : character);
    }
    return names;
}

std::vector<std::string> missingGlyphs(const cTextSprite& text) {
    std::vector<std::string> missing;
    const QorSFontEng* fonts = QorSFontEng::instance();
    QorSResPool* pool = QorSResPool::instance();
    const QorTextStyle& style = text.textSprite->style;
    const auto* font = pool != nullptr ? dynamic_cast<const QorResBMPFont*>(pool->findResource(style.fontName.getHash())) : nullptr;
    if (font == nullptr || fonts == nullptr) return missing;
    const uint8_t* section = font->findLanguageSection(fonts->language.getHash());
    if (section == nullptr) return {"the whole language section \"" + std::string(fonts->language.getCStr()) + "\""};
    for (const std::string& name : glyphNames(text.text.getCStr(), style.markup == 1)) {
        if (!font->findGlyph(section, name.c_str()) && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    }
    return missing;
}

// The text tables of the sample tree, by their file names.
const std::vector<std::string>& textTableNames() {
    static const std::vector<std::string> names = sampleTreeFilesEndingIn(".ttb");
    return names;
}

// The loaded table that holds the text as a key whose text in the current language is another
// one: the text shows the key where the player should read the key's text.
std::string shownKey(const std::string& text) {
    if (text.empty() || text.find_first_of("<\n") != std::string::npos) return {};
    sApplication* app = sApplication::instance();
    QorSResPool* pool = QorSResPool::instance();
    if (app == nullptr || pool == nullptr) return {};
    const uint32_t language = uint32_t(app->localParams->languageKind);
    for (const std::string& name : textTableNames()) {
        const auto* table = dynamic_cast<const cResStringTable*>(pool->findResource(hashName(name.c_str())));
        QorKEMString found;
        if (table != nullptr && cResStringTable::lookup(found, table, text.c_str(), language) && text != found.getCStr())
            return name + "'s key, whose text is \"" + found.getCStr() + "\"";
    }
    return {};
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

bool fullScreen(const Drawn& picture, const Box& screen) { return inside(screen, picture.box); }

// The smallest picture of the text's layer or below that holds it: the window it is read in.
const Drawn* windowOf(const Drawn& text, const std::vector<Drawn>& drawn, const Box& screen) {
    const Drawn* best = nullptr;
    for (const Drawn& d : drawn) {
        if (d.text || d.layer > text.layer || fullScreen(d, screen) || !inside(text.box, shrunk(d.box, kFrameEdge))) continue;
        const float area = (d.box.right - d.box.left) * (d.box.top - d.box.bottom);
        if (best == nullptr || area < (best->box.right - best->box.left) * (best->box.top - best->box.bottom)) best = &d;
    }
    return best;
}

// A panel: a picture with a text of its own inside it.
bool holdsText(const Drawn& picture, const std::vector<Drawn>& drawn) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& t) {
        return t.text && !isEmpty(t.box) && t.layer >= picture.layer && inside(t.box, shrunk(picture.box, kFrameEdge));
    });
}

// A text that a window of a higher layer (a picture with texts of its own) lies over: a question
// drawn over its menu, which hides it with everything on it.
bool underWindow(const Drawn& text, const std::vector<Drawn>& drawn) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
        return !d.text && d.layer > text.layer && overlaps(d.box, text.box) && holdsText(d, drawn);
    });
}

// A text a picture of a higher layer lies over: a question drawn over its menu hides it.
bool coveredText(const Drawn& text, const std::vector<Drawn>& drawn) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const Drawn& d) { return !d.text && d.layer > text.layer && overlaps(d.box, text.box); });
}

bool endsWithSpace(const std::string& s) { return !s.empty() && (s.back() == ' ' || s.back() == '\n'); }
bool startsWithSpace(const std::string& s) { return !s.empty() && (s.front() == ' ' || s.front() == '\n'); }

// Two texts that overlap, or stand on one line with less than a word's gap and no space between.
std::string meeting(const Drawn& a, const Drawn& b) {
    if (overlaps(a.box, b.box)) return "overlaps";
    const float shared = std::min(a.box.top, b.box.top) - std::max(a.box.bottom, b.box.bottom);
    const float lower = std::min(a.box.top - a.box.bottom, b.box.top - b.box.bottom);
    if (lower <= 0.0f || shared < kSameLine * lower) return {};
    const Drawn& left = a.box.left <= b.box.left ? a : b;
    const Drawn& right = &left == &a ? b : a;
    const float gap = right.box.left - left.box.right;
    if (gap < kWordGap && !endsWithSpace(left.name) && !startsWithSpace(right.name)) return "runs into";
    return {};
}

} // namespace

void useWindowScale(const programrun::ProgramFolder& folder, int scale) {
    const std::string config = "[Display]\nResolution=" + std::to_string(scale - 1) + "\n";
    programrun::writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

float windowScale() {
    const sApplication* app = sApplication::instance();
    return app != nullptr && app->localParams ? app->localParams->pictureScale : 1.0f;
}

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
            const cTextSprite* text = textOf(*o);
            std::vector<Box> glyphs;
            addSection(drawn.box, world, sprite.geometry.get(), sprite.section, text != nullptr ? &glyphs : nullptr);
            for (const auto& record : sprite.batchList)
                addSection(drawn.box, world, record.geometry.get(), record.section, text != nullptr ? &glyphs : nullptr);
            if (text != nullptr) {
                if (sprite.clipRect[2] != 0.0f && !isEmpty(drawn.box)) {
                    const float* c = sprite.clipRect;
                    drawn.windowed = true;
                    drawn.window = {c[0], c[1], c[0] + c[2], c[1] + c[3]};
                    drawn.whole = drawn.box;
                    drawn.box = intersect(drawn.box, drawn.window);
                    // A line the window's top or bottom edge runs through shows only a part of its
                    // letters; a ticker's side edges cut letters as it scrolls, on purpose.
                    drawn.lineCut = std::any_of(glyphs.begin(), glyphs.end(), [&](const Box& g) {
                        const auto through = [&](float edge) { return g.bottom < edge - kSlack && g.top > edge + kSlack; };
                        return g.right > drawn.window.left && g.left < drawn.window.right &&
                               (through(drawn.window.top) || through(drawn.window.bottom));
                    });
                }
                drawn.text = true;
                drawn.name = text->text.getCStr();
                if (!isEmpty(drawn.box)) {
                    drawn.missingGlyphs = missingGlyphs(*text);
                    drawn.shownKey = shownKey(drawn.name);
                }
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
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& text = drawn[i];
        if (!text.text) continue;
        if (isEmpty(text.box)) {
            faults.push_back("\"" + text.name + "\" (" + describe(text.whole) + ") is hidden by its window at " +
                             describe(text.window));
            continue;
        }
        const std::string what = "\"" + text.name + "\" (" + describe(text.box) + ")";
        if (!inside(text.box, screen)) faults.push_back(what + " leaves the screen");
        if (text.lineCut && !underWindow(text, drawn)) faults.push_back(what + " has a line cut by the top or bottom of its window at " + describe(text.window));
        for (const std::string& glyph : text.missingGlyphs) faults.push_back(what + " draws the missing-glyph picture for \"" + glyph + "\"");
        if (!text.shownKey.empty()) faults.push_back(what + " shows " + text.shownKey);
        const Box around = shrunk(text.box, -kClear);
        for (const Drawn& picture : drawn) {
            if (picture.text || fullScreen(picture, screen) || !overlaps(around, picture.box)) continue;
            // A window drawn over the text from a higher layer (a question over its menu) hides it
            // on purpose; a mark or an icon drawn over it only spoils it.
            if (picture.layer > text.layer) {
                if (!holdsText(picture, drawn) && !underWindow(text, drawn))
                    faults.push_back(what + " lies under a picture at " + describe(picture.box));
                continue;
            }
            if (inside(text.box, shrunk(picture.box, kFrameEdge)) || hiddenUnder(text, picture, drawn)) continue;
            faults.push_back(what + " crosses the edge of a picture at " + describe(picture.box));
        }
        // The window the text is read in lies on a panel below it (a picture that holds texts of
        // its own), across that panel's edge, unless it is a question drawn over those texts.
        if (const Drawn* window = windowOf(text, drawn, screen)) {
            for (const Drawn& below : drawn) {
                if (below.text || below.layer >= window->layer || fullScreen(below, screen) || !overlaps(window->box, below.box) ||
                    inside(window->box, below.box) || inside(below.box, window->box) || !holdsText(below, drawn))
                    continue;
                // The window with what holds it above the panel: a question's button in its window.
                Box over = window->box;
                for (const Drawn& holder : drawn) {
                    if (!holder.text && holder.layer > below.layer && !fullScreen(holder, screen) && inside(window->box, holder.box))
                        over = {std::min(over.left, holder.box.left), std::min(over.bottom, holder.box.bottom),
                                std::max(over.right, holder.box.right), std::max(over.top, holder.box.top)};
                }
                const bool overTexts = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& t) {
                    return t.text && t.layer < window->layer && inside(t.box, below.box) && overlaps(t.box, over);
                });
                if (!overTexts)
                    faults.push_back(what + ": its window at " + describe(window->box) + " lies across the edge of a picture at " +
                                     describe(below.box));
            }
        }
        if (coveredText(text, drawn)) continue;
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& other = drawn[j];
            if (!other.text || isEmpty(other.box) || coveredText(other, drawn)) continue;
            const std::string how = meeting(text, other);
            if (!how.empty()) faults.push_back(what + " " + how + " \"" + other.name + "\" (" + describe(other.box) + ")");
        }
    }
    return faults;
}

::testing::AssertionResult textShownInWindow(const programrun::ProgramRun&, int32_t windowLayer, int32_t textLayer) {
    const float scale = windowScale();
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

::testing::AssertionResult textsInFrames(const programrun::ProgramRun&, int32_t firstLayer) {
    const float scale = windowScale();
    const std::vector<std::string> faults = textFaults(scale, firstLayer);
    if (faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << " at window scale " << scale;
    for (const std::string& fault : faults) result << "\n  " << fault;
    return result;
}

::testing::AssertionResult matchesAt(const programrun::ProgramRun& run, int scale, const char* golden, int goldenScale) {
    return scale == goldenScale ? run.matches(golden) : ::testing::AssertionSuccess();
}

} // namespace textframes
