// What a player meets differently is drawn differently: every stage map of the sample tree, read
// as the game reads it, and no look (by name or by picture) serves two kinds of chip that a player
// meets differently, solid, passed from below, stairs, water, ice, low gravity, a conveyor, a floor
// that hurts, or scenery that does nothing. A player learns the looks across the whole game, so
// they are held apart over every map at once: a hazard drawn as another stage's floor brick kills
// a player who has learnt that brick as floor.
#include "engine/core/QorHashName.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorResScroll.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorScroll.h"
#include "game/framework/work/cActWork.h"
#include "game/framework/work/cHitWork.h"
#include "tests/support/game/SampleTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace samplechips {

namespace fs = std::filesystem;
using nlohmann::json;

// How a player meets a chip, from the attribute the map answers at a point of it. One chip can
// carry several bits; it is met as the first of these that it carries: a floor that kills is a
// hazard whatever else it is, water is swum in, stairs are climbed.
enum class Meeting { kHazard, kWater, kStairs, kIce, kLowGravity, kConveyor, kOneWay, kSolid, kScenery };

const char* nameOf(Meeting m) {
    switch (m) {
    case Meeting::kHazard: return "a floor that hurts";
    case Meeting::kWater: return "water";
    case Meeting::kStairs: return "stairs";
    case Meeting::kIce: return "ice";
    case Meeting::kLowGravity: return "low gravity";
    case Meeting::kConveyor: return "a conveyor";
    case Meeting::kOneWay: return "passed from below";
    case Meeting::kSolid: return "solid";
    case Meeting::kScenery: return "scenery";
    }
    return "?";
}

// The bit the stairs probes read; the others are the movement's and the splashes' own.
constexpr uint32_t kStairsBit = 0x20000;

Meeting meetingOf(uint32_t attribute) {
    const std::pair<uint32_t, Meeting> order[] = {
        {cHitWork::kCellSpike, Meeting::kHazard},       {cActWork::kCellLiquid, Meeting::kWater},
        {kStairsBit, Meeting::kStairs},                 {cHitWork::kCellIce, Meeting::kIce},
        {cHitWork::kCellLowGravity, Meeting::kLowGravity}, {cHitWork::kCellConveyor, Meeting::kConveyor},
        {cHitWork::kCellOneWay, Meeting::kOneWay},      {cHitWork::kCellAnySolid, Meeting::kSolid},
    };
    for (const auto& [bits, meeting] : order) {
        if ((attribute & bits) != 0) return meeting;
    }
    return Meeting::kScenery;
}

// A chip's picture: its texels, row by row from its top-left, 32-bit ARGB.
using Picture = std::vector<uint32_t>;

// Whether two pictures are drawn alike. A player tells chips apart at a glance by their colours:
// bricks laid another way, or the same cloud drawn a little higher, in the same colours read as
// the same thing, while two patterns of other colours do not. So two pictures are alike when most
// of either one's drawn texels have a colour close to one of the other's main colours; and two
// pictures that draw (almost) nothing are alike whatever their few texels, for both show only
// what lies behind them. The look names are compared as well: a look drawn in two kinds is the
// same look, however its pictures came out.
constexpr uint32_t kDrawnAlpha = 0x80;
// Colours whose channels (alpha included) all lie this close are one colour to the eye.
constexpr int32_t kNearChannel = 40;
// A main colour covers at least this share of a picture's drawn texels.
constexpr uint32_t kMainColourShare = 16;
// Alike when at least this share (1 in 2) of either picture's drawn texels match the other.
constexpr uint32_t kAlikeShare = 2;
// A picture that draws fewer than 1 in this many of its texels shows what lies behind it.
constexpr uint32_t kEmptyShare = 16;
constexpr uint32_t kChannelBits = 8, kChannels = 4, kChannelMask = 0xff, kAlphaShift = 24;
// Texture format 0, the one the sample art writes: 32-bit ARGB words, little-endian.
constexpr uint32_t kFormatArgb = 0, kBytesPerTexel = 4;
// The chip attribute table holds a 32-bit word a chip.
constexpr uint64_t kAttributeBytes = 4;

bool near(uint32_t a, uint32_t b) {
    for (uint32_t c = 0; c < kChannels; ++c) {
        const int32_t ca = int32_t((a >> (c * kChannelBits)) & kChannelMask), cb = int32_t((b >> (c * kChannelBits)) & kChannelMask);
        if (std::abs(ca - cb) > kNearChannel) return false;
    }
    return true;
}

std::vector<uint32_t> drawnTexels(const Picture& p) {
    std::vector<uint32_t> drawn;
    for (uint32_t argb : p) {
        if ((argb >> kAlphaShift) >= kDrawnAlpha) drawn.push_back(argb);
    }
    return drawn;
}

std::vector<uint32_t> mainColours(const std::vector<uint32_t>& drawn) {
    std::map<uint32_t, size_t> counts;
    for (uint32_t argb : drawn) ++counts[argb];
    std::vector<uint32_t> main;
    for (const auto& [argb, count] : counts) {
        if (count * kMainColourShare >= drawn.size()) main.push_back(argb);
    }
    return main;
}

// The texels of `from` whose colour is close to a main colour of `to`, at least half of them.
bool mostlyMatches(const std::vector<uint32_t>& from, const std::vector<uint32_t>& toMain) {
    size_t matched = 0;
    for (uint32_t argb : from) {
        if (std::any_of(toMain.begin(), toMain.end(), [&](uint32_t m) { return near(argb, m); })) ++matched;
    }
    return matched * kAlikeShare >= from.size();
}

bool drawnAlike(const Picture& a, const Picture& b) {
    const std::vector<uint32_t> da = drawnTexels(a), db = drawnTexels(b);
    const bool emptyA = da.size() * kEmptyShare < a.size(), emptyB = db.size() * kEmptyShare < b.size();
    if (emptyA || emptyB) return emptyA && emptyB;
    return mostlyMatches(da, mainColours(db)) && mostlyMatches(db, mainColours(da));
}

// One chip as a map shows it: in a layer (or written by the game at run time), met one way, in a
// look, with the pictures it shows (its own and those its map's sequences copy onto it).
struct Use {
    std::string map;
    int32_t layer = -1;  // -1: placed in no layer, but described with a look of its own
    uint16_t chip = 0;
    Meeting meeting = Meeting::kScenery;
    uint32_t cells = 0;
    int32_t column = 0, row = 0;  // its first cell
    std::vector<std::pair<std::string, Picture>> looks;  // look name and picture
};

std::string where(const Use& u) {
    std::ostringstream out;
    out << u.map << " chip " << u.chip;
    if (u.layer < 0)
        out << " (in no layer; the game writes it)";
    else
        out << " in layer " << u.layer << " (" << u.cells << (u.cells == 1 ? " cell at" : " cells from") << " column " << u.column
            << ", row " << u.row << ")";
    return out.str();
}

// A chip drawn in another layer over layer-0 cells that all meet a player one way is that way's
// picture drawn again, or a part of it: listed here, each with its reason, and checked cell by
// cell to lie over what it names.
struct Exception {
    const char* map;
    int32_t layer;
    uint16_t chip;
    Meeting metAs;
    const char* reason;
};
constexpr const char* kFinalStairs =
    "the final fight's stairs, drawn in the two layers its blows break, over the solid cells that bear the players";
constexpr const char* kLavaPieces =
    "the digging machine's lava pieces, drawn in the top rows of its room's floor and broken with the rock";
const std::vector<Exception> kExceptions = {
    {"Map11.scb", 1, 34, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 1, 801, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 1, 808, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 2, 34, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 2, 801, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 2, 808, Meeting::kSolid, kFinalStairs},
    {"Map11.scb", 1, 37, Meeting::kStairs, "the same layer draws the way's stairs again over layer 0's, where they are climbed"},
    {"Map01.scb", 1, 37, Meeting::kStairs,
     "the hidden layer behind stage 1's stairs, whose chips the stairs controller writes into layer 0 while they are walked"},
    {"Map03.scb", 7, 2800, Meeting::kSolid, kLavaPieces},
    {"Map03.scb", 7, 2804, Meeting::kSolid, kLavaPieces},
};

// The descriptions of the tree's scroll maps by logical name: their chips' looks and sequences.
std::map<std::string, json> describedMaps() {
    std::map<std::string, json> maps;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(QOR_TEST_SOURCE_DIR) + "/../data")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(static_cast<size_t>(entry.file_size()), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (text.find("\"scb\"") == std::string::npos) continue;
        json description = json::parse(text, nullptr, false);
        if (!description.is_object() || description.value("writer", std::string()) != "scb") continue;
        maps[description.at("file").get<std::string>()] = std::move(description.at("data"));
    }
    return maps;
}

// A loaded map: the scroll the game builds from it and its chip texture's texels.
struct LoadedMap {
    QorScroll::SPtr scroll;
    std::vector<uint8_t> file;
    QorResScroll::Picture texture;

    // The picture of a chip as its definition places it in the texture, which is stored bottom
    // row first: the definition's v is the chip's top edge.
    Picture pictureOf(uint16_t chip) const {
        float u = 0.0f, v = 0.0f;
        scroll->chipDef(chip, u, v);
        const int32_t w = scroll->header().chipTexelWidth, h = scroll->header().chipTexelHeight;
        const int32_t left = int32_t(std::lround(u * float(texture.width))), top = int32_t(std::lround(v * float(texture.height)));
        Picture p;
        for (int32_t py = 0; py < h; ++py) {
            for (int32_t px = 0; px < w; ++px) {
                const int32_t column = left + px, stored = top - 1 - py;
                uint32_t argb = 0;
                if (column >= 0 && stored >= 0 && column < int32_t(texture.width) && stored < int32_t(texture.height))
                    argb = qorLoadU32(file.data() + texture.offset + (size_t(stored) * texture.width + size_t(column)) * kBytesPerTexel);
                p.push_back(argb);
            }
        }
        return p;
    }
    uint32_t storedAttribute(uint16_t chip) const {
        const uint32_t table = scroll->header().chipAttrs;
        return table != 0 ? scroll->view().u32or0(uint64_t(table) + kAttributeBytes * chip) : 0u;
    }
};

std::optional<LoadedMap> loadMap(const std::string& logical) {
    std::string error;
    std::optional<std::vector<uint8_t>> file = sampleTreeBytes(logical, "scb", true, error);
    if (!file) {
        ADD_FAILURE() << error;
        return std::nullopt;
    }
    const std::optional<QorResScroll::Contents> contents = QorResScroll::parse(*file);
    if (!contents || contents->diffuse.format != kFormatArgb) {
        ADD_FAILURE() << logical << " has no chip texture of ARGB texels";
        return std::nullopt;
    }
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(file->size())));
    std::memcpy(bytes->data, file->data(), file->size());
    QorResUpdaterLoadSCB::SPtr loader(new QorResUpdaterLoadSCB(hashName(logical.c_str()), bytes));
    if (loader->failed != 0 || !QorScroll::canBuild(loader->resource->data.get(), QorScroll::kDefaultViewSize)) {
        ADD_FAILURE() << logical << " does not load or build";
        return std::nullopt;
    }
    LoadedMap map;
    map.scroll = new QorScroll(loader->resource->data, loader->resource->textures, QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f);
    map.file = std::move(*file);
    map.texture = contents->diffuse;
    return map;
}

// The low byte of an attribute is the chip's shape; the map answers nothing for 32 and up.
constexpr uint32_t kShapeMask = 0xff;
constexpr uint32_t kFirstEmptyShape = 32;

// Every use of every chip of a map. A chip of layer 0 is met as the attribute the map answers at
// its first cell (the game reads layer 0 alone); a chip of another layer is scenery, unless an
// exception shows it drawn over what it stands for. A chip that no layer holds, of a shape below
// 32, that its description gives a look of its own, is one the game writes into layer 0 as it
// plays (a frozen pool, a poisoned floor): it is met as layer 0 would meet it. One of a larger
// shape that no layer holds is left out: it is seen only where the game writes it (a broken
// stair's piece over the cells it broke from), and what a player meets there is those cells.
std::vector<Use> usesOf(const std::string& name, const LoadedMap& map, const json& description,
                        std::set<const Exception*>& usedExceptions) {
    QorScroll& scroll = *map.scroll;
    const json& chips = description.at("chips");
    const auto lookOf = [&](uint16_t chip) {
        return chip < chips.size() ? chips[chip].value("look", std::string("ground")) : std::string("ground");
    };
    // The pictures sequences copy onto a chip: frame sources, each covering chipCount chips.
    std::map<uint16_t, std::set<uint16_t>> copied;
    for (const json& sequence : description.value("sequences", json::array())) {
        const uint32_t first = sequence.at("firstChip"), count = sequence.value("chipCount", 1u);
        for (const json& frame : sequence.at("frames")) {
            for (uint32_t i = 0; i < count; ++i) copied[uint16_t(first + i)].insert(uint16_t(frame.at(0).get<uint32_t>() + i));
        }
    }
    const auto meetingInLayer0 = [&](int32_t column, int32_t row) {
        const QorVec3 corner(float(column * scroll.chipWidth), float(row * scroll.chipHeight), 0.0f);
        return meetingOf(scroll.getChipAttrAt(corner));
    };
    std::vector<Use> uses;
    std::set<uint16_t> placed;
    for (size_t layer = 0; layer < scroll.layers.size(); ++layer) {
        const QorScroll::QorLayer& grid = *scroll.layers[layer];
        std::map<uint16_t, Use> byChip;
        std::map<uint16_t, std::set<Meeting>> beneath;
        for (int32_t row = 0; row < grid.rows; ++row) {
            for (int32_t column = 0; column < grid.columns; ++column) {
                const uint16_t chip = scroll.getChip(uint32_t(layer), column, row);
                auto [at, fresh] = byChip.try_emplace(chip);
                Use& use = at->second;
                if (fresh) {
                    use.map = name;
                    use.layer = int32_t(layer);
                    use.chip = chip;
                    use.column = column;
                    use.row = row;
                    use.meeting = layer == 0 ? meetingInLayer0(column, row) : Meeting::kScenery;
                }
                ++use.cells;
                if (layer != 0) beneath[chip].insert(meetingInLayer0(column, row));
            }
        }
        for (auto& [chip, use] : byChip) {
            placed.insert(chip);
            for (const Exception& e : kExceptions) {
                if (name != e.map || use.layer != e.layer || chip != e.chip) continue;
                usedExceptions.insert(&e);
                if (beneath[chip] != std::set<Meeting>{e.metAs})
                    ADD_FAILURE() << where(use) << " is listed as drawn over " << nameOf(e.metAs) << " (" << e.reason
                                  << ") but lies over other cells too";
                use.meeting = e.metAs;
            }
            uses.push_back(std::move(use));
        }
    }
    for (uint16_t chip = 0; chip < chips.size(); ++chip) {
        const uint32_t attribute = map.storedAttribute(chip);
        if (placed.count(chip) != 0 || !chips[chip].contains("look") || (attribute & kShapeMask) >= kFirstEmptyShape) continue;
        Use use;
        use.map = name;
        use.chip = chip;
        use.meeting = meetingOf(attribute);
        uses.push_back(std::move(use));
    }
    for (Use& use : uses) {
        use.looks.emplace_back(lookOf(use.chip), map.pictureOf(use.chip));
        for (uint16_t source : copied[use.chip]) {
            if (source != use.chip) use.looks.emplace_back(lookOf(source), map.pictureOf(source));
        }
    }
    return uses;
}

std::vector<Use> everyUse() {
    const std::vector<std::string> files = sampleTreeFilesEndingIn(".scb");
    EXPECT_FALSE(files.empty()) << "no scroll maps in " << builtSampleTree();
    const std::map<std::string, json> descriptions = describedMaps();
    std::vector<Use> uses;
    std::set<const Exception*> usedExceptions;
    for (const std::string& file : files) {
        const auto description = descriptions.find(file);
        if (description == descriptions.end()) {
            ADD_FAILURE() << file << " has no description under data/";
            continue;
        }
        const std::optional<LoadedMap> map = loadMap(file);
        if (!map) continue;
        for (Use& use : usesOf(file, *map, description->second, usedExceptions)) uses.push_back(std::move(use));
    }
    for (const Exception& e : kExceptions) {
        EXPECT_TRUE(usedExceptions.count(&e) != 0) << e.map << " layer " << e.layer << " chip " << e.chip << " is listed ("
                                                   << e.reason << ") but no layer holds it there";
    }
    return uses;
}

TEST(SampleChips, TheLikenessOfPicturesGoesByTheirColours) {
    const auto filled = [](std::vector<std::pair<uint32_t, size_t>> runs) {
        Picture p;
        for (const auto& [argb, count] : runs) p.insert(p.end(), count, argb);
        return p;
    };
    const uint32_t grey = 0xff9090a8u, mortar = 0xff606070u, red = 0xffc02020u, steel = 0xffe8e8f0u;
    const struct {
        const char* what;
        Picture a, b;
        bool alike;
    } cases[] = {
        {"bricks laid another way", filled({{grey, 200}, {mortar, 56}}), filled({{mortar, 56}, {grey, 200}}), true},
        {"a shade lighter", filled({{grey, 256}}), filled({{grey + 0x00101010u, 256}}), true},
        {"spikes over a red bed beside grey bricks", filled({{grey, 200}, {mortar, 56}}),
         filled({{0u, 120}, {steel, 72}, {red, 64}}), false},
        {"a cloud higher or lower in its chip", filled({{0u, 100}, {0xfff4f8ffu, 80}, {0u, 76}}),
         filled({{0u, 40}, {0xfff4f8ffu, 80}, {0u, 136}}), true},
        {"two clear chips, one with a stray texel", filled({{0u, 256}}), filled({{0u, 255}, {red, 1}}), true},
        {"a clear chip and a drawn one", filled({{0u, 256}}), filled({{0u, 128}, {red, 128}}), false},
        {"half of one picture in the other's colours", filled({{grey, 128}, {red, 128}}), filled({{grey, 256}}), true},
        {"a third of one picture in the other's colours", filled({{grey, 85}, {red, 171}}), filled({{grey, 256}}), false},
        {"translucent texels count when seen", filled({{0x803070d0u, 256}}), filled({{0x40ffffffu, 256}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawnAlike(c.a, c.b), c.alike);
        EXPECT_EQ(drawnAlike(c.b, c.a), c.alike);
    }
}

TEST(SampleChips, ChipsMetDifferentlyNeverLookAlike) {
    const std::vector<Use> uses = everyUse();
    ASSERT_FALSE(uses.empty());
    // By name: each look serves one way of meeting.
    std::map<std::string, std::map<Meeting, std::vector<const Use*>>> byLook;
    for (const Use& use : uses) {
        for (const auto& look : use.looks) byLook[look.first][use.meeting].push_back(&use);
    }
    for (const auto& [look, meetings] : byLook) {
        if (meetings.size() < 2) continue;
        std::ostringstream out;
        out << "the look \"" << look << "\" is drawn for chips met " << meetings.size() << " ways:";
        for (const auto& [meeting, users] : meetings) {
            out << "\n  " << nameOf(meeting) << ":";
            // Chips that no layer holds are many (the tables' runs of brick and rock): one line a map.
            std::set<std::string> placed;
            std::map<std::string, std::set<uint16_t>> written;
            for (const Use* u : users) {
                if (u->layer < 0)
                    written[u->map].insert(u->chip);
                else
                    placed.insert(where(*u));
            }
            for (const std::string& line : placed) out << "\n    " << line;
            for (const auto& [map, chips] : written) {
                out << "\n    " << map << " chips";
                for (uint16_t chip : chips) out << " " << chip;
                out << " (in no layer; the game writes them)";
            }
        }
        ADD_FAILURE() << out.str();
    }
    // By picture: no two pictures of chips met differently are drawn alike.
    struct Shown {
        const Use* use;
        const std::string* look;
        const Picture* picture;
    };
    std::map<Picture, std::vector<Shown>> byPicture;
    for (const Use& use : uses) {
        for (const auto& look : use.looks) byPicture[look.second].push_back({&use, &look.first, &look.second});
    }
    std::vector<std::vector<Shown>> pictures;
    for (auto& [picture, shown] : byPicture) pictures.push_back(shown);
    std::set<std::pair<std::string, std::string>> reported;
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i; j < pictures.size(); ++j) {
            if (i != j && !drawnAlike(*pictures[i][0].picture, *pictures[j][0].picture)) continue;
            for (const Shown& a : pictures[i]) {
                for (const Shown& b : pictures[j]) {
                    if (a.use->meeting == b.use->meeting || (i == j && a.use->meeting > b.use->meeting)) continue;
                    // One line a pair of looks and ways of meeting.
                    std::string key = *a.look + " as " + nameOf(a.use->meeting), other = *b.look + " as " + nameOf(b.use->meeting);
                    if (other < key) std::swap(key, other);
                    if (!reported.insert({key, other}).second) continue;
                    ADD_FAILURE() << where(*a.use) << ", " << nameOf(a.use->meeting) << " in the look \"" << *a.look
                                  << "\", is drawn alike " << where(*b.use) << ", " << nameOf(b.use->meeting)
                                  << " in the look \"" << *b.look << "\"";
                }
            }
        }
    }
}

} // namespace samplechips
