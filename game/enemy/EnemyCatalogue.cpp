/*
 * Maps enemy indices to resource names, factories and sheet registrations in one constant table,
 * and builds the object type rows from that same table. A row's position is its index and fixes
 * its type id, so a row inserted in the middle would renumber those after it. Enemies are made in
 * two ways: by index through createEnemyByIndex, to which the links class forwards, or through the
 * function held in an object type row, which also passes on a type id. Both ways end in the same
 * factory, with the arguments in the same order.
 */
#include "game/enemy/EnemyCatalogue.h"

#include <array>
#include <iterator>
#include <utility>

#include "game/enemy/em01/cEm01a.h"
#include "game/enemy/em01/cEm01b.h"
#include "game/enemy/em02/cEm02.h"
#include "game/enemy/em03/cEm03.h"
#include "game/enemy/em04/cEm04.h"
#include "game/enemy/em05/cEm05.h"
#include "game/enemy/em06/cBody.h"
#include "game/enemy/em07/cBody.h"
#include "game/enemy/em08/cEm08.h"
#include "game/enemy/em09/cBody.h"
#include "game/enemy/em10/cEm10.h"
#include "game/enemy/em11/cEm11.h"
#include "game/enemy/em12/cEm12.h"
#include "game/enemy/em13/cEm13a.h"
#include "game/enemy/em13/cEm13b.h"
#include "game/enemy/em14/cEm14.h"
#include "game/enemy/em15/cEm15.h"
#include "game/enemy/em16/cEm16.h"
#include "game/enemy/em17/cEm17Types.h"
#include "game/enemy/em18/cEm18.h"
#include "game/enemy/em19/cEm19.h"
#include "game/enemy/em20/cEm20.h"
#include "game/enemy/em21/cEm21a.h"
#include "game/enemy/em21/cEm21b.h"
#include "game/enemy/em21/cEm21c.h"
#include "game/enemy/em22/cBody.h"
#include "game/enemy/em25/cEm25.h"
#include "game/enemy/em26/cEm26Types.h"
#include "game/enemy/em27/cEm27.h"
#include "game/enemy/em29/cEm29.h"
#include "game/enemy/em30/cEm30.h"
#include "game/enemy/em31/cBody.h"
#include "game/enemy/em32/cEm32.h"
#include "game/enemy/em33/cEm33.h"
#include "game/enemy/em34/cBody.h"
#include "game/enemy/em35/cEm35.h"
#include "game/enemy/em36/cEm36.h"
#include "game/enemy/em37/cEm37.h"
#include "game/enemy/em38/cEm38.h"
#include "game/enemy/em39/cEm39.h"
#include "game/enemy/em40/cEm40.h"
#include "game/enemy/em41/cEm41.h"
#include "game/enemy/em42/cEm42.h"
#include "game/enemy/em43/cEm43.h"
#include "game/enemy/em44/cEm44.h"
#include "game/enemy/em48/cEm48.h"
#include "game/enemy/em49/cEm49.h"
#include "game/enemy/em50/cEm50.h"
#include "game/enemy/em51/cEm51.h"
#include "game/enemy/em52/cEm52.h"
#include "game/enemy/em53/cEm53.h"
#include "game/enemy/em54/cEm54.h"
#include "game/enemy/em55/cEm55.h"
#include "game/enemy/em57/cEm57.h"
#include "game/enemy/em60/cEm60.h"
#include "game/enemy/em61/cEm61.h"
#include "game/enemy/em63/cEm63.h"
#include "game/enemy/em64/cEm64.h"
#include "game/enemy/em65/cEm65.h"
#include "game/enemy/em67/cEm67.h"
#include "game/enemy/em69/cEm69.h"
#include "game/enemy/emdebug/cEmDebugTamsel.h"
#include "game/enemy/emdebug/cEmDebugTamsel3.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {

// Entries without a built enemy have no factory and no registration until their enemy exists.
constexpr EnemyCatalogueEntry kCatalogue[kEnemyCatalogueSize] = {
    {"", nullptr, nullptr},  // 0 none
    {"Em_01.osb", createEm01a, registerEm01aParamSheet},  // 1 Em01a
    {"Em_01_b.osb", createEm01b, registerEm01bParamSheet},  // 2 Em01b
    {"Em_02.osb", createEm02, registerEm02ParamSheet},  // 3 Em02
    {"Em_03.osb", createEm03, registerEm03ParamSheet},  // 4 Em03
    {"Em_04_a.osb", createEm04a, registerEm04aParamSheet},  // 5 Em04a
    {"Em_04_b.osb", createEm04b, registerEm04bParamSheet},  // 6 Em04b
    {"Em_04_c.osb", createEm04c, registerEm04cParamSheet},  // 7 Em04c
    {"Em_05.osb", createEm05, registerEm05ParamSheet},  // 8 Em05
    {"Em_06_a.osb", createEm06a, registerEm06aParamSheet},  // 9 Em06a
    {"Em_06_b.osb", createEm06b, registerEm06bParamSheet},  // 10 Em06b
    {"Em_06_c.osb", createEm06c, registerEm06cParamSheet},  // 11 Em06c
    {"Em_06_d.osb", createEm06d, registerEm06dParamSheet},  // 12 Em06d
    {"Em_07.osb", createEm07, registerEm07ParamSheet},  // 13 Em07
    {"Em_08_a.osb", createEm08a, registerEm08aParamSheet},  // 14 Em08a
    {"Em_08_b.osb", createEm08b, registerEm08bParamSheet},  // 15 Em08b
    {"Em_08_c.osb", createEm08c, registerEm08cParamSheet},  // 16 Em08c
    {"Em09_a.osb", createEm09a, registerEm09aParamSheet},  // 17 Em09a
    {"Em09_b.osb", createEm09b, registerEm09bParamSheet},  // 18 Em09b
    {"Em10_a.osb", createEm10a, registerEm10aParamSheet},  // 19 Em10a
    {"Em10_b.osb", createEm10b, registerEm10bParamSheet},  // 20 Em10b
    {"Em11_a.osb", createEm11a, registerEm11aParamSheet},  // 21 Em11a
    {"Em11_b.osb", createEm11b, registerEm11bParamSheet},  // 22 Em11b
    {"Em12_a.osb/Em11_a.osb", createEm12a, registerEm12aParamSheet},  // 23 Em12a
    {"Em12_b.osb/Em11_b.osb", createEm12b, registerEm12bParamSheet},  // 24 Em12b
    {"Em_13_a.osb", createEm13a, nullptr},  // 25 Em13a
    {"Em_13_b.osb", createEm13b, nullptr},  // 26 Em13b
    {"Em_14.osb", createEm14, registerEm14ParamSheet},  // 27 Em14
    {"Em_15_a.osb", createEm15a, registerEm15aParamSheet},  // 28 Em15a
    {"Em_15_b.osb", createEm15b, registerEm15bParamSheet},  // 29 Em15b
    {"Em_15_f.osb", createEm15f, registerEm15fParamSheet},  // 30 Em15f
    {"Em_16_a.osb", createEm16a, nullptr},  // 31 Em16a
    {"Em_16_b.osb", createEm16b, nullptr},  // 32 Em16b
    {"Em_17_a.osb", createEm17a, nullptr},  // 33 Em17a
    {"Em_17_b.osb", createEm17b, nullptr},  // 34 Em17b
    {"Em_17_c.osb", createEm17c, nullptr},  // 35 Em17c
    {"Em_17_d.osb", createEm17d, nullptr},  // 36 Em17d
    {"Em_17_e.osb", createEm17e, nullptr},  // 37 Em17e
    {"Em_18.osb", createEm18, registerEm18ParamSheet},  // 38 Em18
    {"Em_19.osb", createEm19a, registerEm19aParamSheet},  // 39 Em19a
    {"Em_19_b.osb", createEm19b, registerEm19bParamSheet},  // 40 Em19b
    {"Em_20_a.osb", createEm20a, registerEm20aParamSheet},  // 41 Em20a
    {"Em_20_b.osb", createEm20b, registerEm20bParamSheet},  // 42 Em20b
    {"Em_21_a.osb", createEm21a, registerEm21aParamSheet},  // 43 Em21a
    {"Em_21_b.osb", createEm21b, registerEm21bParamSheet},  // 44 Em21b
    {"Em_22.osb", createEm22, nullptr},  // 45 Em22
    {"", returnZero, nullptr},  // 46 none
    {"", returnZero, nullptr},  // 47 none
    {"Em_25_a.osb", createEm25a, registerEm25aParamSheet},  // 48 Em25a
    {"Em_25_b.osb", createEm25b, registerEm25bParamSheet},  // 49 Em25b
    {"Em_25_c.osb", createEm25c, registerEm25cParamSheet},  // 50 Em25c
    {"Em_26_a.osb", createEm26a, registerEm26aParamSheet},  // 51 Em26a
    {"Em_26_b.osb", createEm26b, registerEm26bParamSheet},  // 52 Em26b
    {"Em_26_c.osb", createEm26c, registerEm26cParamSheet},  // 53 Em26c
    {"Em_26_d.osb", createEm26d, registerEm26dParamSheet},  // 54 Em26d
    {"Em_26_g.osb", createEm26g, registerEm26gParamSheet},  // 55 Em26g
    {"Em_27_a.osb", createEm27a, registerEm27aParamSheet},  // 56 Em27a
    {"Em_27_b.osb", createEm27b, registerEm27bParamSheet},  // 57 Em27b
    {"Em_27_c.osb", createEm27c, registerEm27cParamSheet},  // 58 Em27c
    {"", returnZero, nullptr},  // 59 none
    {"Em_29.osb", createEm29, registerEm29ParamSheet},  // 60 Em29
    {"Em_30_a.osb", createEm30a, registerEm30aParamSheet},  // 61 Em30a
    {"Em_30_b.osb", createEm30b, registerEm30bParamSheet},  // 62 Em30b
    {"Em_31_a.osb", createEm31a, nullptr},  // 63 Em31a
    {"Em_31_b.osb", createEm31b, nullptr},  // 64 Em31b
    {"Em_32.osb", createEm32, registerEm32ParamSheet},  // 65 Em32
    {"Em_33_a.osb", createEm33a, registerEm33aParamSheet},  // 66 Em33a
    {"Em_33_b.osb", createEm33b, registerEm33bParamSheet},  // 67 Em33b
    {"Em_33_c.osb", createEm33c, registerEm33cParamSheet},  // 68 Em33c
    {"Em_34_a.osb", createEm34a, registerEm34aParamSheet},  // 69 Em34a
    {"Em_34_b.osb/Em_34_a.osb", createEm34b, registerEm34bParamSheet},  // 70 Em34b
    {"Em_34_c.osb/Em_34_a.osb", createEm34c, registerEm34cParamSheet},  // 71 Em34c
    {"Em_35_a.osb", createEm35, registerEm35ParamSheet},  // 72 Em35a
    {"Em_35_b.osb", createEm35b, registerEm35bParamSheet},  // 73 Em35b
    {"Em_36.osb", createEm36, registerEm36ParamSheet},  // 74 Em36
    {"Em_37_a.osb", createEm37a, registerEm37aParamSheet},  // 75 Em37a
    {"Em_37_b.osb", createEm37b, registerEm37bParamSheet},  // 76 Em37b
    {"Em_38_a.osb", createEm38a, registerEm38aParamSheet},  // 77 Em38a
    {"Em_38_b.osb", createEm38b, registerEm38bParamSheet},  // 78 Em38b
    {"Em_38_c.osb", createEm38c, registerEm38cParamSheet},  // 79 Em38c
    {"Em_39.osb", createEm39, registerEm39ParamSheet},  // 80 Em39
    {"Em_41.osb", createEm41, registerEm41ParamSheet},  // 81 Em41
    {"Em_42_a.osb", createEm42a, registerEm42aParamSheet},  // 82 Em42a
    {"Em_42_b.osb", createEm42b, registerEm42bParamSheet},  // 83 Em42b
    {"Em_51_a.osb", createEm51a, registerEm51aParamSheet},  // 84 Em51a
    {"Em_51_b.osb", createEm51b, registerEm51bParamSheet},  // 85 Em51b
    {"Em_43_a.osb", createEm43a, registerEm43aParamSheet},  // 86 Em43a
    {"Em_43_b.osb", createEm43b, registerEm43bParamSheet},  // 87 Em43b
    {"Em_49_a.osb", createEm49a, registerEm49aParamSheet},  // 88 Em49a
    {"Em_49_b.osb", createEm49b, registerEm49bParamSheet},  // 89 Em49b
    {"Em_50_a.osb", createEm50a, registerEm50aParamSheet},  // 90 Em50a
    {"Em_50_b.osb", createEm50b, registerEm50bParamSheet},  // 91 Em50b
    {"Em_50_c.osb", createEm50c, registerEm50cParamSheet},  // 92 Em50c
    {"Em_44_a.osb", createEm44a, registerEm44aParamSheet},  // 93 Em44a
    {"Em_44_b.osb", createEm44b, registerEm44bParamSheet},  // 94 Em44b
    {"Em_60.osb", createEm60, registerEm60ParamSheet},  // 95 Em60
    {"Em_48_a.osb", createEm48a, registerEm48aParamSheet},  // 96 Em48a
    {"Em_48_b.osb", createEm48b, registerEm48bParamSheet},  // 97 Em48b
    {"Em_48_c.osb", createEm48c, registerEm48cParamSheet},  // 98 Em48c
    {"Em_48_d.osb", createEm48d, registerEm48dParamSheet},  // 99 Em48d
    {"Em_61_a.osb", createEm61a, registerEm61aParamSheet},  // 100 Em61a
    {"Em_61_b.osb", createEm61b, registerEm61bParamSheet},  // 101 Em61b
    {"Em_61_c.osb", createEm61c, registerEm61cParamSheet},  // 102 Em61c
    {"Em_63_a.osb/Em_08_b.osb", createEm63a, registerEm63aParamSheet},  // 103 Em63a
    {"Em_63_b.osb/Em_08_b.osb", createEm63b, registerEm63bParamSheet},  // 104 Em63b
    {"Em_52_a.osb", createEm52a, registerEm52aParamSheet},  // 105 Em52a
    {"Em_52_b.osb", createEm52b, registerEm52bParamSheet},  // 106 Em52b
    {"Em_64_a.osb", createEm64a, registerEm64aParamSheet},  // 107 Em64a
    {"Em_64_b.osb", createEm64b, registerEm64bParamSheet},  // 108 Em64b
    {"Em_57_a.osb", createEm57a, registerEm57aParamSheet},  // 109 Em57a
    {"Em_57_b.osb", createEm57b, registerEm57bParamSheet},  // 110 Em57b
    {"Em_57_c.osb", createEm57c, registerEm57cParamSheet},  // 111 Em57c
    {"Em_57_d.osb", createEm57d, registerEm57dParamSheet},  // 112 Em57d
    {"Em_65_a.osb", createEm65a, registerEm65aParamSheet},  // 113 Em65a
    {"Em_65_b.osb", createEm65b, registerEm65bParamSheet},  // 114 Em65b
    {"Em_65_c.osb", createEm65c, registerEm65cParamSheet},  // 115 Em65c
    {"Em_67.osb", createEm67, registerEm67ParamSheet},  // 116 Em67
    {"Em_01_d.osb", createEm01d, registerEm01dParamSheet},  // 117 Em01d
    {"Em_01_e.osb", createEm01e, registerEm01eParamSheet},  // 118 Em01e
    {"Em_53_a.osb", createEm53a, registerEm53aParamSheet},  // 119 Em53a
    {"Em_53_b.osb", createEm53b, registerEm53bParamSheet},  // 120 Em53b
    {"Em_54_a.osb", createEm54a, registerEm54aParamSheet},  // 121 Em54a
    {"Em_54_b.osb", createEm54b, registerEm54bParamSheet},  // 122 Em54b
    {"Em_55_a.osb", createEm55a, registerEm55aParamSheet},  // 123 Em55a
    {"Em_55_b.osb", createEm55b, registerEm55bParamSheet},  // 124 Em55b
    {"Em_55_a.osb", createEm55c, registerEm55cParamSheet},  // 125 Em55c
    {"Em_55_d.osb", createEm55d, registerEm55dParamSheet},  // 126 Em55d
    {"Em_69.osb", createEm69, registerEm69ParamSheet},  // 127 Em69
    {"Em_03_b.osb", createEm03b, registerEm03bParamSheet},  // 128 Em03b
    {"Em_17_f.osb", createEm17f, nullptr},  // 129 Em17f
    {"Em_17_h.osb", createEm17h, registerEm17hParamSheet},  // 130 Em17h
    {"Em_40_a.osb", createEm40a, registerEm40aParamSheet},  // 131 Em40a
    {"Em_40_b.osb", createEm40b, registerEm40bParamSheet},  // 132 Em40b
    {"Em_55_e.osb", createEm55e, registerEm55eParamSheet},  // 133 Em55e
    {"Em_17_g.osb", createEm17g, registerEm17gParamSheet},  // 134 Em17g
    {"Em_21_c.osb", createEm21c, registerEm21cParamSheet},  // 135 Em21c
    {"Em_55_c.osb", createEm55f, registerEm55fParamSheet},  // 136 Em55f
    {"Em_17_i.osb", createEm17i, nullptr},  // 137 Em17i
    {"Em_01_g.osb", createEm01g, registerEm01gParamSheet},  // 138 Em01g
};

// The placed-object factory of catalogue entry I: the set layer's words go to the enemy's
// factory as they are (the placement byte as p0, the three parameters as p1-p3). Entry 0 holds
// no factory; its row still names one, which makes nothing.
template <size_t I>
QorWorkBase::SPtr placedEnemy(const QorVec3& position, uint32_t typeId, uint8_t placeFlags, int32_t param0,
                              int32_t param1, int32_t param2, uint32_t layerNameHash) {
    // Chosen at compile time, so each instance calls one fixed factory. Without the case for 0 the
    // call below would go through a null pointer. No other test is needed here, because
    // makeObjectTypeRows gives no function to any later row whose factory is null.
    constexpr EnemyFactory factory = I == 0 ? &returnZero : kCatalogue[I].factory;
    // The casts keep the bits: a parameter of -1 arrives as 4294967295, and a cast back to int32_t
    // restores it. The placement byte is unsigned, so 0x80 arrives as 128 and not as a negative
    // number.
    return QorWorkBase::SPtr(factory(&position, typeId, placeFlags, static_cast<uint32_t>(param0),
                                     static_cast<uint32_t>(param1), static_cast<uint32_t>(param2), layerNameHash));
}

// Expands the index sequence into one row for each index in rising order, so row k of the result
// describes catalogue index k. The indices are template arguments because each row needs the
// address of its own placedEnemy instance. Index 23, for example, gives the type id
// kEnemyTypeCategory + 23 and placedEnemy<23>, which calls createEm12a.
template <size_t... I>
std::vector<ObjectTypeRecord> makeObjectTypeRows(std::index_sequence<I...>) {
    // Index 0 keeps a function although its table entry has no factory, since placedEnemy<0> falls
    // back to returnZero. For a later index a null factory gives a null function in the row.
    // Indices 46, 47 and 59 name returnZero in the table itself, so they do get a function.
    return {ObjectTypeRecord{kEnemyTypeCategory + static_cast<uint32_t>(I), kEnemySceneLayer, kCatalogue[I].osbNames,
                             (I == 0 || kCatalogue[I].factory != nullptr) ? &placedEnemy<I> : nullptr,
                             kEnemyActivationRange}...};
}

// The counterpart of placedEnemy for enemies outside the catalogue: the factory itself is the
// template argument, as there is no index to find it by. Each instance is an ordinary function
// with the same parameters as placedEnemy, so both kinds fit the same field of an object type row.
template <EnemyFactory Factory>
QorWorkBase::SPtr placedTestEnemy(const QorVec3& position, uint32_t typeId, uint8_t placeFlags, int32_t param0,
                                  int32_t param1, int32_t param2, uint32_t layerNameHash) {
    return QorWorkBase::SPtr(Factory(&position, typeId, placeFlags, static_cast<uint32_t>(param0),
                                     static_cast<uint32_t>(param1), static_cast<uint32_t>(param2), layerNameHash));
}

// The test enemies, which have no catalogue index.
constexpr ObjectTypeRecord kTestEnemyRows[] = {
    {kFirstTestEnemyType, kEnemySceneLayer, "Em09_a.osb", &placedTestEnemy<createEmDebugTamsel>,
     kEnemyActivationRange},
    {kFirstTestEnemyType + 1, kEnemySceneLayer, "Em09_b.osb", &placedTestEnemy<createEmDebugTamsel2>,
     kEnemyActivationRange},
    {kFirstTestEnemyType + 2, kEnemySceneLayer, "Em_07.osb", &placedTestEnemy<createEmDebugTamsel3>,
     kEnemyActivationRange},
};

}  // namespace

// Hands out the address of a row in the constant table: the caller borrows it, and it stays good
// for the whole run. A found row may still hold null pointers. Entry 0 has no factory, and entry
// 25 has a factory but no sheet registration, so test each pointer before calling it.
const EnemyCatalogueEntry* findEnemyCatalogueEntry(int32_t index) {
    // The sign is tested before the cast, so the second comparison sees only indices from 0 up.
    // The last index let through is the size less one.
    if (index < 0 || static_cast<uint32_t>(index) >= kEnemyCatalogueSize) return nullptr;
    return &kCatalogue[index];
}

// Makes an enemy straight from its index, without an object type row. The words a to d take the
// places that placedEnemy fills with the placement byte and the three parameters, and e takes that
// of the layer name hash. The factory's raw pointer is returned as it is, where placedEnemy wraps
// it in an SPtr.
cEmWork* createEnemyByIndex(const QorVec3* position, int32_t index, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                            uint32_t e) {
    const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(index);
    // The first test catches an index outside the table, the second an entry without a factory,
    // such as index 0. Index 46 passes both and reaches returnZero.
    if (entry == nullptr || entry->factory == nullptr) return nullptr;
    // The type id is 0 on this path, where placedEnemy passes on the id it was given, so a factory
    // can't work out the catalogue index from it here.
    return entry->factory(position, 0, a, b, c, d, e);
}

// Fills the caller's string and returns that same string. An entry such as 23 lists two names
// joined by a slash, and the text is handed over whole, so a caller that wants single names has to
// split it. A name doesn't identify one enemy either: entries 123 and 125 both list Em_55_a.osb.
QorKEMString& getEnemyOsbName(QorKEMString& out, int32_t index) {
    const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(index);
    out.setText(entry != nullptr ? entry->osbNames : "");
    return out;
}

// The rows are built on the first call and kept for the rest of the run; the language makes sure
// that a local static is initialised once, even if several threads arrive together. Callers share
// this one vector and can't change it through the reference.
const std::vector<ObjectTypeRecord>& enemyObjectTypeRows() {
    static const std::vector<ObjectTypeRecord> rows = makeObjectTypeRows(std::make_index_sequence<kEnemyCatalogueSize>());
    return rows;
}

// Adds to the list without clearing it, so a second call on the same list would enter the enemies
// twice. The order is catalogue row 0, the three test rows, then row 1 onwards. A place in the
// list is therefore not a catalogue index: counted from the first row added, index 1 lands at
// place 4 and index 10 at place 13.
void appendEnemyObjectTypes(std::vector<ObjectTypeRecord>& rows) {
    const std::vector<ObjectTypeRecord>& enemies = enemyObjectTypeRows();
    rows.push_back(enemies.front());
    rows.insert(rows.end(), std::begin(kTestEnemyRows), std::end(kTestEnemyRows));
    // Starts at the second row because row 0 went in above. The source is a different vector from
    // the one that grows, so its iterators stay valid if the list reallocates.
    rows.insert(rows.end(), enemies.begin() + 1, enemies.end());
}

// Adapts the call to the free function: the position goes by address, the four words become a to d
// with their bits unchanged, and the group label becomes e. The array parameter has exactly four
// elements, so the reads up to words[3] stay inside it.
cEmWork* cEnemyCatalogueLinks::createEnemyByIndex(uint32_t index, const QorVec3& position,
                                                  const int32_t (&words)[4], uint32_t groupLabel) {
    // Tested while still unsigned, since a value above 2147483647 would not fit the signed index
    // below.
    if (index >= kEnemyCatalogueSize) return nullptr;
    // The leading :: is needed because the member of the same name hides the free function inside
    // this class.
    return ::createEnemyByIndex(&position, static_cast<int32_t>(index), static_cast<uint32_t>(words[0]),
                                static_cast<uint32_t>(words[1]), static_cast<uint32_t>(words[2]),
                                static_cast<uint32_t>(words[3]), groupLabel);
}

// The count includes index 0 and the entries that name returnZero, so a loop from 0 up to it meets
// indices that make no enemy.
uint32_t cEnemyCatalogueLinks::enemyCatalogueSize() const { return kEnemyCatalogueSize; }
