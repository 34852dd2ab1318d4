/*
 * Answers the getters of cEffVfxBase from constant tables, looked up by category and then by
 * index. A pair outside the tables gives a null file, label 0 or no sound, and the base then ends
 * the effect in its first step. Animation names are hashed once on first use, while sound cues are
 * stored as ready values in a table parallel to the common names.
 */
#include "game/framework/effects/cEffVfxCmm.h"

#include <array>
#include <vector>

#include "engine/core/QorHashName.h"

namespace EffVFX {
namespace {

constexpr int32_t kCategoryCount = 6;

// The position in this list is the index callers pass, so entries cannot be reordered without
// changing kCommonCues and the callers. Names may repeat: guardeff stands at 17, 26 and 27 with a
// different cue at each, and deadeff_spark at 3 with a cue and at 36 without.
const char* const kCommon[cEffVfxCmm::kCommonCount] = {
    "hiteff_blood", "hiteff_spark", "deadeff_blood", "deadeff_spark", "fire", "fire_end", "bigfire",
    "bigfire_end", "bomb_S", "bomb_M", "bomb_L", "soul1", "soul2", "soul3", "splash", "splash_Pumble",
    "changeeff", "guardeff", "smoke", "splash_lava_S", "splash_lava_L", "hit_prism1", "hit_prism2",
    "portable_changeeff", "portable_changeeff_Pumble", "waterfall_splash", "guardeff", "guardeff",
    "splash_poison_S", "splash_poison_L", "splash_lava_st11_S", "splash_lava_st11_L", "splash_swamp_S",
    "splash_swamp_L", "waterfall_enemyappear", "magmafall_enemyappear", "deadeff_spark",
};
const char* const kKessrin[] = {"charge_eff0", "charge_eff1", "chargefin_eff0", "chargefin_eff1"};
const char* const kDrevan[] = {"weapon_stand0", "weapon_jump0", "bat_mirage1", "bat_mirage2"};
const char* const kPumble[] = {"attack_steam_stand", "attack_steam_squat", "mutekiend_eff_front",
                               "mutekiend_eff_back"};
const char* const kWeapon[] = {"Orvick_shot_hit", "temrick_w2_circle", "temrick_w3_circle", "temrick_w3_mirage",
                               "kessrin_w1S_bomb"};

struct Category {
    const char* osbName;
    const char* const* names;
    // Must match the length of names: a larger count makes labelHashes read past the array, a
    // smaller one hides the last names.
    int32_t count;
};

// Row order is the category number. Rows 0 and 5 are equal; the silence of 5 comes from the
// category test in getSoundId.
const Category kCategories[kCategoryCount] = {
    {"EffCmm.osb", kCommon, cEffVfxCmm::kCommonCount},
    {"PlKessrin.osb", kKessrin, 4},
    {"PlDrevan.osb", kDrevan, 4},
    {"PlPumble.osb", kPumble, 4},
    {"PshWeapon.osb", kWeapon, 5},
    {"EffCmm.osb", kCommon, cEffVfxCmm::kCommonCount},
};

const Category* categoryOf(int32_t category) {
    return category >= 0 && category < kCategoryCount ? &kCategories[category] : nullptr;
}

// Name hashes of every category's labels, made once.
const std::array<std::vector<uint32_t>, kCategoryCount>& labelHashes() {
    static const std::array<std::vector<uint32_t>, kCategoryCount> hashes = [] {
        std::array<std::vector<uint32_t>, kCategoryCount> made;
        for (int32_t c = 0; c < kCategoryCount; ++c) {
            // Hashes are appended in name order, so a position in the vector equals the effect
            // index.
            for (int32_t i = 0; i < kCategories[c].count; ++i) made[c].push_back(hashName(kCategories[c].names[i]));
        }
        return made;
    }();
    return hashes;
}

constexpr uint16_t kCommonBank = 0x8001;
constexpr uint32_t kNone = 0xffffffffu;
constexpr uint32_t kHitBlood = 0xf77d83b3u, kHitSpark = 0x6d5a29afu, kDeadBlood = 0x8f007a8fu,
                   kDeadSpark = 0x342d3ec3u, kBomb = 0x4d7ff8dau, kSplash = 0xddc15587u, kGuard = 0x496ed359u,
                   kLava = 0x548432d7u, kGuard26 = 0x60865866u, kGuard27 = 0x8325aa9bu;

// The cue of each common index; only category 0 makes sounds.
const uint32_t kCommonCues[cEffVfxCmm::kCommonCount] = {
    kHitBlood, kHitSpark, kDeadBlood, kDeadSpark, kNone, kNone, kNone, kNone, kBomb, kBomb,
    kBomb, kNone, kNone, kNone, kSplash, kSplash, kNone, kGuard, kNone, kLava,
    kLava, kNone, kNone, kNone, kNone, kNone, kGuard26, kGuard27, kSplash, kSplash,
    kLava, kLava, kSplash, kSplash, kSplash, kSplash, kNone,
};

} // namespace

cEffVfxCmm::SPtr cEffVfxCmm::create(const QorVec3& position, uint32_t direction, int32_t category, int32_t index,
                                    int32_t renderPass) {
    // Nothing is checked here: an unknown category or index still makes an effect, which ends by
    // itself in its first step.
    return SPtr(new cEffVfxCmm(position, direction, category, index, renderPass));
}

const char* cEffVfxCmm::getOsbName(int32_t category) {
    const Category* found = categoryOf(category);
    return found != nullptr ? found->osbName : nullptr;
}

uint32_t cEffVfxCmm::getAnimLabel(int32_t index) {
    const Category* found = categoryOf(category());
    if (found == nullptr || index < 0 || index >= found->count) return 0;
    // The casts rely on the tests above, which have ruled out negative values.
    return labelHashes()[static_cast<size_t>(category())][static_cast<size_t>(index)];
}

cEffVfxBase::SoundId cEffVfxCmm::getSoundId(int32_t index) {
    // A silent index must return the default SoundId. isNone wants label and bank both all ones,
    // so kNone paired with kCommonBank would count as a sound.
    if (category() != 0 || index < 0 || index >= kCommonCount || kCommonCues[index] == kNone) return SoundId{};
    return SoundId{kCommonCues[index], kCommonBank};
}

const char* const* cEffVfxCmm::animNames(int32_t category, int32_t& count) {
    const Category* found = categoryOf(category);
    // The count is written in both cases, so a caller's loop over a null result runs zero times.
    count = found != nullptr ? found->count : 0;
    return found != nullptr ? found->names : nullptr;
}

} // namespace EffVFX
