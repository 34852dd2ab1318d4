// The final boss's sprite file of the sample data tree: in every pose of the head part (the part
// whose boxes are the boss's own) the body can be struck with the sword user's standing slash from
// the floor of either final battle, and the face keeps its box where a freezing blow lays its ice.
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "tests/game/boss/Bs11World.h"

namespace {

// The rooms' floors above the boss's root, in y up: the fourth battle's floor (top 1712) under a
// root at 1496, and the fifth battle's first floor (1232) far under its root at 1440.
constexpr int32_t kFourthBattleFloor = 1712 - 1496;
constexpr int32_t kFifthBattleFloor = 1232 - 1440;
// The sword user's standing slash reaches this far above his feet.
constexpr int32_t kSlashReach = 21;
// The face's box, around the ice of a freeze (64 by 80 at 368).
constexpr int32_t kFaceY = 360, kFaceSize = 96;

TEST(cBs11SampleData, EveryHeadPoseCanBeStruckFromEitherBattlesFloorAndKeepsItsFace) {
    Bs11World w;
    cTestBs11::SPtr boss = w.spawnBoss();
    w.h.step();
    for (const char* pose : {"head_start0", "head_start", "head_stay", "head_frozen0", "head_frozen1"}) {
        SCOPED_TRACE(pose);
        boss->playObjSeq(hashName(pose), cBs11_Base::kPartHead);
        w.h.step();
        bool face = false, reach = false;
        for (const QorSHitEng::QorHitEntry& e : boss->getHitParams()->damageEntries) {
            for (uint32_t k = 0; k < e.boxCount; ++k) {
                const QorSHitEng::QorHitBox& box = e.boxes[k];
                if (box.centerX == 0 && box.centerY == kFaceY && box.width == kFaceSize && box.height == kFaceSize)
                    face = true;
                const int32_t bottom = box.centerY - box.height / 2, top = box.centerY + box.height / 2;
                if (box.width > 0 && bottom <= kFifthBattleFloor && top >= kFourthBattleFloor + kSlashReach)
                    reach = true;
            }
        }
        EXPECT_TRUE(face) << "the face's box";
        EXPECT_TRUE(reach) << "a box from the fifth battle's floor up past a slash over the fourth's";
    }
}

}  // namespace
