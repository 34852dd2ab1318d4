#pragma once
// A room for the robots' tests: 64 columns by 15 rows, the floor along the bottom row (its top at
// y 16) except in the gap columns, walls at the wall columns, and on chip layer 2 the closed
// hatch chip 640 at the given (column, row) cells (row 0 is the bottom row). Both robots'
// sprite files carry every label they play; "scrambe" lasts kScrambeFrames, "landing"
// kLandingFrames, "dead" kRobotDeadFrames, "shell_end" kBombEndFrames.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace RobotRoomConsts {
constexpr int kScrambeFrames = 20;
constexpr int kLandingFrames = 6;
constexpr int kRobotDeadFrames = 16;
constexpr int kBombEndFrames = 12;
constexpr int kColumns = 64;
constexpr int kRows = 15;
}  // namespace RobotRoomConsts

struct RobotRoom {
    struct Cell {
        int column;
        int row;
    };
    explicit RobotRoom(std::vector<int> gap = {}, std::vector<int> walls = {}, std::vector<Cell> hatch = {},
                       int walkLength = 400) {
        using namespace RobotRoomConsts;
        // The labels point into names: it must never grow past what is reserved.
        names.reserve(32);
        std::vector<std::pair<const char*, int>> labels = {
            {"scrambe", kScrambeFrames}, {"heat", 400}, {"heat_end", 400}, {"dead", kRobotDeadFrames},
            {"frozen0", 400}, {"shell", 400}, {"shell_end", kBombEndFrames}, {"ground_fire", 400},
            {"ground_fireend", 4}, {"air_fire", 400}, {"air_fireend", 4}};
        for (const char* pair : {"stay", "quickwalk", "dash", "punch", "backdash", "backwalk", "shot", "fall"})
            for (const char* suffix : {"", "_heat"}) names.push_back(std::string(pair) + suffix);
        for (const std::string& name : names) labels.emplace_back(name.c_str(), 400);
        for (const char* name : {"walk", "walk_heat"}) labels.emplace_back(name, walkLength);
        for (const char* name : {"landing", "landing_heat"}) labels.emplace_back(name, kLandingFrames);
        for (const char* name : {"backdashend", "backdashend_heat"}) labels.emplace_back(name, 8);
        for (const char* name : {"punch_safe", "punch_heat_safe"}) labels.emplace_back(name, 400);
        for (int i = 1; i <= 6; ++i) names.push_back("dead_hahen" + std::to_string(i));
        for (size_t i = names.size() - 6; i < names.size(); ++i) labels.emplace_back(names[i].c_str(), 400);
        for (const char* file : {"Em_67.osb", "Em_69.osb"}) loadEnemySprite(w.h, file, labels);

        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        std::vector<std::string> rows(kRows - 1, std::string(kColumns, ' '));
        for (int wall : walls)
            for (std::string& row : rows) row[static_cast<size_t>(wall)] = '#';
        std::string floor(kColumns, '#');
        for (int column : gap) floor[static_cast<size_t>(column)] = ' ';
        rows.push_back(floor);
        map.rows = rows;
        map.moreLayers = {std::vector<std::string>(kRows, std::string(kColumns, ' ')),
                          std::vector<std::string>(kRows, std::string(kColumns, ' '))};
        QorScroll* scroll = w.h.loadMap(map);
        // The hatch chips are written straight into layer 2: they draw nothing here.
        for (const Cell& c : hatch) scroll->setChip(2, c.column, c.row, 640);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    ~RobotRoom() { w.h.clearLayers(); }

    template <class T>
    T* spawn(EnemyFactory factory, uint32_t placement, QorVec3 at = QorVec3(256, 16, 0)) {
        cEmWork::SPtr made = w.spawn(factory, at, placement);
        enemies.push_back(made);
        return static_cast<T*>(made.get());
    }
    template <class T>
    std::vector<T*> worksOf(int32_t layer) const {
        std::vector<T*> out;
        for (QorTaskNode* t : w.h.tasksOf(layer))
            if (auto* s = dynamic_cast<T*>(t)) out.push_back(s);
        return out;
    }
    uint16_t chip(int column, int row) const { return w.h.scroll()->getChip(2, column, row); }
    int soundsOf(uint32_t cue) const {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    // Steps until part 0 shows the label (at most frames); the frames stepped, or -1.
    int stepUntil(cEmWork& enemy, const char* label, int frames) { return w.stepUntilLabel(enemy, label, frames); }
    // Gives a sheet entry another value.
    static void setSheetValue(const char* title, const char* item, float value) {
        cParamSheet& sheet = paramSheetByHash(hashName(title));
        for (cParamEntry& e : sheet.entries)
            if (&e == findParamByHash(sheet, hashName(item))) cParamEntry::initFloat(e, item, value);
    }

    EnemyWorld w;
    std::vector<std::string> names;
    std::vector<cEmWork::SPtr> enemies;
};
