/*
 * Turns the JSON description of a scroll map into its binary block. build reserves a fixed header
 * at offset 0 of one growing Block; the write functions then append their tables and put counts
 * and offsets back into the header. Header offsets count from the start of the block, while
 * records of the search trees and chip groups hold offsets from the start of their own table. Bad
 * input throws DescriptionError from any depth, which ends the build. Grids are written top row
 * first in JSON; rooms, triggers and pictures are turned bottom row first, layers are not.
 */
#include "tools/QordataScb.h"

#include "tools/QordataDescription.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>

namespace qordata {
namespace {

// The last header field is the 4-byte word at 136, which ends at 140. Everything else in the block
// is placed after it.
constexpr uint32_t kHeaderSize = 140;
constexpr uint32_t kSequenceRecordSize = 20;
constexpr uint32_t kFrameSize = 4;
constexpr uint32_t kAnimRecordSize = 20;
constexpr uint32_t kGroupSize = 8;
constexpr uint32_t kEventRecordSize = 12;
constexpr uint32_t kPlayOnce = 0x8000;
// Stands for null in a stamp of numbers. It lies within the range of a cell, so a stamp that gives
// this very number also leaves the cell below.
constexpr uint32_t kKeepCell = 0xffffffffu;

// Command codes and lengths by name.
struct Command {
    // The length counts the whole command, code byte and unused bytes included: modColor ends with
    // four floats from byte 4, so 4 + 4 * 4 = 20.
    const char* name;
    uint8_t code;
    uint8_t length;
};
// The code found here picks the case in commandBytes that writes the operands. A row added without
// a case there would yield a command with just its code filled in.
constexpr Command kCommands[] = {
    {"layer", 0, 4},         {"visible", 1, 4},       {"renderPass", 2, 4},     {"blend", 3, 4},
    {"offset", 4, 12},       {"parallaxStep", 5, 4},  {"autoScroll", 6, 12},    {"wave", 7, 28},
    {"playSequence", 8, 8},  {"stopSequence", 9, 8},  {"modColor", 10, 20},     {"addColor", 11, 20},
    {"playChipAnime", 12, 8}, {"stopChipAnime", 13, 8}, {"parallax", 14, 16},   {"shaderSet", 15, 8},
    {"playPalette", 16, 12}, {"stopPalette", 17, 12},
};

// Texel sizes are those in the picture, chip sizes those in world units (texel size times scale),
// and block sizes count chips. A chip of 16 texels at scale 2 is 32 units wide, and a block of 16
// such chips is 512.
struct Geometry {
    uint32_t texelW, texelH, chipW, chipH, blockW, blockH;
};

// A map can be described in pieces: a map-wide "size" (in chips or block cells), the "rows" painted
// at its bottom-left, the rest filled with "fill", and named "stamps" of rows whose bottom-left cell
// sits at (x, y) counted from the map's bottom. Large stages then stay readable, and additions to
// different stretches of one stage are separate entries. Rows come back top row first; a cell of
// a stamp equal to `keep` leaves what lies below it.
template <class Cell>
std::vector<std::vector<Cell>> composeRows(const json& owner, const json* size, Cell fill, Cell keep,
                                           Cell (*cellOf)(const json& row, size_t i), size_t (*lengthOf)(const json& row),
                                           const char* what) {
    // With a size the grid starts full of the fill value and the rows are painted over it. Without
    // one the rows alone make the grid, taken at the lengths they have; gridRowsOf and writeLayers
    // are what insist on equal lengths afterwards.
    const json& rows = arrayField(owner, "rows");
    if (!rows.is_array()) throw DescriptionError(std::string(what) + ": \"rows\" is a list");
    auto paint = [&](std::vector<std::vector<Cell>>& grid, const json& block, int64_t left, int64_t bottom,
                     bool stamp) {
        const int64_t height = static_cast<int64_t>(block.size());
        for (int64_t r = 0; r < height; ++r) {
            const json& row = block[static_cast<size_t>(r)];
            // Converts a position counted from the bottom into a row index counted from the top.
            // In a grid 10 high, a stamp of 2 rows at y = 3 puts its upper row at 9 - (3 + 1) = 5
            // and its lower row at 9 - 3 = 6.
            const int64_t y = static_cast<int64_t>(grid.size()) - 1 - (bottom + (height - 1 - r));
            const int64_t length = static_cast<int64_t>(lengthOf(row));
            // The tests on y have to stay ahead of the one that reads grid[0]: in an empty grid
            // every y is out of range, so the condition is settled before that access.
            if (y < 0 || y >= static_cast<int64_t>(grid.size()) || left < 0 ||
                left + length > static_cast<int64_t>(grid[0].size()))
                throw DescriptionError(std::string(what) + (stamp ? ": a stamp" : ": the rows") +
                                       " reach past the map's \"size\"");
            for (int64_t c = 0; c < length; ++c) {
                const Cell cell = cellOf(row, static_cast<size_t>(c));
                // Only stamps have see-through cells. A space in a layer's own rows is painted
                // like any other character and so needs a legend entry, while in a stamp it leaves
                // the cell below.
                if (!stamp || cell != keep) grid[static_cast<size_t>(y)][static_cast<size_t>(left + c)] = cell;
            }
        }
    };
    std::vector<std::vector<Cell>> grid;
    if (size == nullptr) {
        for (const json& row : rows) {
            std::vector<Cell> cells;
            for (size_t i = 0; i < lengthOf(row); ++i) cells.push_back(cellOf(row, i));
            grid.push_back(std::move(cells));
        }
    } else {
        const uint32_t width = size->at("width").get<uint32_t>(), height = size->at("height").get<uint32_t>();
        // Checked before the grid is allocated. The limits of the stored form, 255 cells or 255
        // blocks a side, are tighter and are applied later to the finished grid.
        if (width == 0 || height == 0 || width > 0x10000 || height > 0x10000)
            throw DescriptionError(std::string(what) + ": a \"size\" is 1 to 65536 cells a side");
        grid.assign(height, std::vector<Cell>(width, fill));
        paint(grid, rows, 0, 0, false);
    }
    // Stamps are painted in list order after the rows, so where two overlap the later one wins.
    for (const json& s : arrayField(owner, "stamps"))
        paint(grid, s.at("rows"), s.at("x").get<int64_t>(), s.at("y").get<int64_t>(), true);
    return grid;
}

// A cell is one byte of the string. A character outside ASCII takes several bytes in UTF-8, so it
// would count as several cells, and the legend refuses it as a key. get_ref avoids copying the
// whole row for each cell.
char charCell(const json& row, size_t i) { return row.get_ref<const std::string&>().at(i); }
size_t charLength(const json& row) { return row.get_ref<const std::string&>().size(); }
// In a stamp of numbers, null keeps the cell below.
uint32_t numberCell(const json& row, size_t i) { return row.at(i).is_null() ? kKeepCell : row.at(i).get<uint32_t>(); }
size_t numberLength(const json& row) { return row.size(); }

// A layer's rows as strings, top row first.
std::vector<std::string> layerRows(const json& d, const json& layer) {
    // A size of the layer's own goes before the map-wide one; with neither, the rows decide the
    // size.
    const json* size = layer.contains("size") ? &layer["size"] : d.contains("size") ? &d["size"] : nullptr;
    const std::string fill = layer.value("fill", std::string("."));
    if (fill.size() != 1) throw DescriptionError("a layer's \"fill\" is one character");
    // The space passed as the keep value is what makes spaces in stamps see-through. Cells left at
    // the fill character are looked up in the legend like the others.
    const auto grid = composeRows<char>(layer, size, fill[0], ' ', charCell, charLength, "a layer");
    std::vector<std::string> out;
    for (const auto& row : grid) out.emplace_back(row.begin(), row.end());
    return out;
}

// Checks a composed grid and turns it bottom row first.
std::vector<std::vector<uint32_t>> gridRowsOf(const std::vector<std::vector<uint32_t>>& rows, const char* what) {
    std::vector<std::vector<uint32_t>> out;
    // Walking backwards makes row 0 of the result the bottom of the picture, which is the order
    // writeRooms and writeTriggers store.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const std::vector<uint32_t>& row = *it;
        if (!out.empty() && row.size() != out.front().size())
            throw DescriptionError(std::string(what) + ": every row holds the same number of cells");
        out.push_back(row);
    }
    if (out.empty() || out.front().empty()) throw DescriptionError(std::string(what) + " is empty");
    // Both callers keep the columns and rows in one byte each.
    if (out.size() > 255 || out.front().size() > 255) throw DescriptionError(std::string(what) + " exceeds 255 cells a side");
    return out;
}

// A grid of numbers given top row first, as the rows of the picture: returned bottom row first.
std::vector<std::vector<uint32_t>> gridRows(const json& owner, const char* what) {
    const json* size = owner.contains("size") ? &owner["size"] : nullptr;
    // Without a size the rows are the one source of the grid's dimensions, so they are required;
    // with a size the fill and the stamps can make up the grid.
    if (size == nullptr && !owner.value("rows", json()).is_array())
        throw DescriptionError(std::string(what) + " needs \"rows\"");
    const auto composed =
        composeRows<uint32_t>(owner, size, owner.value("fill", 0u), kKeepCell, numberCell, numberLength, what);
    return gridRowsOf(composed, what);
}

// Writes a search tree of records: sorted (id, json) pairs, record size, child width (1 or 2).
template <class Fill>
uint32_t writeTree(Block& b, std::vector<std::pair<uint32_t, const json*>> items, uint32_t recordSize, Fill fill) {
    // The links from buildTree are worked out from the number of items alone, so the ids must be
    // in ascending order before positions are turned into tree records.
    std::sort(items.begin(), items.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // After the sort equal ids stand side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].first == items[i - 1].first) throw DescriptionError("ids must be unique");
    const TreeLinks tree = buildTree(items.size());
    const uint32_t table = b.reserve(uint64_t(recordSize) * std::max<size_t>(items.size(), 1));
    // Record r takes the item at sorted position tree.order[r], so neither the description's order
    // nor the sorted order need match the order of the records. The fill callback is told where
    // its record lies, and callers note that position for what they append later.
    for (size_t r = 0; r < tree.order.size(); ++r)
        fill(table, table + recordSize * static_cast<uint32_t>(r), items[tree.order[r]].first, *items[tree.order[r]].second,
             tree.left[r], tree.right[r]);
    return table;
}

// The head of a record of a tree with 32-bit ids and 16-bit child indices.
void putTreeHead(Block& b, uint32_t at, uint32_t id, uint32_t left, uint32_t right) {
    b.u32(at, id);
    // 0xffff means no child, so it cannot serve as the index of a record.
    b.u16(at + 4, left == kNone ? 0xffff : left);
    b.u16(at + 6, right == kNone ? 0xffff : right);
}

// Gives the 16-bit word at byte 14 of a sequence or chip animation record: 0 when "loop" is
// absent, 0x8000 for "once", otherwise the frame number itself. Any other string throws.
uint32_t loopWord(const json& item) {
    const json loop = item.value("loop", json(0));
    if (loop.is_string()) {
        if (loop.get<std::string>() != "once") throw DescriptionError("\"loop\" is a frame number or \"once\"");
        return kPlayOnce;
    }
    return loop.get<uint32_t>();
}

// Appends a frame list and completes a record that writeTree has already placed. Sequence and chip
// animation records both keep the count at 12 and the offset at 16, which is why one function
// serves both. The offset counts from the tree's table: with the table at 500 and the frames at
// 560, the record gets 60.
void writeFrames(Block& b, uint32_t table, uint32_t record, const json& frames) {
    if (frames.size() > 0xffff) throw DescriptionError("at most 65535 frames");
    const uint32_t at = b.reserve(uint64_t(kFrameSize) * frames.size());
    b.u16(record + 12, static_cast<uint32_t>(frames.size()));
    b.u32(record + 16, at - table);
    for (size_t f = 0; f < frames.size(); ++f) {
        // A frame is a list of two numbers, stored as two 16-bit words, so frame 3 starts 12 bytes
        // into the list. A frame with fewer than two entries throws from at().
        b.u16(at + 4 * static_cast<uint32_t>(f), frames[f].at(0).get<uint32_t>());
        b.u16(at + 4 * static_cast<uint32_t>(f) + 2, frames[f].at(1).get<uint32_t>());
    }
}

std::vector<uint8_t> commandBytes(const json& c) {
    const std::string op = c.at("op").get<std::string>();
    // Raw bytes go out exactly as given, with no check against the command table. writeEvents
    // counts the entry as one command however many bytes it holds.
    if (op == "raw") {
        std::vector<uint8_t> raw;
        for (const json& v : c.at("bytes")) raw.push_back(v.get<uint8_t>());
        return raw;
    }
    const Command* command = nullptr;
    for (const Command& k : kCommands)
        if (op == k.name) command = &k;
    if (command == nullptr) throw DescriptionError("unknown command \"" + op + "\"");
    // Each command is built in a block of its own, so the operand offsets below count from the
    // command's first byte. writeEvents then joins the commands without gaps.
    Block b;
    b.reserve(command->length);
    b.u8(0, command->code);
    auto f = [&](uint32_t at, const char* field) { b.f32(at, number<float>(c, field, 0.0f)); };
    // Splits a two-value field over places that are not adjacent. For wave, the first values of
    // amplitude, speed and frequency fill bytes 4 to 15 and the second values bytes 16 to 27.
    auto pair = [&](const char* field, uint32_t at0, uint32_t at1) {
        float v[2] = {0.0f, 0.0f};
        floats(c, field, v, 2);
        b.f32(at0, v[0]);
        b.f32(at1, v[1]);
    };
    switch (command->code) {
    case 0: b.u8(1, number<uint32_t>(c, "layer", 0)); break;
    case 1: case 2: case 3: b.u8(1, number<uint32_t>(c, "value", 0)); break;
    case 4: f(4, "x"); f(8, "y"); break;
    case 5: b.u8(1, number<uint32_t>(c, "x", 0)); b.u8(2, number<uint32_t>(c, "y", 0)); break;
    case 6:
        f(4, "vx");
        f(8, "vy");
        b.u8(1, number<uint32_t>(c, "wrapX", 0));
        b.u8(2, number<uint32_t>(c, "wrapY", 0));
        break;
    case 7:
        pair("amplitude", 4, 16);
        pair("speed", 8, 20);
        pair("frequency", 12, 24);
        break;
    // Four commands share one form, a key at byte 4; just the code byte tells them apart.
    case 8: case 9: case 12: case 13: b.u32(4, keyField(c, "id")); break;
    case 10: case 11: {
        float v[4] = {0, 0, 0, 0};
        floats(c, "color", v, 4);
        for (int i = 0; i < 4; ++i) b.f32(4 + 4 * i, v[i]);
        break;
    }
    case 14: f(4, "x"); f(8, "y"); break;
    case 15: b.u32(4, keyField(c, "key")); break;
    case 16: case 17:
        b.u8(1, number<uint32_t>(c, "row", 0));
        b.u32(4, keyField(c, "anime"));
        b.u32(8, keyField(c, "track"));
        break;
    default: break;
    }
    return b.bytes;
}

// Layers: each character of a row names a chip through the legend; grids are cut into blocks,
// and equal blocks are stored once for all layers.
void writeLayers(Block& b, const json& d, const Geometry& g) {
    const json& layers = arrayField(d, "layers");
    std::map<std::string, uint32_t> legend;
    // Used for the map-wide legend and for each layer's own. An entry read later replaces an
    // earlier one for the same character.
    auto readLegend = [](const json& l, std::map<std::string, uint32_t>& into) {
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (it.key().size() != 1) throw DescriptionError("legend keys are single characters");
            into[it.key()] = it.value().get<uint32_t>();
        }
    };
    readLegend(d.value("legend", json::object()), legend);

    // Blocks in the order they are first met, with a map from content to index beside them. Both
    // span all layers, so a block that occurs in two layers is stored once.
    std::vector<std::vector<uint16_t>> blocks;
    std::map<std::vector<uint16_t>, uint32_t> blockIndex;
    // Layers are held back until all of them are cut, because the shared block table goes ahead of
    // the layer table and its size is not known sooner.
    struct LayerOut {
        uint32_t widthInBlocks, heightInBlocks, flags;
        std::vector<uint16_t> indices;  // top block row first
    };
    std::vector<LayerOut> out;
    for (const json& layer : layers) {
        // A fresh copy for each layer, so that its own entries override the map-wide ones without
        // reaching the next layer.
        std::map<std::string, uint32_t> local = legend;
        readLegend(layer.value("legend", json::object()), local);
        const std::vector<std::string> rows = layerRows(d, layer);
        if (rows.empty()) throw DescriptionError("a layer needs rows");
        const size_t width = rows[0].size();
        // With blocks of 16 chips a row of 48 characters gives 3 blocks, while 40 leaves a
        // remainder of 8 and is refused. An empty first row is refused as well.
        if (width == 0 || width % g.blockW != 0 || rows.size() % g.blockH != 0)
            throw DescriptionError("a layer's size must be whole blocks");
        LayerOut l{static_cast<uint32_t>(width / g.blockW), static_cast<uint32_t>(rows.size() / g.blockH),
                   number<uint32_t>(layer, "flags", 0), {}};
        if (l.widthInBlocks > 255 || l.heightInBlocks > 255) throw DescriptionError("a layer has at most 255 blocks a side");
        for (uint32_t by = 0; by < l.heightInBlocks; ++by) {
            for (uint32_t bx = 0; bx < l.widthInBlocks; ++bx) {
                // The chips of a block go row by row from its top left, the same order in which
                // the block's cells are written out below.
                std::vector<uint16_t> chips;
                for (uint32_t r = 0; r < g.blockH; ++r) {
                    const std::string& row = rows[by * g.blockH + r];
                    if (row.size() != width) throw DescriptionError("every row of a layer has the same length");
                    for (uint32_t c = 0; c < g.blockW; ++c) {
                        auto found = local.find(std::string(1, row[bx * g.blockW + c]));
                        if (found == local.end())
                            throw DescriptionError(std::string("no legend entry for '") + row[bx * g.blockW + c] + "'");
                        chips.push_back(static_cast<uint16_t>(found->second));
                    }
                }
                // emplace leaves an existing entry alone and returns it, so a repeated block gets
                // its first index. Blocks met as A, B, A give the indices 0, 1, 0 and two stored
                // blocks.
                auto [it, added] = blockIndex.emplace(chips, static_cast<uint32_t>(blocks.size()));
                if (added) blocks.push_back(chips);
                // Layers store the index in 16 bits, so 65535 is the last one that fits.
                if (it->second > 0xffff) throw DescriptionError("at most 65536 distinct blocks");
                l.indices.push_back(static_cast<uint16_t>(it->second));
            }
        }
        out.push_back(std::move(l));
    }
    // The product is taken in 64 bits, since 2 * 255 * 255 * 65536 bytes would not fit in 32. At
    // least one block is reserved, even for a map without layers.
    const uint32_t blockTable = b.reserve(2ull * g.blockW * g.blockH * std::max<size_t>(blocks.size(), 1));
    b.u32(40, blockTable);
    for (size_t k = 0; k < blocks.size(); ++k)
        for (size_t i = 0; i < blocks[k].size(); ++i)
            b.u16(blockTable + 2 * static_cast<uint32_t>(k * blocks[k].size() + i), blocks[k][i]);
    // Layer records are 8 bytes each and stand together; the index lists follow one by one, each
    // reached through the offset at byte 4 of its record.
    const uint32_t layerTable = b.reserve(8ull * out.size());
    b.u32(44, static_cast<uint32_t>(out.size()));
    b.u32(48, layerTable);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint32_t at = layerTable + 8 * static_cast<uint32_t>(i);
        b.u8(at, out[i].widthInBlocks);
        b.u8(at + 1, out[i].heightInBlocks);
        b.u8(at + 2, out[i].flags);
        const uint32_t indices = b.reserve(2ull * out[i].indices.size());
        b.u32(at + 4, indices);
        for (size_t k = 0; k < out[i].indices.size(); ++k) b.u16(indices + 2 * static_cast<uint32_t>(k), out[i].indices[k]);
    }
}

// Writes the grid of room numbers in one of two forms chosen by version. Before 140 its size sits
// in the header and its cells are bytes; from 140 on the header points to a table of one 8-byte
// entry, and the cells are 32-bit words. In both, row r and column c is cell r * columns + c, with
// row 0 at the bottom. A map without "rooms" leaves these header fields unset.
void writeRooms(Block& b, const json& d, uint32_t version) {
    if (!d.contains("rooms")) return;
    const auto rows = gridRows(d["rooms"], "\"rooms\"");
    const uint32_t columns = static_cast<uint32_t>(rows.front().size()), count = static_cast<uint32_t>(rows.size());
    if (version < 140) {
        b.u8(22, columns);
        b.u8(23, count);
        const uint32_t grid = b.reserve(uint64_t(columns) * count);
        b.u32(52, grid);
        for (uint32_t r = 0; r < count; ++r)
            for (uint32_t c = 0; c < columns; ++c) {
                if (rows[r][c] > 255) throw DescriptionError("rooms before version 140 are bytes");
                b.u8(grid + r * columns + c, rows[r][c]);
            }
        return;
    }
    const uint32_t table = b.reserve(8);
    const uint32_t cells = b.reserve(4ull * columns * count);
    // The number of entries in the table just reserved, which is one because a description has a
    // single "rooms" grid.
    b.u32(132, 1);
    b.u32(136, table);
    b.u8(table, columns);
    b.u8(table + 1, count);
    b.u32(table + 4, cells);
    for (uint32_t r = 0; r < count; ++r)
        for (uint32_t c = 0; c < columns; ++c) b.u32(cells + 4 * (r * columns + c), rows[r][c]);
}

// Each trigger grid gets an 8-byte record with its columns, its rows and the offset of its cells,
// one byte per cell. The records are reserved together first, so record i can be found at table +
// 8 * i while the grids have different sizes.
void writeTriggers(Block& b, const json& d) {
    const json& triggers = arrayField(d, "triggers");
    if (triggers.empty()) return;
    const uint32_t table = b.reserve(8ull * triggers.size());
    b.u32(56, static_cast<uint32_t>(triggers.size()));
    b.u32(60, table);
    for (size_t i = 0; i < triggers.size(); ++i) {
        const auto rows = gridRows(triggers[i], "a trigger grid");
        const uint32_t columns = static_cast<uint32_t>(rows.front().size()), count = static_cast<uint32_t>(rows.size());
        const uint32_t at = table + 8 * static_cast<uint32_t>(i);
        const uint32_t grid = b.reserve(uint64_t(columns) * count);
        b.u8(at, columns);
        b.u8(at + 1, count);
        b.u32(at + 4, grid);
        for (uint32_t r = 0; r < count; ++r)
            for (uint32_t c = 0; c < columns; ++c) b.u8(grid + r * columns + c, rows[r][c]);
    }
}

void writeEvents(Block& b, const json& d) {
    const json& events = arrayField(d, "events");
    if (events.empty()) return;
    // Child links in an event record are single bytes and 255 means no child, so records can be
    // numbered 0 to 254 at most, which makes 255 events.
    if (events.size() > 255) throw DescriptionError("at most 255 events");
    std::vector<std::pair<uint32_t, const json*>> items;
    for (const json& e : events) {
        const uint32_t id = e.at("id").get<uint32_t>();
        if (id > 254) throw DescriptionError("event ids are 0 to 254");
        items.push_back({id, &e});
    }
    // Remembers where each event's record landed, since tree order differs from description order.
    // The loop after writeTree uses it to append the commands behind the finished table.
    std::vector<std::pair<uint32_t, const json*>> placed;
    const uint32_t table = writeTree(b, items, kEventRecordSize,
                                     [&](uint32_t, uint32_t at, uint32_t id, const json& e, uint32_t l, uint32_t r) {
                                         b.u8(at, id);
                                         b.u8(at + 1, l == kNone ? 255 : l);
                                         b.u8(at + 2, r == kNone ? 255 : r);
                                         placed.push_back({at, &e});
                                     });
    b.u32(64, table);
    for (const auto& [at, e] : placed) {
        std::vector<uint8_t> bytes;
        const json commands = e->value("commands", json::array());
        for (const json& c : commands) {
            const std::vector<uint8_t> one = commandBytes(c);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        b.u32(at + 4, static_cast<uint32_t>(commands.size()));
        // The offset counts from the event table, not from the block. For 3 events the records
        // take 3 * 12 = 36 bytes, so commands placed directly behind them start at 36.
        b.u32(at + 8, b.append(bytes) - table);
    }
}

void writeSequences(Block& b, const json& d) {
    const json& sequences = arrayField(d, "sequences");
    // The two record sizes go into the header before the early return, so a map without sequences
    // carries them too.
    b.u32(8, kSequenceRecordSize);
    b.u32(12, kFrameSize);
    if (sequences.empty()) return;
    std::vector<std::pair<uint32_t, const json*>> items;
    for (const json& s : sequences) items.push_back({keyField(s, "id"), &s});
    std::vector<std::pair<uint32_t, const json*>> placed;
    const uint32_t table = writeTree(b, items, kSequenceRecordSize,
                                     [&](uint32_t, uint32_t at, uint32_t id, const json& s, uint32_t l, uint32_t r) {
                                         putTreeHead(b, at, id, l, r);
                                         b.u16(at + 8, number<uint32_t>(s, "firstChip", 0));
                                         // A sequence that leaves out the count covers one chip.
                                         b.u16(at + 10, number<uint32_t>(s, "chipCount", 1));
                                         b.u16(at + 14, loopWord(s));
                                         placed.push_back({at, &s});
                                     });
    b.u32(68, table);
    for (const auto& [at, s] : placed) writeFrames(b, table, at, s->value("frames", json::array()));
}

// Writes chip groups first and the tree of animations after them, because each tree record stores
// the index of its group. A group lists the target chips followed by the sets that can take their
// place. The record sizes are written even when there are no animations.
void writeChipAnimes(Block& b, const json& d) {
    const json& animes = arrayField(d, "chipAnimes");
    b.u32(88, kGroupSize);
    b.u32(96, kAnimRecordSize);
    b.u32(100, kFrameSize);
    if (animes.empty()) return;
    // One group per animation, in description order.
    const uint32_t groups = b.reserve(uint64_t(kGroupSize) * animes.size());
    b.u32(92, groups);
    // Keyed by the address of the JSON element, which works because both loops below go over the
    // same array by reference. A copy of an element would have another address, and the lookup
    // would silently give group 0.
    std::map<const json*, uint32_t> groupOf;
    for (size_t i = 0; i < animes.size(); ++i) {
        const json& a = animes[i];
        const json& targets = a.at("targets"), sets = arrayField(a, "sets");
        std::vector<uint8_t> list;
        auto put = [&](const json& chip) {
            const uint32_t v = chip.get<uint32_t>();
            list.push_back(static_cast<uint8_t>(v));
            list.push_back(static_cast<uint8_t>(v >> 8));
        };
        for (const json& t : targets) put(t);
        for (const json& set : sets) {
            // Equal lengths let a set be found by multiplication. With 3 targets and 2 sets the
            // list holds 3 + 2 * 3 = 9 chips in 18 bytes, and the second set starts at chip 6.
            if (set.size() != targets.size()) throw DescriptionError("every set of a chip animation names one chip per target");
            for (const json& chip : set) put(chip);
        }
        const uint32_t at = groups + kGroupSize * static_cast<uint32_t>(i);
        b.u16(at, static_cast<uint32_t>(targets.size()));
        // Counts from the start of the group table, unlike the offset of that table in the header,
        // which counts from the block.
        b.u32(at + 4, b.append(list) - groups);
        groupOf[&a] = static_cast<uint32_t>(i);
    }
    std::vector<std::pair<uint32_t, const json*>> items;
    for (const json& a : animes) items.push_back({keyField(a, "id"), &a});
    std::vector<std::pair<uint32_t, const json*>> placed;
    const uint32_t table = writeTree(b, items, kAnimRecordSize,
                                     [&](uint32_t, uint32_t at, uint32_t id, const json& a, uint32_t l, uint32_t r) {
                                         putTreeHead(b, at, id, l, r);
                                         b.u16(at + 8, groupOf[&a]);
                                         b.u16(at + 14, loopWord(a));
                                         placed.push_back({at, &a});
                                     });
    b.u32(104, table);
    for (const auto& [at, a] : placed) writeFrames(b, table, at, a->value("frames", json::array()));
}

// Pictures are stored bottom row first, so that texture v grows upwards with world y.
std::vector<uint8_t> upright(const Image& image) {
    // The row length is derived from the data, so any format with rows of equal byte length works
    // without knowing its pixel size. An image of height 0 gives an empty result without dividing.
    const uint64_t rowBytes = image.height == 0 ? 0 : image.bytes.size() / image.height;
    std::vector<uint8_t> out;
    out.reserve(image.bytes.size());
    // Testing before the decrement lets the unsigned counter reach row 0 and stop: a height of 3
    // visits rows 2, 1 and 0.
    for (uint32_t r = image.height; r-- > 0;)
        out.insert(out.end(), image.bytes.begin() + r * rowBytes, image.bytes.begin() + (r + 1) * rowBytes);
    return out;
}

// Checks the sizes and the texture, fills the header, then lets the writers append their parts.
// The writers set separate header fields and need nothing from each other, so their order decides
// where data lies, not what it means. The description is not changed, which matters because the
// writers keep pointers into it.
std::vector<uint8_t> build(const json& d, const std::string& baseDir) {
    if (!d.is_object()) throw DescriptionError("the description is a JSON object");
    const uint32_t version = number<uint32_t>(d, "version", 140);
    const json chip = d.value("chip", json::object()), block = d.value("block", json::object());
    Geometry g{number<uint32_t>(chip, "width", 16), number<uint32_t>(chip, "height", 16), 0, 0,
               number<uint32_t>(block, "width", 16), number<uint32_t>(block, "height", 16)};
    const uint32_t scaleX = number<uint32_t>(chip, "scaleX", 1), scaleY = number<uint32_t>(chip, "scaleY", 1);
    g.chipW = g.texelW * scaleX;
    g.chipH = g.texelH * scaleY;
    // Each of these is stored in one header byte, which sets the upper limit. Zero has to be
    // refused before writeLayers, which divides by the block size.
    for (uint32_t v : {g.texelW, g.texelH, scaleX, scaleY, g.blockW, g.blockH})
        if (v == 0 || v > 255) throw DescriptionError("chip and block sizes are 1 to 255");
    // A power of two has a single bit set, so ANDing it with itself minus one gives 0. A chip of 8
    // texels at scale 2 is 16 and passes; 16 at scale 3 is 48, and 48 & 47 = 32 is refused.
    if ((g.chipW & (g.chipW - 1)) != 0 || (g.chipH & (g.chipH - 1)) != 0)
        throw DescriptionError("a chip's size in world units is a power of two");
    if (!d.contains("texture")) throw DescriptionError("a scroll map needs a \"texture\"");
    const Image texture = readImage(d["texture"], baseDir);
    if (texture.width == 0 || texture.height == 0 || texture.width > 0xffff || texture.height > 0xffff)
        throw DescriptionError("the texture needs a size");

    Block b;
    // Must be the first reservation: the header fields are written at fixed offsets from 0, here
    // and in the writers.
    b.reserve(kHeaderSize);
    b.u32(0, version);
    b.u8(16, g.texelW);
    b.u8(17, g.texelH);
    b.u8(18, scaleX);
    b.u8(19, scaleY);
    b.u8(20, g.blockW);
    b.u8(21, g.blockH);
    b.u16(72, texture.width);
    b.u16(74, texture.height);
    b.u8(84, texture.format);
    b.u32(120, keyField(d, "renderPass"));

    // Chips: each one's picture position (top-left texel), stored as the left u and top v of a
    // texture whose rows run bottom first; shape code and attribute flags.
    const json& chips = arrayField(d, "chips");
    const uint32_t defs = b.reserve(8ull * std::max<size_t>(chips.size(), 1));
    const uint32_t attrs = b.reserve(4ull * std::max<size_t>(chips.size(), 1));
    b.u32(28, defs);
    b.u32(32, attrs);
    for (size_t i = 0; i < chips.size(); ++i) {
        const json& c = chips[i];
        const float x = number<float>(c, "x", 0.0f), y = number<float>(c, "y", 0.0f);
        // For a texture of 256 by 128, a chip at x = 64, y = 32 gets u = 64 / 256 = 0.25 and v =
        // (128 - 32) / 128 = 0.75. The flip matches the order in which upright stores the rows.
        b.f32(defs + 8 * static_cast<uint32_t>(i), x / static_cast<float>(texture.width));
        b.f32(defs + 8 * static_cast<uint32_t>(i) + 4,
              (static_cast<float>(texture.height) - y) / static_cast<float>(texture.height));
        const uint32_t shape = number<uint32_t>(c, "shape", 0), flags = number<uint32_t>(c, "flags", 0);
        if (shape > 255 || flags > 0xffffff) throw DescriptionError("a shape is a byte and flags are 24 bits");
        // The shape takes the low byte and the flags the 24 bits above it: shape 2 with flags 5
        // gives 0x502. The test above keeps the two from overlapping.
        b.u32(attrs + 4 * static_cast<uint32_t>(i), shape | flags << 8);
    }
    writeLayers(b, d, g);
    writeRooms(b, d, version);
    writeTriggers(b, d);
    writeEvents(b, d);
    writeSequences(b, d);
    // For an older version the mere presence of the key is an error, even with an empty list, so
    // animations are not dropped unnoticed.
    if (version >= 108) writeChipAnimes(b, d);
    else if (d.contains("chipAnimes")) throw DescriptionError("chip animations need version 108");
    const json& palette = arrayField(d, "palette");
    if (!palette.empty()) {
        std::vector<uint8_t> rows;
        for (const json& row : palette) {
            // The rows are joined into one run, and the header gets their number and the offset of
            // the first.
            const std::vector<uint8_t> r = paletteRow(row);
            rows.insert(rows.end(), r.begin(), r.end());
        }
        b.u32(112, static_cast<uint32_t>(palette.size()));
        b.u32(116, b.append(rows));
    }
    const json& animes = arrayField(d, "paletteAnimes");
    if (!animes.empty()) b.u32(128, b.append(paletteAnimeTable(animes)));

    b.u32(76, b.append(upright(texture)));
    if (d.contains("normalMap")) {
        // The header has room for one width and height and the chips for one set of coordinates,
        // so both pictures have to be the same size.
        const Image normal = readImage(d["normalMap"], baseDir);
        if (normal.width != texture.width || normal.height != texture.height)
            throw DescriptionError("the normal map has the texture's size");
        b.u8(85, normal.format);
        b.u32(80, b.append(upright(normal)));
    }
    return b.bytes;
}

} // namespace

// Gives the plain block, neither deflated nor scrambled.
std::optional<std::vector<uint8_t>> buildScbBlock(const nlohmann::json& description, const std::string& baseDir,
                                                  std::string& error) {
    return guardedBuild(&build, description, baseDir, error);
}

std::optional<std::vector<uint8_t>> buildScbFile(const nlohmann::json& description, const std::string& baseDir,
                                                 std::string& error) {
    // The block is built while the arguments are evaluated, so when it fails, error already holds
    // the reason as packedFile starts. "scb" is the extension under which dataKinds lists scroll
    // maps.
    return packedFile(buildScbBlock(description, baseDir, error), "scb", "the scroll map", error);
}

} // namespace qordata
