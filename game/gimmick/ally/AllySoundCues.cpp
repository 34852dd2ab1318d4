/*
 * Plays fixed lists of sound cues on a work the caller supplies. Each public function only holds
 * its list and passes it to playCues, which starts the cues one after another within the same
 * call, without waiting, and keeps no handle. Nothing is stored between calls, so calling a set
 * again simply requests its cues again, and a caller has no handle here to stop them with.
 */
#include "game/gimmick/ally/AllySoundCues.h"

#include <cstdint>
#include <initializer_list>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cWork.h"

namespace GmkAlly {

namespace {

struct Cue {
    uint32_t label;
    uint32_t bank;
};

void playCues(cWork& work, std::initializer_list<Cue> cues) {
    for (const Cue& cue : cues) {
        cWork::SePlayer handle;
        work.playSe(handle, cue.label, cue.bank, 0.0f);
        // The handle is emptied while the shared-reference lock is held. Locals are destroyed in
        // reverse order, so the lock is released before the handle's destructor runs; by then the
        // handle must already be empty, or its reference would be dropped outside the lock.
        QorScopedLock lock(sharedReferenceLock());
        handle = cWork::SePlayer();
    }
}

// These three cues are shared by nested sets: 1C plays the first, 2D the first two and 3B all
// three, so a changed label here alters every set that uses it.
constexpr Cue kCharge1 = {0xb6cfd861, 0x8004};
constexpr Cue kCharge2 = {0x7916a7ec, 0x8003};
constexpr Cue kCharge3 = {0xf466673f, 0x8002};

}  // namespace

void playSoundCueSet1A(cWork& work) { playCues(work, {{0x367e3277, 0x8001}}); }
void playSoundCueSet1B(cWork& work) { playCues(work, {{0xdff98836, 0x8000}}); }
void playSoundCueSet1C(cWork& work) { playCues(work, {kCharge1}); }
void playSoundCueSet1D(cWork& work) { playCues(work, {{0x900a8f3c, 0x8001}}); }
void playSoundCueSet1E(cWork& work) { playCues(work, {{0xf3b73068, 0x8001}}); }
void playSoundCueSet2A(cWork& work) { playCues(work, {{0xf73cd7c0, 0x8003}, {0xf73c4e9b, 0x8001}}); }
void playSoundCueSet2B(cWork& work) { playCues(work, {{0xebc856de, 0x8003}, {0xebc7cdb9, 0x8001}}); }
void playSoundCueSet2C(cWork& work) { playCues(work, {{0x7d9004de, 0x8004}, {0x7d8e3375, 0x8001}}); }
void playSoundCueSet2D(cWork& work) { playCues(work, {kCharge1, kCharge2}); }
void playSoundCueSet3(cWork& work) {
    playCues(work, {{0x74085739, 0x8002}, {0x740857c6, 0x8003}, {0x7407cea1, 0x8001}});
}
void playSoundCueSet3B(cWork& work) { playCues(work, {kCharge1, kCharge2, kCharge3}); }
void playSoundCueSet3C(cWork& work) {
    playCues(work, {{0xe6bb92b4, 0x8003}, {0xe6bcdaf8, 0x8004}, {0xe6bb098f, 0x8001}});
}
void playSoundCueSet3D(cWork& work) {
    playCues(work, {{0x23f55a04, 0x8002}, {0x23f55a91, 0x8003}, {0x23f4d16c, 0x8001}});
}
void playSoundCueSet4A(cWork& work) {
    playCues(work, {{0xbe8e64f7, 0x8002}, {0xbe8e6584, 0x8003}, {0xbe8fadc8, 0x8004}, {0xbe8ddc5f, 0x8001}});
}
void playSoundCueSet4B(cWork& work) {
    playCues(work, {{0x59045aae, 0x8002}, {0x59045b3b, 0x8003}, {0x5905a37f, 0x8004}, {0x5903d216, 0x8001}});
}
void playSoundCueSet4C(cWork& work) {
    playCues(work, {{0xadcebb4d, 0x8002}, {0xadcebbda, 0x8003}, {0xadd0041e, 0x8004}, {0xadce32b5, 0x8001}});
}
void playSoundCueSet4D(cWork& work) {
    playCues(work, {{0x24582ffa, 0x8002}, {0x24583087, 0x8003}, {0x245978cb, 0x8004}, {0x2457a762, 0x8001}});
}
void playSoundCueSet6(cWork& work) {
    playCues(work, {{0xdaf05f9a, 0x8002},
                    {0xdaf06027, 0x8003},
                    {0xdaf1a86b, 0x8004},
                    {0xdaefd702, 0x8001},
                    {0xdaf23190, 0x8005},
                    {0xdaf2321d, 0x8006}});
}

}  // namespace GmkAlly
