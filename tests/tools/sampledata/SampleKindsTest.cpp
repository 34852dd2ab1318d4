// What each sprite draws is told apart by its form: every label of the sample tree's effect-frame
// files says what it draws (an enemy, a boss, a shot, an effect, a pick-up, a gimmick, a player or
// a player's shot), and each kind keeps a form no other kind takes. A ring outline is only what
// neither strikes nor is struck; an enemy or a boss is a filled body over the box where blows land,
// an enemy with a face; a shot is a filled projectile over what it strikes with and has no face; a
// pick-up is an icon unlike every other pick-up. When enemies, their shots and the effects around
// them were all rings, a new player could not tell what to strike from what to dodge.
#include "tests/tools/sampledata/DrawnCells.h"
#include "tools/sampledata/SampleArt.h"
#include "tools/sampledata/SampleKinds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace samplekinds {

namespace fs = std::filesystem;
using nlohmann::json;

// A body counts as filled when this part of its box is drawn; a ring round a box draws a band
// along its edge, an ellipse inscribed in it more than three quarters of it.
constexpr float kFilledPart = 0.5f;
// A picture is a ring when less than this part of the middle of what it draws is drawn.
constexpr float kHollowPart = 0.25f;
// The middle of a picture: the half of its width and height around its centre.
constexpr float kMiddleOfPicture = 0.25f;
// How far, in sprite units, a shot's picture may reach past the boxes it strikes with: its
// outline, and the touch a blow that close reads as.
constexpr float kShotMargin = 2.0f;
// A texel is dark (an eye, a mouth) when no channel reaches this.
constexpr uint32_t kDarkChannel = 0x40;
constexpr uint32_t kChannelMask = 0xff;
constexpr int kChannelBits[3] = {0, 8, 16};
constexpr uint32_t kAlphaShift = 24;
// Findings listed in a failure's message for each rule; the rest are counted.
constexpr size_t kExamplesPerRule = 6;

// A box of a cell, in sprite space.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Rect rectOf(const json& b) {
    const float cx = b.at(0), cy = b.at(1), w = std::fabs(b.at(2).get<float>()), h = std::fabs(b.at(3).get<float>());
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

// The texels of one cell as a picture in sprite space, one texel a unit.
class CellTexels {
public:
    CellTexels(const drawncells::ArtImage& image, const json& cell) {
        const drawncells::ArtImage::Cell picture(image, cell);
        const double cx = cell.at("quad")[0], cy = cell.at("quad")[1], w = cell.at("quad")[2], h = cell.at("quad")[3];
        left_ = static_cast<int>(std::lround(cx - w / 2));
        bottom_ = static_cast<int>(std::lround(cy - h / 2));
        width_ = static_cast<int>(std::lround(w));
        height_ = static_cast<int>(std::lround(h));
        // Read once: a cell is looked at texel by texel many times over.
        texels_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
        for (int y = bottom_; y < bottom_ + height_; ++y)
            for (int x = left_; x < left_ + width_; ++x)
                texels_.push_back(picture.texelAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    uint32_t at(int x, int y) const {
        if (x < left_ || y < bottom_ || x >= left_ + width_ || y >= bottom_ + height_) return 0;
        return texels_[static_cast<size_t>(y - bottom_) * static_cast<size_t>(width_) + static_cast<size_t>(x - left_)];
    }
    bool drawn(int x, int y) const { return (at(x, y) >> kAlphaShift) >= drawncells::kDrawnAlpha; }
    // The rectangle of every drawn texel; nothing when none is.
    std::optional<Rect> extent() const {
        std::optional<Rect> e;
        forEach([&](int x, int y) {
            if (!drawn(x, y)) return;
            if (!e) e = Rect{float(x), float(y), float(x + 1), float(y + 1)};
            e->x0 = std::min(e->x0, float(x));
            e->y0 = std::min(e->y0, float(y));
            e->x1 = std::max(e->x1, float(x + 1));
            e->y1 = std::max(e->y1, float(y + 1));
        });
        return e;
    }
    // The part of the texels whose centres lie in the rectangle that are drawn.
    float drawnPart(const Rect& r) const {
        int all = 0, seen = 0;
        for (int y = static_cast<int>(std::floor(r.y0)); float(y) + 0.5f < r.y1; ++y) {
            if (float(y) + 0.5f < r.y0) continue;
            for (int x = static_cast<int>(std::floor(r.x0)); float(x) + 0.5f < r.x1; ++x) {
                if (float(x) + 0.5f < r.x0) continue;
                ++all;
                seen += drawn(x, y) ? 1 : 0;
            }
        }
        return all == 0 ? 0.0f : float(seen) / float(all);
    }
    // A ring: something drawn, little of it in its middle.
    bool hollow() const {
        const std::optional<Rect> e = extent();
        if (!e) return false;
        const float w = e->x1 - e->x0, h = e->y1 - e->y0;
        const Rect middle{e->x0 + w * kMiddleOfPicture, e->y0 + h * kMiddleOfPicture, e->x1 - w * kMiddleOfPicture,
                          e->y1 - h * kMiddleOfPicture};
        return drawnPart(middle) < kHollowPart;
    }
    // A face: dark texels (an eye, a mouth) that touch nothing undrawn. A shape's outline is dark
    // too, but it runs along what is not drawn around it.
    bool face() const {
        std::set<std::pair<int, int>> seen;
        bool found = false;
        forEach([&](int x, int y) {
            if (found || seen.count({x, y}) != 0 || !darkAt(x, y)) return;
            // The dark texels joined to this one, and whether any of them touches an undrawn one.
            bool enclosed = true;
            std::vector<std::pair<int, int>> open = {{x, y}};
            seen.insert({x, y});
            while (!open.empty()) {
                const auto [cx, cy] = open.back();
                open.pop_back();
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    if (!drawn(cx + dx, cy + dy)) enclosed = false;
                    if (darkAt(cx + dx, cy + dy) && seen.insert({cx + dx, cy + dy}).second) open.push_back({cx + dx, cy + dy});
                }
            }
            found = enclosed;
        });
        return found;
    }
    // The texels, by their colours, for telling two pictures apart.
    std::vector<uint32_t> texels() const {
        std::vector<uint32_t> out;
        forEach([&](int x, int y) { out.push_back(at(x, y)); });
        return out;
    }

private:
    bool darkAt(int x, int y) const { return drawn(x, y) && dark(at(x, y)); }
    static bool dark(uint32_t argb) {
        for (int shift : kChannelBits) {
            if (((argb >> shift) & kChannelMask) >= kDarkChannel) return false;
        }
        return true;
    }
    template <typename F>
    void forEach(F f) const {
        for (int y = bottom_; y < bottom_ + height_; ++y)
            for (int x = left_; x < left_ + width_; ++x) f(x, y);
    }
    int left_ = 0, bottom_ = 0, width_ = 0, height_ = 0;
    std::vector<uint32_t> texels_;
};

// One label's fault against its kind's form.
struct Finding {
    std::string rule;
    std::string file;
    std::string label;
};

bool isBody(const std::string& kind) { return kind == "enemy" || kind == "boss" || kind == "gimmick"; }
bool isShot(const std::string& kind) { return kind == "shot" || kind == "playerShot"; }

// What one description's labels draw against what their kinds must look like, and the number of
// labels of each kind.
class KindChecker {
public:
    void check(const std::string& file, const json& data) {
        const std::vector<std::string> kinds = sampledata::labelKinds(data);
        json art = data;
        art["art"] = "effectFrames";
        std::string error;
        if (!sampledata::drawArt(art, error)) {
            add("the art refuses the description", file, error);
            return;
        }
        const json& labels = data.at("labels");
        const drawncells::ArtImage image(art);
        std::map<std::vector<uint32_t>, std::string> pickUps;
        for (size_t n = 0; n < labels.size(); ++n) {
            const std::string name = labels[n].at("name").is_string() ? labels[n].at("name").get<std::string>()
                                                                       : labels[n].at("name").dump();
            const std::string& kind = kinds[n];
            files_[kind].insert(file);
            ++labels_[kind];
            const auto& valid = sampledata::drawnKinds();
            if (std::find(valid.begin(), valid.end(), kind) == valid.end()) {
                add("says nothing of what it draws", file, name);
                continue;
            }
            std::set<std::string> broken;
            std::string twin;
            for (const json& key : art.at("labels").at(n).at("parts").at(0).at("tracks").at(0).at("keys")) {
                const json& cell = art.at("cells").at(key.at("value").get<size_t>());
                const CellTexels picture(image, cell);
                for (const std::string& rule : faults(kind, picture, cell)) broken.insert(rule);
                if (kind == "pickup") {
                    const auto [at, fresh] = pickUps.emplace(picture.texels(), name);
                    if (!fresh && at->second != name) twin = at->second;
                }
            }
            for (const std::string& rule : broken) add(rule, file, name);
            if (!twin.empty()) add("a pick-up drawn as another pick-up", file, name + " (as " + twin + ")");
        }
    }
    const std::vector<Finding>& findings() const { return findings_; }
    std::string counts() const {
        std::ostringstream out;
        for (const auto& [kind, count] : labels_) out << " " << (kind.empty() ? "(none)" : kind) << ": " << count << " labels in " << files_.at(kind).size() << " files;";
        return out.str();
    }
    size_t labelsOf(const std::string& kind) const { return labels_.count(kind) != 0 ? labels_.at(kind) : 0; }

private:
    static std::vector<std::string> faults(const std::string& kind, const CellTexels& picture, const json& cell) {
        std::vector<std::string> out;
        const json strikes = cell.value("attack", json::array()), struck = cell.value("damage", json::array());
        const bool boxed = !strikes.empty() || !struck.empty();
        if (boxed && picture.hollow()) out.push_back("a ring drawn where it strikes or is struck");
        if (kind == "effect" && boxed) out.push_back("an effect that strikes or is struck");
        if (isBody(kind) && boxed) {
            const Rect body = rectOf(!struck.empty() ? struck.at(0) : strikes.at(0));
            if (picture.drawnPart(body) < kFilledPart) out.push_back("a body not filled over its box");
            if (kind == "enemy" && !picture.face()) out.push_back("an enemy without a face");
        }
        if (isShot(kind) && !strikes.empty()) {
            bool filled = true;
            for (const json& b : strikes) filled = filled && picture.drawnPart(rectOf(b)) >= kFilledPart;
            // What a shot may cover: the boxes it strikes with and those where it is struck.
            Rect all = rectOf(strikes.at(0));
            for (const json& list : {strikes, struck}) {
                for (const json& b : list) {
                    const Rect r = rectOf(b);
                    all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
                }
            }
            if (!filled) out.push_back("a shot not filled over what it strikes with");
            const std::optional<Rect> e = picture.extent();
            if (e && (e->x0 < all.x0 - kShotMargin || e->y0 < all.y0 - kShotMargin || e->x1 > all.x1 + kShotMargin ||
                      e->y1 > all.y1 + kShotMargin)) {
                out.push_back("a shot drawn larger than what it strikes with");
            }
            if (picture.face()) out.push_back("a shot with a face");
        }
        if (kind == "pickup" && picture.hollow()) out.push_back("a pick-up drawn as a ring");
        return out;
    }
    void add(const std::string& rule, const std::string& file, const std::string& label) { findings_.push_back({rule, file, label}); }

    std::vector<Finding> findings_;
    std::map<std::string, size_t> labels_;
    std::map<std::string, std::set<std::string>> files_;
};

// The findings by rule: how many labels in how many files, with a few of them named.
std::string report(const std::vector<Finding>& findings) {
    std::map<std::string, std::vector<const Finding*>> byRule;
    for (const Finding& f : findings) byRule[f.rule].push_back(&f);
    std::ostringstream out;
    for (const auto& [rule, list] : byRule) {
        std::set<std::string> files;
        for (const Finding* f : list) files.insert(f->file);
        out << "\n" << rule << ": " << list.size() << " labels in " << files.size() << " files, e.g.";
        for (size_t k = 0; k < std::min(kExamplesPerRule, list.size()); ++k) out << " " << list[k]->file << " \"" << list[k]->label << "\"";
    }
    return out.str();
}

// The effect-frame descriptions of the data folder, by their logical file names.
std::map<std::string, json> effectFrameDescriptions() {
    std::map<std::string, json> out;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(QOR_TEST_SOURCE_DIR) + "/../data")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(static_cast<size_t>(entry.file_size()), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Parsed only when it can be one: the folder's maps and texts are megabytes.
        if (text.find("\"effectFrames\"") == std::string::npos) continue;
        const json description = json::parse(text, nullptr, false);
        if (!description.is_object() || description.value("art", std::string()) != "effectFrames") continue;
        out[description.at("file").get<std::string>()] = description.at("data");
    }
    return out;
}

std::set<std::pair<std::string, std::string>> found(const KindChecker& checker) {
    std::set<std::pair<std::string, std::string>> out;
    for (const Finding& f : checker.findings()) out.insert({f.label, f.rule});
    return out;
}

// The check itself, on descriptions of its own: each fault a kind's form can show, beside a label
// of each kind drawn as its kind is.
TEST(SampleKinds, TheCheckTellsEachKindsFormFromTheOthers) {
    const json box = {0, 8, 16, 16};
    const json data = {
        {"frame", 16},
        {"box", box},
        {"draws", "enemy"},
        {"drawsByLabel", {{"shot", {"shell*"}}, {"effect", {"spark"}}}},
        {"labels", json::array({
                       {{"name", "walk"}, {"frames", 2}},
                       {{"name", "ringed"}, {"look", "ring"}},
                       {{"name", "plated"}, {"look", "part"}},
                       {{"name", "shell"}, {"attack", {{0, 8, 8, 8, 0}}}, {"damage", json::array()}},
                       {{"name", "shell_faced"}, {"look", "creature"}, {"attack", {{0, 8, 16, 16, 0}}}, {"damage", json::array()}},
                       {{"name", "shell_wide"}, {"look", "block"}, {"area", {0, 8, 32, 32}}, {"attack", {{0, 8, 8, 8, 0}}},
                        {"damage", json::array()}},
                       {{"name", "spark"}, {"frames", 3}, {"attack", json::array()}, {"damage", json::array()}},
                       {{"name", "spark_boxed"}, {"draws", "effect"}},
                       {{"name", "struck_spark"}, {"draws", "effect"}, {"attack", json::array()}, {"damage", {{0, 8, 8, 8, 0}}}},
                       {{"name", "undeclared"}, {"draws", "scenery"}},
                   })},
    };
    KindChecker checker;
    checker.check("Kinds.osb", data);
    const std::set<std::pair<std::string, std::string>> expected = {
        {"ringed", "a ring drawn where it strikes or is struck"},
        {"ringed", "a body not filled over its box"},
        {"ringed", "an enemy without a face"},
        {"plated", "an enemy without a face"},
        {"shell_faced", "a shot with a face"},
        {"shell_wide", "a shot drawn larger than what it strikes with"},
        {"spark_boxed", "an effect that strikes or is struck"},
        {"spark_boxed", "a ring drawn where it strikes or is struck"},
        {"struck_spark", "an effect that strikes or is struck"},
        {"undeclared", "says nothing of what it draws"},
    };
    EXPECT_EQ(found(checker), expected);

    const json pickUps = {
        {"frame", 16},
        {"bottom", true},
        {"draws", "pickup"},
        {"labels", json::array({
                       {{"name", "life"}, {"icon", {{"shape", "heart"}, {"color", 0xffe03040u}}}},
                       {{"name", "points"}, {"icon", {{"shape", "crystal"}, {"color", 0xff40a0ffu}}}},
                       {{"name", "life_again"}, {"icon", {{"shape", "heart"}, {"color", 0xffe03040u}}}},
                       {{"name", "hoop"}, {"look", "ring"}},
                   })},
    };
    KindChecker items;
    items.check("Items.osb", pickUps);
    EXPECT_EQ(found(items), (std::set<std::pair<std::string, std::string>>{
                                {"life_again (as life)", "a pick-up drawn as another pick-up"},
                                {"hoop", "a pick-up drawn as a ring"},
                            }));
}

// What a label draws chooses its form and never its boxes: a label that gives no lists of its own
// carries the file's box whatever kind it draws, and only its own empty lists take the box away.
// When the art left the box off every effect, labels the game plays where hits are read could
// lose their boxes unseen by any check, because each was drawn as the effect it was called.
TEST(SampleKinds, TheKindALabelDrawsNeverTakesAwayTheFilesBox) {
    const json box = {0, 8, 16, 16};
    json labels = json::array();
    for (const std::string& kind : sampledata::drawnKinds()) labels.push_back({{"name", kind}, {"draws", kind}});
    labels.push_back({{"name", "unboxed"}, {"draws", "effect"}, {"attack", json::array()}, {"damage", json::array()}});
    json art = {{"art", "effectFrames"}, {"frame", 16}, {"box", box}, {"labels", labels}};
    std::string error;
    ASSERT_TRUE(sampledata::drawArt(art, error)) << error;
    const json fileBox = {0, 8, 16, 16, 0};
    for (const std::string& kind : sampledata::drawnKinds()) {
        SCOPED_TRACE(kind);
        for (const json& cell : drawncells::cellsOf(art, kind)) {
            EXPECT_EQ(cell.value("attack", json::array()), json::array({fileBox}));
            EXPECT_EQ(cell.value("damage", json::array()), json::array({fileBox}));
        }
    }
    for (const json& cell : drawncells::cellsOf(art, "unboxed")) {
        EXPECT_TRUE(cell.value("attack", json::array()).empty());
        EXPECT_TRUE(cell.value("damage", json::array()).empty());
    }
}

TEST(SampleKinds, EveryKindOfThingIsDrawnInAFormOfItsOwn) {
    const std::map<std::string, json> descriptions = effectFrameDescriptions();
    ASSERT_FALSE(descriptions.empty());
    KindChecker checker;
    for (const auto& [file, data] : descriptions) checker.check(file, data);
    EXPECT_TRUE(checker.findings().empty()) << checker.findings().size() << " labels drawn against their kind's form;"
                                            << checker.counts() << report(checker.findings());
    // Every kind is in the tree, so that each rule is met somewhere.
    for (const std::string& kind : sampledata::drawnKinds()) EXPECT_GT(checker.labelsOf(kind), 0u) << kind;
}

} // namespace samplekinds
