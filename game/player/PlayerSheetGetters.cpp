/*
 * Looks up the players' tuning values by hashed name and picks their sprite files. Each getter
 * hashes its item name once, on its first call, and then reads the sheet afresh. Most go through
 * characterValue, which checks the id and chooses the character's sheet; life, weapon costs and
 * intervals read sheets shared by all characters. Sprite names depend instead on the costume held
 * in the system data.
 */
#include "game/player/PlayerSheetGetters.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerRegistry.h"
#include "game/player/shell/PlayerShellFactory.h"

namespace {

// Length of both name tables and the bound that every id must pass before it indexes them.
constexpr uint32_t kSheetCharacters = 8;

// Each character's sheet title, which also names its items in the shared player sheets.
const char* const kPlayerSheetTitles[kSheetCharacters] = {
    "PL:ケスリン", "PL:ルヴィラ", "PL:テムリック", "PL:ドレヴァン",
    "PL:パルヴェナ", "PL:オルヴィック", "PL:パンブル", "PL:ケスリン",
};

// Character 7 has a sprite file of its own here although it shares character 0's sheet title.
const char* const kOsbNames[kSheetCharacters] = {
    "PlKessrin.osb", "PlLuvira.osb", "PlTemrick.osb", "PlDrevan.osb",
    "PlPalvena.osb", "PlOrvick.osb", "PlPumble.osb", "PlKessrin2.osb",
};

constexpr uint32_t kPalvena = 4;

// Does not check the id, so callers must pass one below 8. Without system data the answer is
// costume 0, the usual one.
uint32_t costumeOf(uint32_t character) {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr ? system->params().costume[character] : 0;
}

// Common path of the character getters: ids of 8 or more stop here and never reach the sheets.
float characterValue(uint32_t character, uint32_t itemHash) {
    if (character >= kSheetCharacters) return 0.0f;
    return getParamValue(getPlayerSheetHash(character), itemHash);
}

bool isSwordUser(uint32_t character) { return character == 0 || character == 7; }

uint32_t costSheet() {
    static const uint32_t hash = hashName("PL:MP消費量");
    return hash;
}

} // namespace

// The constructor of the static hashes all eight titles on the first call; later calls only index
// the array. Entries 0 and 7 are equal because their titles are.
uint32_t getPlayerSheetHash(uint32_t character) {
    static const struct Hashes {
        uint32_t values[kSheetCharacters];
        Hashes() {
            for (uint32_t i = 0; i < kSheetCharacters; ++i) values[i] = hashName(kPlayerSheetTitles[i]);
        }
    } hashes;
    return character < kSheetCharacters ? hashes.values[character] : 0;
}

float getCharacterSheetValue(uint32_t character, uint32_t itemHash) { return characterValue(character, itemHash); }

float getCharacterInitialMaxLife(uint32_t character) {
    if (character >= kSheetCharacters) return 0.0f;
    static const uint32_t sheet = hashName("PL:HP初期最大値");
    // The item is named after the character's sheet title, so the sheet hash doubles as the item
    // hash: character 1 finds its row and gets 10.
    return getParamValue(sheet, getPlayerSheetHash(character));
}

float getCharacterWalkAccel(uint32_t character) {
    static const uint32_t item = hashName("歩き加速係数");
    return characterValue(character, item);
}

float getCharacterWalkSpeed(uint32_t character) {
    static const uint32_t item = hashName("歩き最大速度");
    return characterValue(character, item);
}

float getCharacterStairsWalkAccel(uint32_t character) {
    static const uint32_t item = hashName("階段歩き加速係数");
    return characterValue(character, item);
}

float getCharacterStairsWalkSpeed(uint32_t character) {
    static const uint32_t item = hashName("階段歩き最大速度");
    return characterValue(character, item);
}

float getCharacterRunAccel(uint32_t character) {
    static const uint32_t item = hashName("走り加速係数");
    // Other characters' sheets have no running rows, so they are answered here without a lookup.
    return isSwordUser(character) ? characterValue(character, item) : 0.0f;
}

float getCharacterRunSpeed(uint32_t character) {
    static const uint32_t item = hashName("走り最大速度");
    return isSwordUser(character) ? characterValue(character, item) : 0.0f;
}

float getCharacterJumpSpeed(uint32_t character) {
    static const uint32_t item = hashName("跳躍速度");
    return characterValue(character, item);
}

float getCharacterDoubleJumpSpeed(uint32_t character) {
    static const uint32_t item = hashName("２段跳躍速度");
    return isSwordUser(character) ? characterValue(character, item) : 0.0f;
}

// Reads the cost from the shared sheet, with a row per character and a byte per weapon.
uint32_t getSubWeaponCost(uint32_t character, uint32_t weapon, uint32_t part) {
    static const uint32_t kessrin = hashName("ケスリン[鎖分銅:呪符:面]");
    static const uint32_t luvira = hashName("ルヴィラ[ダガー:突剣:斧:鎌]");
    static const uint32_t temrick = hashName("テムリック[炎:氷:雷:影]");
    static const uint32_t drevan = hashName("ドレヴァン[蝙蝠発動:吸血:上昇]");
    static const uint32_t palvena = hashName("パルヴェナ[歌:種:雷:風]");
    static const uint32_t spear = hashName("パルヴェナ[槍]");
    static const uint32_t orvick = hashName("オルヴィック[槍:手榴:大砲:ラピッド発動]");
    static const uint32_t pumble = hashName("パンブル[アイアンボディ発動]");
    if (weapon == 0) return 100;
    // Taken before the subtraction below, which keeps index within 0-3, the four bytes of a row.
    if (weapon >= 5) return getParamValueInt(costSheet(), spear);
    // Weapon 1 is byte 0: Temrick's weapon 3 gives index 2, a cost of 15.
    const uint32_t index = weapon - 1;
    switch (character) {
    case 0:
    case 7: return getParamValueByte(costSheet(), kessrin, index);
    case 1: return getParamValueByte(costSheet(), luvira, index);
    case 2: return getParamValueByte(costSheet(), temrick, index);
    // The weapon number is ignored here, and part is not range-checked, so the caller must pass
    // 0-2; the costs are 1, 2 and 2.
    case 3: return getParamValueByte(costSheet(), drevan, part);
    case 4: return getParamValueByte(costSheet(), palvena, index);
    case 5: return getParamValueByte(costSheet(), orvick, index);
    // One cost for weapons 1-4, so neither index nor part matters.
    case 6: return getParamValueInt(costSheet(), pumble);
    default: return 100;
    }
}

// With the registered values this gives 30 for characters 3 and 5 and 20 for character 6.
float getWpConsumeInterval(uint32_t character) {
    static const uint32_t drevan = hashName("ドレヴァン[蝙蝠中に1WP消費にかかる時間]");
    static const uint32_t orvick = hashName("オルヴィック[ラピッド中に1WP消費にかかる時間]");
    static const uint32_t pumble = hashName("パンブル[アイアンボディ中に1WP消費にかかる時間]");
    switch (character) {
    case 3: return getParamValue(costSheet(), drevan);
    case 5: return getParamValue(costSheet(), orvick);
    case 6: return getParamValue(costSheet(), pumble);
    default: return 1.0f;
    }
}

const char* getCharacterOsbName(uint32_t character) {
    if (character >= kSheetCharacters) return nullptr;
    // Must follow the range check, since costumeOf indexes with the id unchecked.
    const uint32_t costume = costumeOf(character);
    // Palvena's second costume is a preloaded add-on that answers to her usual file name.
    if (costume == 0 || (character == kPalvena && costume == 1)) return kOsbNames[character];
    // Any other costume has no file here, for example costume 1 of Luvira, so callers must handle
    // null.
    return nullptr;
}

// Appends to the list without clearing it, so calling twice on one list repeats the names.
void addPlayerOsbNames(std::vector<QorKEMString>& list) {
    for (const char* name : {"PlKessrin.osb", "PlKessrin2.osb", "PlLuvira.osb", "PlTemrick.osb", "PlDrevan.osb",
                             "PlOrvick.osb", "PlPumble.osb", "PlPumbleInv.osb", "PshWeapon.osb",
                             "PlTemrickcopy.osb", "Set41_01.osb"}) {
        list.emplace_back(name);
    }
    // Only one of Palvena's two files is listed, chosen by her costume at this moment; a later
    // costume change does not alter a list already built.
    list.emplace_back(costumeOf(kPalvena) == 1 ? "Addon:1:PlPalvena.osb" : "PlPalvena.osb");
}

