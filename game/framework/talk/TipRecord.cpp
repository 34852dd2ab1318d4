/*
 * Holds the fixed list of gameplay tips and turns each picture label into the three name hashes a
 * record carries. The list is built on the first call of the getter, and later calls return a view
 * of the same records. A tip has no id field: its id is its position in the list.
 */
#include "game/framework/talk/TipRecord.h"

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"

// The two keys are kept as bare pointers, so they must outlive the record, as string literals do.
// The picture label is only read here, to make the hashes. It must not be null, since a
// std::string is built from it: "Hint_Luvira02" also gives the hashes of "Hint_Luvira02_In" and
// "Hint_Luvira02_Out".
TipRecord::TipRecord(uint32_t kind_, const char* titleKey_, const char* textKey_, const char* pictureLabel,
                     uint32_t subWeapon_)
    : kind(kind_), titleKey(titleKey_), textKey(textKey_), pictureHash(hashName(pictureLabel)),
      pictureInHash(hashName((std::string(pictureLabel) + "_In").c_str())),
      pictureOutHash(hashName((std::string(pictureLabel) + "_Out").c_str())), subWeapon(subWeapon_) {}

// The span owns nothing. It stays valid after the call because the vector behind it is static and
// const, so it is neither rebuilt nor moved.
std::span<const TipRecord> getTipTable() {
    // Order matters, because a row inserted in the middle shifts the id of each row after it: the
    // first Luvira row is id 12, after the twelve Kessrin rows 0 to 11. kTipCount must grow with
    // the list, or a 53rd row would get id 52, which is kNoTip. The picture number does not follow
    // the key number, so take it from the row. Rows of kind 2 have sub-weapon 0, but 0 does not
    // imply kind 2: DREVAN_01 and DREVAN_02 cost per use and name no sub-weapon.
    static const std::vector<TipRecord> table = {
        {0, "TIPS_TITLE_KESSRIN_00", "TIPS_KESSRIN_00", "Hint_Kessrin03", 1},
        {0, "TIPS_TITLE_KESSRIN_01", "TIPS_KESSRIN_01", "Hint_Kessrin04", 2},
        {0, "TIPS_TITLE_KESSRIN_02", "TIPS_KESSRIN_02", "Hint_Kessrin05", 3},
        {0, "TIPS_TITLE_KESSRIN_03", "TIPS_KESSRIN_03", "Hint_Kessrin06", 1},
        {0, "TIPS_TITLE_KESSRIN_04", "TIPS_KESSRIN_04", "Hint_Kessrin07", 2},
        {0, "TIPS_TITLE_KESSRIN_05", "TIPS_KESSRIN_05", "Hint_Kessrin08", 3},
        {2, "TIPS_TITLE_KESSRIN_06", "TIPS_KESSRIN_06", "Hint_Kessrin00", 0},
        {2, "TIPS_TITLE_KESSRIN_07", "TIPS_KESSRIN_07", "Hint_Kessrin01", 0},
        {2, "TIPS_TITLE_KESSRIN_08", "TIPS_KESSRIN_08", "Hint_Kessrin02", 0},
        {2, "TIPS_TITLE_KESSRIN_09", "TIPS_KESSRIN_09", "Hint_Kessrin09", 0},
        {2, "TIPS_TITLE_KESSRIN_10", "TIPS_KESSRIN_10", "Hint_Kessrin10", 0},
        {2, "TIPS_TITLE_KESSRIN_11", "TIPS_KESSRIN_11", "Hint_Kessrin11", 0},
        {0, "TIPS_TITLE_LUVIRA_00", "TIPS_LUVIRA_00", "Hint_Luvira02", 1},
        {0, "TIPS_TITLE_LUVIRA_01", "TIPS_LUVIRA_01", "Hint_Luvira03", 2},
        {0, "TIPS_TITLE_LUVIRA_02", "TIPS_LUVIRA_02", "Hint_Luvira04", 4},
        {0, "TIPS_TITLE_LUVIRA_03", "TIPS_LUVIRA_03", "Hint_Luvira05", 3},
        {2, "TIPS_TITLE_LUVIRA_04", "TIPS_LUVIRA_04", "Hint_Luvira00", 0},
        {2, "TIPS_TITLE_LUVIRA_05", "TIPS_LUVIRA_05", "Hint_Luvira01", 0},
        {0, "TIPS_TITLE_TEMRICK_00", "TIPS_TEMRICK_00", "Hint_Temrick02", 1},
        {0, "TIPS_TITLE_TEMRICK_01", "TIPS_TEMRICK_01", "Hint_Temrick03", 2},
        {0, "TIPS_TITLE_TEMRICK_02", "TIPS_TEMRICK_02", "Hint_Temrick04", 3},
        {0, "TIPS_TITLE_TEMRICK_03", "TIPS_TEMRICK_03", "Hint_Temrick05", 4},
        {2, "TIPS_TITLE_TEMRICK_04", "TIPS_TEMRICK_04", "Hint_Temrick00", 0},
        {2, "TIPS_TITLE_TEMRICK_05", "TIPS_TEMRICK_05", "Hint_Temrick01", 0},
        {1, "TIPS_TITLE_DREVAN_00", "TIPS_DREVAN_00", "Hint_Drevan03", 1},
        {0, "TIPS_TITLE_DREVAN_01", "TIPS_DREVAN_01", "Hint_Drevan04", 0},
        {0, "TIPS_TITLE_DREVAN_02", "TIPS_DREVAN_02", "Hint_Drevan05", 0},
        {2, "TIPS_TITLE_DREVAN_03", "TIPS_DREVAN_03", "Hint_Drevan00", 0},
        {2, "TIPS_TITLE_DREVAN_04", "TIPS_DREVAN_04", "Hint_Drevan01", 0},
        {2, "TIPS_TITLE_DREVAN_05", "TIPS_DREVAN_05", "Hint_Drevan02", 0},
        {0, "TIPS_TITLE_PALVENA_00", "TIPS_PALVENA_00", "Hint_Palvena03", 1},
        {0, "TIPS_TITLE_PALVENA_01", "TIPS_PALVENA_01", "Hint_Palvena04", 2},
        {0, "TIPS_TITLE_PALVENA_02", "TIPS_PALVENA_02", "Hint_Palvena05", 5},
        {0, "TIPS_TITLE_PALVENA_03", "TIPS_PALVENA_03", "Hint_Palvena06", 3},
        {0, "TIPS_TITLE_PALVENA_04", "TIPS_PALVENA_04", "Hint_Palvena07", 4},
        {2, "TIPS_TITLE_PALVENA_05", "TIPS_PALVENA_05", "Hint_Palvena00", 0},
        {2, "TIPS_TITLE_PALVENA_06", "TIPS_PALVENA_06", "Hint_Palvena01", 0},
        {2, "TIPS_TITLE_PALVENA_07", "TIPS_PALVENA_07", "Hint_Palvena02", 0},
        {0, "TIPS_TITLE_ORVICK_00", "TIPS_ORVICK_00", "Hint_Orvick03", 1},
        {0, "TIPS_TITLE_ORVICK_01", "TIPS_ORVICK_01", "Hint_Orvick04", 2},
        {0, "TIPS_TITLE_ORVICK_02", "TIPS_ORVICK_02", "Hint_Orvick05", 3},
        {1, "TIPS_TITLE_ORVICK_03", "TIPS_ORVICK_03", "Hint_Orvick06", 4},
        {2, "TIPS_TITLE_ORVICK_04", "TIPS_ORVICK_04", "Hint_Orvick00", 0},
        {2, "TIPS_TITLE_ORVICK_05", "TIPS_ORVICK_05", "Hint_Orvick01", 0},
        {2, "TIPS_TITLE_ORVICK_06", "TIPS_ORVICK_06", "Hint_Orvick02", 0},
        {1, "TIPS_TITLE_PUMBLE_00", "TIPS_PUMBLE_00", "Hint_Pumble03", 1},
        {2, "TIPS_TITLE_PUMBLE_01", "TIPS_PUMBLE_01", "Hint_Pumble00", 0},
        {2, "TIPS_TITLE_PUMBLE_02", "TIPS_PUMBLE_02", "Hint_Pumble01", 0},
        {2, "TIPS_TITLE_PUMBLE_03", "TIPS_PUMBLE_03", "Hint_Pumble02", 0},
        {2, "TIPS_TITLE_SHOOTING_00", "TIPS_SHOOTING_00", "Hint_Shooting01", 0},
        {2, "TIPS_TITLE_SHOOTING_01", "TIPS_SHOOTING_01", "Hint_Shooting02", 0},
        {2, "TIPS_TITLE_HYOUTAN_00", "TIPS_HYOUTAN_00", "hint_Hyoutan01", 0},
    };
    return table;
}
