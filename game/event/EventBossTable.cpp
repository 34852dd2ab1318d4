/*
 * Ties each stage to its boss fights: one function lists the slots a stage has, the other builds
 * the event for a stage and slot. The two must agree, as each slot listed for a stage has a
 * matching row in the factory, so a new fight needs a change in both.
 */
#include "game/event/EventBossTable.h"

#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss00Test.h"
#include "game/event/cEvBoss01.h"
#include "game/event/cEvBoss02.h"
#include "game/event/cEvBoss03.h"
#include "game/event/cEvBoss04.h"
#include "game/event/cEvBoss05.h"
#include "game/event/cEvBoss06.h"
#include "game/event/cEvBoss07.h"
#include "game/event/cEvBoss08.h"
#include "game/event/cEvBoss09.h"
#include "game/event/cEvBoss10.h"
#include "game/event/cEvBoss11.h"
#include "game/event/cEvBoss12.h"

namespace EventBoss {

// The lists are function statics, so the returned reference stays valid and an empty list stands
// for stages such as -1 or 12. Stages 8 and 11 are tested first because the 0 to 11 range below
// would also catch them.
const std::vector<int32_t>& bossEventSlotsOf(int32_t stage) {
    static const std::vector<int32_t> none;
    static const std::vector<int32_t> one = {0};
    static const std::vector<int32_t> two = {0, 1};
    if (stage == 8 || stage == 11) return two;
    if (stage >= 0 && stage <= 11) return one;
    return none;
}

cManager* createBossEventOf(int32_t stage, int32_t slot) {
    // Stage -> slot 0, slot 1: 0 and 10 the test boss; 1-7 bosses 1-7; 8 bosses 8 and 9;
    // 9 boss 10; 11 bosses 11 and 12.
    if ((stage == 0 || stage == 10) && slot == 0) return createEvBoss00Test();
    if (stage == 1 && slot == 0) return createEvBoss01();
    if (stage == 2 && slot == 0) return createEvBoss02();
    if (stage == 3 && slot == 0) return createEvBoss03();
    if (stage == 4 && slot == 0) return createEvBoss04();
    if (stage == 5 && slot == 0) return createEvBoss05();
    if (stage == 6 && slot == 0) return createEvBoss06();
    if (stage == 7 && slot == 0) return createEvBoss07();
    if (stage == 8 && slot == 0) return createEvBoss08();
    if (stage == 8 && slot == 1) return createEvBoss09();
    if (stage == 9 && slot == 0) return createEvBoss10();
    if (stage == 11 && slot == 0) return createEvBoss11();
    if (stage == 11 && slot == 1) return createEvBoss12();
    // Reached for a pair without a row, such as stage 3 with slot 1, so a caller that does not
    // take its slots from bossEventSlotsOf has to expect null.
    return nullptr;
}

}  // namespace EventBoss
