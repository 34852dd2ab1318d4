/*
 * Builds the single sheet of general pick-up amounts from a fixed table of names and whole numbers
 * and registers it under its title.
 */
#include "game/player/ItemParamSheets.h"

#include <cstdint>
#include <vector>

#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"

void registerItemParamSheets() {
    struct Item {
        const char* name;
        int32_t value;
    };
    static const Item items[] = {
        {"HP回復小 回復量", 2},
        {"HP回復大 回復量", 6},
        {"HP最大増加 増加量", 2},
        {"HP最大増加 増加量（Ep4）", 1},
        {"MP回復小 回復量", 1},
        {"MP回復大 回復量", 5},
        {"MP回復小 回復量（カジュアル）", 2},
        {"MP回復大 回復量（カジュアル）", 10},
        {"MP最大増加 増加量", 10},
        {"MP最大増加 増加量（Ep4）", 5},
        {"攻撃力増加 増加量", 1},
        {"防御力増加 増加量", 1},
        {"スコア1 取得量", 100},
        {"スコア2 取得量", 500},
        {"スコア3 取得量", 1000},
        {"スコア4 取得量", 2500},
        {"スコア5 取得量", 5000},
        {"ヒーリングP 回復量", 3},
        {"HP非好物 回復量", 4},
        {"HP好物 回復量", 8},
    };
    std::vector<cParamEntry> entries(std::size(items));
    // Entries are initialised in place, so the vector already has the table's size; entry k
    // belongs to row k, and an added row needs no other change here.
    for (size_t k = 0; k < std::size(items); ++k) cParamEntry::initInteger(entries[k], items[k].name, items[k].value);
    registerParamSheet(std::move(entries), "ITM:汎用アイテム");
}
