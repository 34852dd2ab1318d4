/*
 * Holds the constant tables of the road map and the functions that look them up. Names are hashed
 * at compile time, so a lookup is plain indexing; numberedLabel is the exception and hashes a name
 * formatted at run time. Returned pointers and references lead into static tables, so callers
 * neither free them nor need to copy them. Functions returning a pointer or a label answer an
 * index out of range with null or 0, while those returning a reference rely on the caller for a
 * valid index.
 */
#include "game/menu/RoadMapTables.h"

#include <cassert>
#include <cstdio>

namespace RoadMapTables {

namespace {

// An entry without items. It is still a valid entry, unlike the null that roadItems returns for a
// bad index.
constexpr RoadItems kNone = {0, kNoItem, kNoFlag, kNoItem, kNoFlag};

constexpr RoadItems one(int32_t a) { return {1, a, 80 + a, kNoItem, kNoFlag}; }
// An item's flag is its number plus 80, so two(4, 18) carries flags 84 and 98. makeFlag below uses
// the same offset, and the two must agree.
constexpr RoadItems two(int32_t a, int32_t b) { return {1, a, 80 + a, b, 80 + b}; }

// Indexed by road, then variant. The first and last roads and the last variant hold nothing. An
// item may appear on several roads: item 4 is on both road 1 and road 2.
constexpr RoadItems kRoadItems[kRoadCount][kVariantCount] = {
    {kNone, kNone, kNone, kNone, kNone},
    {kNone, two(4, 18), one(4), two(4, 5), kNone},
    {one(4), two(5, 19), one(5), two(6, 0), kNone},
    {one(0), two(0, 20), one(0), two(7, 1), kNone},
    {two(5, 16), two(6, 17), one(6), two(8, 2), kNone},
    {one(1), one(1), one(1), two(9, 3), kNone},
    {one(14), one(14), one(14), two(10, 14), kNone},
    {one(15), one(15), one(15), two(11, 15), kNone},
    {kNone, kNone, kNone, kNone, kNone},
};

// Indexed through kItemIcon, not by item: items 0 to 3 share the first triple, 4 to 13 the second,
// and 14 to 20 have one each. Item 16 maps to icon 4, which is KeyItem11.
constexpr LabelTriple kItemTriples[9] = {
    triple("PowerUpItem01", "PowerUpItem01_In", "PowerUpItem01_Out"),
    triple("PowerUpItem03", "PowerUpItem03_In", "PowerUpItem03_Out"),
    triple("PowerUpItem05", "PowerUpItem05_In", "PowerUpItem05_Out"),
    triple("PowerUpItem06", "PowerUpItem06_In", "PowerUpItem06_Out"),
    triple("KeyItem11", "KeyItem11_In", "KeyItem11_Out"),
    triple("KeyItem12", "KeyItem12_In", "KeyItem12_Out"),
    triple("KeyItem01", "KeyItem01_In", "KeyItem01_Out"),
    triple("KeyItem02", "KeyItem02_In", "KeyItem02_Out"),
    triple("KeyItem03", "KeyItem03_In", "KeyItem03_Out"),
};

// Which of the nine icons each of the 21 items shows.
constexpr uint8_t kItemIcon[kItemCount] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr ItemFlag makeFlag(int32_t i) { return {i, 80 + i}; }
// Row i must describe item i; with 21 items the flags run from 80 to 100.
constexpr ItemFlag kItemFlags[kItemCount] = {
    makeFlag(0),  makeFlag(1),  makeFlag(2),  makeFlag(3),  makeFlag(4),  makeFlag(5),  makeFlag(6),
    makeFlag(7),  makeFlag(8),  makeFlag(9),  makeFlag(10), makeFlag(11), makeFlag(12), makeFlag(13),
    makeFlag(14), makeFlag(15), makeFlag(16), makeFlag(17), makeFlag(18), makeFlag(19), makeFlag(20),
};

constexpr NodePair pair(const char* a, const char* b) { return {hashNameConst(a), hashNameConst(b)}; }
// Rows can share nodes: row 2 repeats row 1, and rows 6 to 8 repeat rows 3 to 5.
constexpr NodePair kNodePairs[9] = {
    pair("StageIcon01", "StageIcon02"),     pair("FaceFrame01", "FaceFrame02"),
    pair("FaceFrame01", "FaceFrame02"),     pair("ItemIcon01_00", "ItemIcon02_01"),
    pair("ItemIcon01_02", "ItemIcon02_02"), pair("ItemIcon01_03", "ItemIcon02_03"),
    pair("ItemIcon01_00", "ItemIcon02_01"), pair("ItemIcon01_02", "ItemIcon02_02"),
    pair("ItemIcon01_03", "ItemIcon02_03"),
};

constexpr uint32_t kRoads[8] = {
    hashNameConst("Road00_01"), hashNameConst("Road01_02"), hashNameConst("Road02_03"), hashNameConst("Road03_04"),
    hashNameConst("Road04_05"), hashNameConst("Road05_06"), hashNameConst("Road06_07"), hashNameConst("Road07_08"),
};
// Kept in the same order as kRoads, so one road index selects both the road and its flash.
constexpr uint32_t kRoadFlashes[8] = {
    hashNameConst("Road00_01_Flash"), hashNameConst("Road01_02_Flash"), hashNameConst("Road02_03_Flash"),
    hashNameConst("Road03_04_Flash"), hashNameConst("Road04_05_Flash"), hashNameConst("Road05_06_Flash"),
    hashNameConst("Road06_07_Flash"), hashNameConst("Road07_08_Flash"),
};
// Stage 9 stands where stage 8 does; the stages off the map have no anchor.
constexpr uint32_t kAnchors[14] = {
    0, hashNameConst("Up01"), hashNameConst("Up02"), hashNameConst("Up03"), hashNameConst("Up04"),
    hashNameConst("Up05"), hashNameConst("Up06"), hashNameConst("Up07"), hashNameConst("Up08"),
    hashNameConst("Up08"), 0, 0, 0, 0,
};

// Starts at character 1, so the index is the character minus one.
constexpr LabelTriple kFaces[6] = {
    triple("Face_Luvira", "Face_Luvira_In", "Face_Luvira_Out"),
    triple("Face_Temrick", "Face_Temrick_In", "Face_Temrick_Out"),
    triple("Face_Drevan", "Face_Drevan_In", "Face_Drevan_Out"),
    triple("Face_Palvena", "Face_Palvena_In", "Face_Palvena_Out"),
    triple("Face_Orvick", "Face_Orvick_In", "Face_Orvick_Out"),
    triple("Face_Pumble", "Face_Pumble_In", "Face_Pumble_Out"),
};

// Starts at character 0. Characters 1 to 6 are the same as in kFaces.
constexpr LabelTriple kCamp[8] = {
    triple("Kessrin", "Kessrin_In", "Kessrin_Out"), triple("Luvira", "Luvira_In", "Luvira_Out"),
    triple("Temrick", "Temrick_In", "Temrick_Out"), triple("Drevan", "Drevan_In", "Drevan_Out"),
    triple("Palvena", "Palvena_In", "Palvena_Out"), triple("Orvick", "Orvick_In", "Orvick_Out"),
    triple("Pumble", "Pumble_In", "Pumble_Out"),    triple("Kessrane", "Kessrane_In", "Kessrane_Out"),
};

} // namespace

// The format must take exactly one int. The buffer holds 47 characters and the terminator; a
// longer name would be cut and hash to a different label.
uint32_t numberedLabel(const char* format, int number) {
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    return hashName(text);
}

const RoadItems* roadItems(uint32_t road, uint32_t variant) {
    if (road >= kRoadCount || variant >= kVariantCount) return nullptr;
    return &kRoadItems[road][variant];
}

// The item must be a real one, so slots holding kNoItem have to be filtered out first. The assert
// checks this in builds that keep asserts.
const LabelTriple& itemLabels(int32_t item) {
    assert(item >= 0 && item < int32_t(kItemCount));
    return kItemTriples[kItemIcon[item]];
}

// The row is not checked; it must be below kItemCount.
const ItemFlag& itemFlag(uint32_t row) { return kItemFlags[row]; }

// The row must be from 0 to 8.
const NodePair& iconNodePair(uint32_t row) { return kNodePairs[row]; }

// Road 8 has an entry in kRoadItems but no label, so it gives 0 here.
uint32_t roadLabel(uint32_t road) { return road < 8 ? kRoads[road] : 0; }

uint32_t roadFlashLabel(uint32_t road) { return road < 8 ? kRoadFlashes[road] : 0; }

uint32_t anchorLabel(uint32_t stage) { return stage < 14 ? kAnchors[stage] : 0; }

// Characters 0 and 7 have a camp entry but no face, so they give null.
const LabelTriple* responsibleFace(uint32_t character) {
    return character >= 1 && character <= 6 ? &kFaces[character - 1] : nullptr;
}

const LabelTriple* campCharacter(uint32_t character) { return character < 8 ? &kCamp[character] : nullptr; }

} // namespace RoadMapTables
