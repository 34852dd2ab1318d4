// What strikes and is struck is drawn: every sprite file of the sample tree, read back as the game
// reads it, and in every frame of every label each attack and damage box lies within the picture
// that frame draws. A box beyond its picture strikes a player out of nothing, or takes blows where
// nothing is drawn while the blows that meet the picture pass through it.
#include "engine/core/QorHashName.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSHitEng.h"
#include "engine/render/QorByteView.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSOSprite.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataOsb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sampleboxes {

namespace fs = std::filesystem;
using nlohmann::json;

// How far, in sprite units, a box may reach past the picture its frame draws. The sample art's
// figures are drawn in proportion to their box rather than over all of it: a standing body's torso
// and legs end a texel inside its box on either side, a bat's wings two texels above its box's
// foot. Two units cover them; a blow that lands that close to what is drawn reads as a touch. Beyond
// that a blow lands, or strikes, where a player sees nothing.
constexpr float kMargin = 2.0f;
// A texel counts as drawn from this alpha on: a glow or a shell lets what lies behind show
// through, and is seen; a fainter texel is not.
constexpr uint32_t kDrawnAlpha = 0x80;
// The alpha of a little-endian ARGB word is its last byte.
constexpr uint32_t kAlphaByte = 3;
constexpr uint32_t kBytesPerTexel = 4;
// Texture format 0: 32-bit ARGB, the one the sample art writes.
constexpr uint32_t kFormatArgb = 0;
constexpr uint32_t kVertexUOffset = 12;
constexpr uint32_t kVertexVOffset = 16;
constexpr uint32_t kVerticesPerTriangle = 3;
// The corners of a rectangle: 0 its lower and 1 its upper bound on each axis.
constexpr float kSquareCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

// An axis-aligned rectangle of sprite space (y upwards); empty until a point is added.
struct Extent {
    float x0 = std::numeric_limits<float>::infinity(), y0 = std::numeric_limits<float>::infinity();
    float x1 = -std::numeric_limits<float>::infinity(), y1 = -std::numeric_limits<float>::infinity();
    bool empty() const { return x0 > x1; }
    void add(float x, float y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    void add(const Extent& e) {
        if (e.empty()) return;
        add(e.x0, e.y0);
        add(e.x1, e.y1);
    }
};

std::string describe(const Extent& e) {
    if (e.empty()) return "nothing";
    std::ostringstream out;
    out << "x " << e.x0 << " to " << e.x1 << ", y " << e.y0 << " to " << e.y1;
    return out.str();
}

// A box of one frame that reaches past the picture of that frame.
struct Finding {
    std::string file;
    std::string label;
    float time = 0.0f;
    const char* list = "";
    Extent box;
    Extent picture;
};

// The image of a sequence block as its loader takes it: the "diffuse" texture's texels, 32-bit
// ARGB words stored little-endian inside the block.
struct Image {
    const uint8_t* texels = nullptr;
    uint32_t width = 0, height = 0;
    uint32_t alphaAt(int64_t x, int64_t y) const {
        if (texels == nullptr || x < 0 || y < 0 || x >= int64_t(width) || y >= int64_t(height)) return 0;
        return texels[(size_t(y) * width + size_t(x)) * kBytesPerTexel + kAlphaByte];
    }
};

std::optional<Image> imageOf(const std::vector<uint8_t>& block, std::string& error) {
    const std::optional<QorResObjSeq::Contents> contents = QorResObjSeq::parse(block);
    if (!contents) {
        error = "the block does not parse";
        return std::nullopt;
    }
    for (const QorResObjSeq::Texture& t : contents->textures) {
        if (t.key != hashName("diffuse")) continue;
        if (t.format != kFormatArgb || uint64_t(t.texels.length) < uint64_t(t.width) * t.height * kBytesPerTexel) {
            error = "the image is not one of whole ARGB texels";
            return std::nullopt;
        }
        return Image{block.data() + t.texels.offset, t.width, t.height};
    }
    return Image{};
}

// The label hashes of a loaded file, walking its label tree from the root.
std::vector<uint32_t> labelsOf(const QorResObjSeq& file) {
    std::vector<uint32_t> labels;
    if (!file.data || file.labelCapacity == 0) return labels;
    const QorByteView data(file.data->data, file.data->size);
    std::vector<int32_t> open = {0};
    std::set<int32_t> seen;
    while (!open.empty()) {
        const int32_t index = open.back();
        open.pop_back();
        if (index < 0 || uint32_t(index) >= file.labelCapacity || !seen.insert(index).second) continue;
        const uint64_t at = file.labelBase + uint64_t(index) * QorResObjSeq::kLabelRecordSize;
        labels.push_back(data.u32or0(at + 4));
        int32_t left = -1, right = -1;
        data.i32(at + 12, left);
        data.i32(at + 16, right);
        open.push_back(right);
        open.push_back(left);
    }
    return labels;
}

// What a cell draws, in the cell's own space: the texels of its triangles that are drawn, each
// texel's whole square.
Extent cellPicture(const QorObjSeq& seq, const uint8_t* section, const Image& image) {
    Extent drawn;
    QorSOSprite::QorSectionView view;
    if (section == nullptr || !QorSOSprite::readSection(seq.cells.get(), section, view)) return drawn;
    struct Corner {
        float x, y, u, v;
    };
    const auto corner = [&](uint16_t index) {
        const uint8_t* v = view.vertices + size_t(index) * view.vertexSize;
        return Corner{qorLoadF32(v), qorLoadF32(v + 4), qorLoadF32(v + kVertexUOffset) * float(image.width),
                      qorLoadF32(v + kVertexVOffset) * float(image.height)};
    };
    for (uint32_t i = 0; i + kVerticesPerTriangle <= view.indexCount; i += kVerticesPerTriangle) {
        const Corner a = corner(qorLoadU16(view.indices + i * 2)), b = corner(qorLoadU16(view.indices + i * 2 + 2)),
                     c = corner(qorLoadU16(view.indices + i * 2 + 4));
        // Barycentric weights of a texel point in the triangle's texture space; the same weights
        // place it in the cell's space.
        const float det = (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
        if (std::fabs(det) < std::numeric_limits<float>::epsilon()) continue;
        const auto weights = [&](float u, float v, float& wb, float& wc) {
            wb = ((u - a.u) * (c.v - a.v) - (c.u - a.u) * (v - a.v)) / det;
            wc = ((b.u - a.u) * (v - a.v) - (u - a.u) * (b.v - a.v)) / det;
        };
        const int64_t u0 = int64_t(std::floor(std::min({a.u, b.u, c.u}))), u1 = int64_t(std::ceil(std::max({a.u, b.u, c.u})));
        const int64_t v0 = int64_t(std::floor(std::min({a.v, b.v, c.v}))), v1 = int64_t(std::ceil(std::max({a.v, b.v, c.v})));
        // The drawn texels' rectangle in the image, then its corners in the cell: the cells map
        // the image onto their quads without turning it.
        Extent texels;
        for (int64_t ty = v0; ty < v1; ++ty) {
            for (int64_t tx = u0; tx < u1; ++tx) {
                if (image.alphaAt(tx, ty) < kDrawnAlpha) continue;
                float wb = 0, wc = 0;
                weights(float(tx) + 0.5f, float(ty) + 0.5f, wb, wc);
                if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
                texels.add(float(tx), float(ty));
                texels.add(float(tx + 1), float(ty + 1));
            }
        }
        if (texels.empty()) continue;
        for (const auto& square : kSquareCorners) {
            float wb = 0, wc = 0;
            weights(square[0] != 0.0f ? texels.x1 : texels.x0, square[1] != 0.0f ? texels.y1 : texels.y0, wb, wc);
            const float wa = 1.0f - wb - wc;
            drawn.add(wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y);
        }
    }
    return drawn;
}

// A cell's picture carried through the node's transforms into the sequence's space. Sprites and
// boxes are scaled, mirrored and moved, never turned, so the corners of the cell's rectangle
// bound the picture there as the hit engine bounds the boxes.
Extent placed(QorObjSeq& seq, QorObjSeq::QorNode& node, const Extent& cell) {
    Extent out;
    if (cell.empty()) return out;
    QorMatrix toSeq;
    toSeq.setIdentity();
    node.sprite->concatLocalMatrices(&seq, toSeq);
    for (const auto& square : kSquareCorners) {
        const QorVec3 p = toSeq.transformCoord({square[0] != 0.0f ? cell.x1 : cell.x0, square[1] != 0.0f ? cell.y1 : cell.y0, 0.0f});
        out.add(p.x, p.y);
    }
    return out;
}

// The boxes' extents in the sequence's space, placed as the hit engine places them.
std::vector<Extent> boxesOf(QorObjSeq& seq, std::vector<QorSHitEng::QorHitEntry>& entries) {
    std::vector<Extent> out;
    for (QorSHitEng::QorHitEntry& entry : entries) {
        QorSHitEng::prepareEntry(entry, &seq);
        for (uint32_t b = 0; b < entry.boxCount; ++b) {
            const QorSHitEng::QorHitRect r = QorSHitEng::boxRect(entry, entry.boxes[b]);
            Extent e;
            e.add(r.centerX - r.width / 2.0f, r.centerY - r.height / 2.0f);
            e.add(r.centerX + r.width / 2.0f, r.centerY + r.height / 2.0f);
            out.push_back(e);
        }
    }
    return out;
}

bool reachesPast(const Extent& box, const Extent& picture) {
    return picture.empty() || box.x0 < picture.x0 - kMargin || box.x1 > picture.x1 + kMargin ||
           box.y0 < picture.y0 - kMargin || box.y1 > picture.y1 + kMargin;
}

// Loads a block under its logical name into the recording engine's pool, as the game's loader
// builds it, and checks every frame of every label: a frame begins at each key of a cell track.
class BoxChecker {
public:
    std::vector<Finding> check(const std::string& name, const std::vector<uint8_t>& block,
                               const std::map<uint32_t, std::string>& labelNames) {
        std::vector<Finding> findings;
        std::string error;
        const std::optional<Image> image = imageOf(block, error);
        if (!image) {
            ADD_FAILURE() << name << ": " << error;
            return findings;
        }
        QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
        std::memcpy(bytes->data, block.data(), block.size());
        gfx_.begin();
        QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB(name.c_str(), bytes));
        gfx_.submit();
        if (loader->failed != 0) {
            ADD_FAILURE() << name << " does not load";
            return findings;
        }
        QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
        QorSHitEng::QorHitParams hits;
        seq->hitParams = &hits;
        if (!seq->bindResource(hashName(name.c_str()))) {
            ADD_FAILURE() << name << " is not in the pool";
            return findings;
        }
        // Cells are shared by many frames and labels: each one's picture is found once.
        std::map<const uint8_t*, Extent> cellPictures;
        for (uint32_t label : labelsOf(*loader->resource)) {
            QorObjSeq::QorPlayer::SPtr player = seq->play(label, nullptr, 1, 1.0f);
            if (!player) continue;
            std::set<float> starts;
            for (const QorObjSeq::QorKeyPlayer& kp : player->keyPlayers) {
                if (kp.target != 0) continue;
                for (uint32_t k = 0; k < kp.keyCount; ++k) starts.insert(kp.keyTime(k));
            }
            const auto named = labelNames.find(label);
            for (float t : starts) {
                player->seek(t);
                hits.attackEntries.clear();
                hits.damageEntries.clear();
                player->update(0.0f);
                Extent picture;
                for (const QorObjSeq::QorNode::SPtr& node : seq->activeNodes) {
                    node->writeValues();
                    if (node->isVisible() == 0 || !(node->modColor.a > 0.0f)) continue;
                    const uint8_t* section = node->sprite->section;
                    auto cell = cellPictures.find(section);
                    if (cell == cellPictures.end()) cell = cellPictures.emplace(section, cellPicture(*seq, section, *image)).first;
                    picture.add(placed(*seq, *node, cell->second));
                }
                const std::string labelName = named != labelNames.end() ? named->second : std::to_string(label);
                const auto report = [&](const char* list, std::vector<QorSHitEng::QorHitEntry>& entries) {
                    for (const Extent& box : boxesOf(*seq, entries)) {
                        if (reachesPast(box, picture)) findings.push_back({name, labelName, t, list, box, picture});
                    }
                };
                report("attack", hits.attackEntries);
                report("damage", hits.damageEntries);
            }
        }
        return findings;
    }

private:
    RecordingGraphics gfx_;
};

// Every label name of the sprite descriptions under the data folder, by logical file name and
// label hash.
std::map<std::string, std::map<uint32_t, std::string>> describedLabels() {
    std::map<std::string, std::map<uint32_t, std::string>> names;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(QOR_TEST_SOURCE_DIR) + "/../data")) {
        if (entry.path().extension() != ".json") continue;
        // Read whole, and parsed only when it can describe a sprite file: the data folder's
        // descriptions are megabytes, most of them maps and texts.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(static_cast<size_t>(entry.file_size()), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (text.find("\"osb\"") == std::string::npos) continue;
        const json description = json::parse(text, nullptr, false);
        if (!description.is_object() || description.value("writer", std::string()) != "osb") continue;
        auto& file = names[description.at("file").get<std::string>()];
        for (const json& label : description.at("data").value("labels", json::array())) {
            if (label.contains("name") && label.at("name").is_string()) {
                const std::string name = label.at("name");
                file[hashName(name.c_str())] = name;
            }
        }
    }
    return names;
}

// The labels whose boxes may lie outside their pictures, each with its reason: a box that is a
// trigger, say, rather than a body that strikes or is struck. None needs it today.
struct Exception {
    const char* file;
    const char* label;
    const char* reason;
};
const std::vector<Exception> kExceptions = {};

bool excepted(const Finding& f) {
    for (const Exception& e : kExceptions) {
        if (f.file == e.file && f.label == e.label) return true;
    }
    return false;
}

// The check itself, on a file of its own: an image whose left half is opaque and right half
// clear, cells that show either half with boxes of their own, and labels that place them.
TEST(SampleBoxes, TheCheckPlacesPicturesAndBoxesAsTheGameDoes) {
    const auto key = [](double time, double value) { return json{{"time", time}, {"interp", 0}, {"value", value}}; };
    const auto label = [](const char* name, json tracks) {
        const json part = {{"name", "body"}, {"parent", ""}, {"tracks", std::move(tracks)}};
        return json{{"name", name}, {"length", 10}, {"parts", json::array({part})}};
    };
    const auto cellTrack = [](json keys) { return json{{"target", 0}, {"keys", std::move(keys)}}; };
    const auto fixed = [&](int target, double value) { return json{{"target", target}, {"keys", json::array({key(0, value)})}}; };
    constexpr uint32_t kSide = 8, kOpaque = 0xff102030u;
    std::vector<uint32_t> pixels(size_t(kSide) * 2 * kSide, 0u);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) pixels[size_t(y) * 2 * kSide + x] = kOpaque;
    const json quad = {4, 4, kSide, kSide}, left = {0, 0, 0.5, 1}, right = {0.5, 0, 1, 1};
    json description = {
        {"form", "short"},
        {"image", {{"width", 2 * kSide}, {"height", kSide}, {"pixels", pixels}}},
        {"cells", json::array({
                      {{"quad", quad}, {"uv", left}, {"attack", json::array({json::array({4, 4, 8, 8, 0})})}},
                      {{"quad", quad}, {"uv", right}, {"damage", json::array({json::array({4, 4, 8, 8, 0})})}},
                      {{"quad", quad}, {"uv", left}, {"damage", json::array({json::array({4, 4, 14, 8, 0})})}},
                  })},
        {"labels", json::array({
                       label("fits", json::array({cellTrack(json::array({key(0, 0)}))})),
                       label("clear", json::array({cellTrack(json::array({key(0, 1)}))})),
                       label("wide", json::array({cellTrack(json::array({key(0, 2)}))})),
                       // Mirrored and moved: the picture and the box go together.
                       label("moved", json::array({cellTrack(json::array({key(0, 0)})), fixed(1, -1.0), fixed(7, 20.0)})),
                       label("later", json::array({cellTrack(json::array({key(0, 0), key(5, 2), key(10, 2)}))})),
                   })},
    };
    std::string error;
    const std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(description, "", error);
    ASSERT_TRUE(block) << error;
    std::map<uint32_t, std::string> names;
    for (const char* name : {"fits", "clear", "wide", "moved", "later"}) names[hashName(name)] = name;
    BoxChecker checker;
    std::set<std::pair<std::string, float>> found;
    for (const Finding& f : checker.check("BoxFixture.osb", *block, names)) found.insert({f.label, f.time});
    const std::set<std::pair<std::string, float>> expected = {{"clear", 0.0f}, {"wide", 0.0f}, {"later", 5.0f}, {"later", 10.0f}};
    EXPECT_EQ(found, expected);
}

TEST(SampleBoxes, EveryBoxOfEveryFrameLiesWithinThePictureThatFrameDraws) {
    const std::vector<std::string> files = sampleTreeFilesEndingIn(".osb");
    ASSERT_FALSE(files.empty()) << "no sprite files in " << builtSampleTree();
    const auto names = describedLabels();
    BoxChecker checker;
    std::set<std::pair<std::string, std::string>> used;
    for (const std::string& file : files) {
        std::string error;
        const std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        if (!block) {
            ADD_FAILURE() << error;
            continue;
        }
        const auto named = names.find(file);
        const std::map<uint32_t, std::string> noNames;
        for (const Finding& f : checker.check(file, *block, named != names.end() ? named->second : noNames)) {
            if (excepted(f)) {
                used.insert({f.file, f.label});
                continue;
            }
            ADD_FAILURE() << f.file << " \"" << f.label << "\" at " << f.time << ": its " << f.list << " box (" << describe(f.box)
                          << ") reaches past the picture (" << describe(f.picture) << ")";
        }
    }
    for (const Exception& e : kExceptions) {
        EXPECT_TRUE(used.count({e.file, e.label}) != 0)
            << e.file << " \"" << e.label << "\" is listed (" << e.reason << ") but lies within its picture";
    }
}

} // namespace sampleboxes
