/*
 * Builds a work that carries a small hand-written file-select layout, and sets the 32 slots of the
 * game-data table from a bit mask. The layout goes into the environment's pool first, because the
 * owner's parts are then created from it by name; part 0 is started at once and the other parts
 * wait hidden. The slot helpers need no owner: they write the shared table directly.
 */
#include "tests/game/menu/FileListFixture.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"

namespace menutest {

void loadFileSelectLayout(MenuEnvironment& env) {
    // The second row lies at 60 - 16 = 44 and the second tab at -100 + 20 = -80, so each pair of
    // nodes carries its step.
    std::vector<hudtest::SeqNode> nodes = {
        {"File_Normal01", -80, 60},  {"File_Normal02", -80, 60 + kRowStep},
        {"Copy", -80, -80},          {"Delete", -80, -100},
        {"Tub01", -100, 90},         {"Tub02", -100 + kTabStep, 90},
        {"File01_Cursor_Left", -140, 60}, {"File01_Cursor_Right", -20, 60},
        {"File_Base", 0, 0},         {"Title", 0, 110},
        {"Guide", 0, -110},          {"Data", 60, 60},
        {"PowerUpItem01", 60, -40},  {"PowerUpItem02", 72, -40},
        {"KeyItem01", 60, -60},      {"Face01", 60, -80},
        {"Face02", 80, -80},
    };
    for (const char* name : {"Episode", "Style", "PlayTime", "PlayTime_Number", "RecodeDate", "RecodeDate_Number01",
                             "RecodeDate_Number02", "P", "P_Number", "PowerUpItem", "KeyItem", "KessrinType"}) {
        // These nodes all share one position, so a test cannot tell them apart by where they are.
        nodes.push_back({name, 80, 40});
    }
    env.h.loadSequenceDescription("Layout.osb", hudtest::timedSequence({{"Layout_FileSelect", 30.0f, nodes},
                                                                        {"Cursor_LR_Push", 4.0f},
                                                                        {"Cursor_LR", 30.0f}}));
}

cWork* makeLayoutOwner(MenuEnvironment& env) {
    loadFileSelectLayout(env);
    auto* owner = new cWork(0, 0, 0, 0);
    env.place(owner);
    owner->createObjSeq("Layout.osb", 1, 0);
    owner->playObjSeq(hashName("Layout_FileSelect"), 0);
    for (uint32_t key : {6u, 7u, 21u}) {
        owner->createObjSeq("Layout.osb", 1, key);
        owner->setObjSeqVisible(false, key);
    }
    return owner;
}

void fillSlots(uint32_t mask) {
    for (uint32_t slot = 0; slot < 32; ++slot) {
        GameData::cGameData& game = GameData::gameDataTable().entries[slot];
        // Cleared before the bit is looked at, so no game from an earlier fill survives: a mask of
        // 5 leaves games in slots 0 and 2 only.
        game.reset(0);
        if ((mask >> slot & 1u) != 0) game.params().episode = 1;
    }
}

void clearAllSlots() { fillSlots(0); }

} // namespace menutest
