#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/work/cPlWork.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"
#include "game/player/registry/PlayerGameData.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace bs10route {

using namespace programrun;

namespace {

// Where the player shelters from the javelins and from the change of form.
constexpr float kJavelinShelter = 944.0f;
constexpr float kFormChangeShelter = 1284.0f;
// A strike: from a step beside its target, a jump and a slash every period.
constexpr float kStrikeStep = 26.0f;
constexpr float kStrikeTolerance = 3.0f;
constexpr float kFarWalk = 60.0f;
constexpr unsigned kStrikePeriod = 40;
constexpr unsigned kStrikeJump = 12;
constexpr unsigned kStrikeBlow = 2;
// The allowance the boss rush still takes: each eye's life lowered to a blow's worth once it can
// be hurt, and the body's once the battle has begun.
constexpr float kLastBlowLife = 1.0f;
// How long a scene of the ending may take to come on top.
constexpr unsigned kSceneFrames = 3000;
// The battle's frames at most (a try at full life: the eyes, the change of form and the heart);
// its picture is taken once the left eyes are down.
constexpr unsigned kFightFrames = 6000;
constexpr unsigned kFullLifeTryFrames = 12000;
// At full life: the tries a fight is given (the eyes rise again at each, and on the casual style
// the event heals a quarter of the heart's damage, so the heart takes two to four), and the
// frames a lost try takes to start the play again.
constexpr unsigned kFullLifeTries = 12;
constexpr unsigned kRestartFrames = 6000;
// A character whose life is down to a hit's worth (the lasers and the pillars take 4, the shells
// 3) is switched out; the switch's pose freezes the world a while, and the keys wait for it. The
// first player's keys of the switch back and forwards, and the game's word for no character.
constexpr float kSwitchOutLife = 4.0f;
constexpr unsigned kSwitchWait = 60;
constexpr uint32_t kSwitchBackCode = 17;
constexpr uint32_t kSwitchForwardCode = 5;
constexpr uint32_t kNoCharacter = 0xff;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kEyeCount = 6;
constexpr uint32_t kPicturedEyes = 3;
// The finale waits for a grounded player within 136 of the camera, which holds at the boss.
constexpr float kReadyLeft = 1060.0f;
constexpr float kReadyRight = 1180.0f;
constexpr unsigned kFinaleFrames = 3000;
constexpr unsigned kReleaseFrames = 60;
// The last attack is pictured this long after the slash was released.
constexpr unsigned kLastAttackPicture = 90;
// The ending's scenes: when the staff roll and the epilogue are pictured, how often a line of the
// epilogue is confirmed, how long a scene without an epilogue of its own takes to hand on, and
// the frames the title is given.
constexpr unsigned kStaffRollPicture = 600;
constexpr unsigned kEpiloguePicture = 420;
constexpr unsigned kAnnouncePicture = 80;
constexpr unsigned kConfirmPeriod = 30;
constexpr unsigned kNoEpilogueFrames = 10;
constexpr unsigned kTitleFrames = 60;

void note(const EventBoss::cEvBoss10& fight, std::vector<int32_t>& states) {
    if (fight.battleState != states.back()) states.push_back(fight.battleState);
}

}  // namespace

std::vector<uint32_t> Striker::keys() {
    if (lives_ == Lives::kFull) return fullLifeKeys();
    lowerNewEyes();
    const cHitWork* target = nearestOpenEye();
    const bool heartOpen = boss_.heart && (boss_.heart->hits().flags & cHitWork::kHitActive) != 0;
    const float x = body_.getPosition().x;
    ++frame_;
    std::vector<uint32_t> keys;
    if (boss_.attackPhase == Bs10::cBs10Body::kPhaseJavelin && target == nullptr) {
        if (x > kJavelinShelter) keys.push_back(kLeftCode);
        return keys;
    }
    if (target == nullptr && !heartOpen) {
        if (x < kFormChangeShelter) keys.push_back(kRightCode);
        return keys;
    }
    // The heart sits in the chest: its x is the body's.
    const float tx = target != nullptr ? target->getPosition().x : boss_.getPosition().x;
    if (striking_ > 0) {
        const unsigned phase = kStrikePeriod - striking_--;
        if (phase == 0) keys.push_back(tx > x ? kRightCode : kLeftCode);
        jumpAndSlash(phase, keys);
        return keys;
    }
    const float stand = tx + (x < tx ? -kStrikeStep : kStrikeStep);
    if (std::fabs(stand - x) <= kStrikeTolerance) {
        striking_ = kStrikePeriod;
        return keys;
    }
    keys.push_back(stand > x ? kRightCode : kLeftCode);
    if (std::fabs(stand - x) > kFarWalk) jumpAndSlash(frame_ % kStrikePeriod, keys);
    return keys;
}

std::vector<uint32_t> Striker::fullLifeKeys() {
    if (switching_ > 0) {
        --switching_;
        return {};
    }
    if (const GameData::cGameData* slot = GameData::getCurrentGameData()) {
        const std::pair<int32_t, uint32_t> switches[] = {{-1, kSwitchBackCode}, {1, kSwitchForwardCode}};
        // The eyes are the sword user's to strike (the fighter knows his slash): a try that
        // starts with another character switches him in before they open.
        const uint32_t current = getPlayerCharacter(0);
        if (current != kSwordUser && boss_.attackPhase == Bs10::cBs10Body::kPhaseJavelin &&
            slot->getCharacterLife(kSwordUser) > kSwitchOutLife) {
            for (const auto& [step, code] : switches) {
                if (slot->getNextCharacter(0, step) != kSwordUser) continue;
                switching_ = kSwitchWait;
                return {code};
            }
            switching_ = kSwitchWait;
            return {kSwitchBackCode};
        }
        const float life = slot->getCharacterLife(current);
        for (const auto& [step, code] : switches) {
            if (life <= 0.0f || life > kSwitchOutLife) break;
            const uint32_t next = slot->getNextCharacter(0, step);
            if (next == kNoCharacter || slot->getCharacterLife(next) <= kSwitchOutLife) continue;
            switching_ = kSwitchWait;
            // The world stood still for the pose: the shells are followed afresh.
            fighter_ = EyeFighter();
            return {code};
        }
    }
    return fighter_.keys(body_, boss_);
}

void Striker::jumpAndSlash(unsigned phase, std::vector<uint32_t>& keys) {
    if (phase < kStrikeJump) keys.push_back(kJumpCode);
    else if (phase < kStrikeJump + kStrikeBlow) keys.push_back(kAttackCode);
}

void Striker::lowerNewEyes() {
    for (const auto& child : boss_.childList()) {
        auto* eye = dynamic_cast<Bs10::cBs10Eye*>(child.get());
        if (eye == nullptr || !lowered_.insert(eye).second) continue;
        eye->getHitParams()->life = kLastBlowLife;
    }
}

const cHitWork* Striker::nearestOpenEye() const {
    const cHitWork* best = nullptr;
    const float x = body_.getPosition().x;
    for (const auto& child : boss_.childList()) {
        auto* eye = dynamic_cast<Bs10::cBs10Eye*>(child.get());
        if (eye == nullptr || eye->getHitParams()->life <= 0.0f) continue;
        if ((eye->hits().flags & cHitWork::kHitActive) == 0) continue;
        const float distance = std::fabs(eye->getPosition().x - x);
        if (best == nullptr || distance < std::fabs(best->getPosition().x - x)) best = eye;
    }
    return best;
}

void pictureScene(ProgramRun& run, const char* scene, unsigned at, const char* golden) {
    ASSERT_TRUE(run.runUntilTop(scene, kSceneFrames)) << run.topScene();
    run.runToPicture(run.frames() + at);
    ASSERT_EQ(run.topScene(), scene);
    EXPECT_TRUE(run.matches(golden)) << scene;
}

EventBoss::cEvBoss10* walkIntoTheFight(ProgramRun& run, const cPlWork& body, unsigned walkLimit, Lives lives) {
    using EventBoss::cEvBoss10;
    const auto atTheLine = [] {
        EventBoss::cManager* line = bossEventInSlot(cEvBoss10::kSlot);
        return line != nullptr && line->isRunning();
    };
    if (!run.holdUntil(kRightCode, atTheLine, walkLimit)) {
        ADD_FAILURE() << "no boss line by " << body.getPosition().x;
        return nullptr;
    }
    auto* fight = dynamic_cast<cEvBoss10*>(bossEventInSlot(cEvBoss10::kSlot));
    if (fight == nullptr) {
        ADD_FAILURE() << "the room's fight is another boss's";
        return nullptr;
    }
    if (!run.runUntil([fight] { return fight->battleState == cEvBoss10::kStateBattle; }, kSceneFrames)) {
        ADD_FAILURE() << "the battle did not begin; the fight stays at " << fight->battleState;
        return nullptr;
    }
    auto* boss = dynamic_cast<Bs10::cBs10Body*>(fight->boss.get());
    if (boss == nullptr) {
        ADD_FAILURE() << "no boss in the battle";
        return nullptr;
    }
    if (lives == Lives::kLowered) boss->getHitParams()->life = kLastBlowLife;
    return fight;
}

bool strikeAtTheEyes(ProgramRun& run, cPlWork& body, EventBoss::cEvBoss10& fight, std::vector<int32_t>& states,
                     const char* fightGolden, const std::function<bool()>& out, Lives lives) {
    using EventBoss::cEvBoss10;
    auto* boss = dynamic_cast<Bs10::cBs10Body*>(fight.boss.get());
    if (boss == nullptr) {
        ADD_FAILURE() << "no boss in the battle";
        return false;
    }
    states.push_back(fight.battleState);
    Striker striker(body, *boss, lives);
    bool pictured = false;
    const unsigned limit = lives == Lives::kFull ? kFullLifeTryFrames : kFightFrames;
    for (unsigned frame = 0; frame < limit; ++frame) {
        if (out && out()) return false;
        if (fight.battleState != cEvBoss10::kStateBattle) break;
        // A fallen character ends the try: the play starts again, and its boss is another.
        if (fight.boss.get() != boss) return false;
        run.holdKeys(striker.keys());
        const bool draw = fightGolden != nullptr && !pictured && boss->deadEyeCount >= kPicturedEyes;
        if (draw) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (draw) {
            pictured = true;
            EXPECT_TRUE(run.matches(fightGolden));
        }
        if (!(out && out())) note(fight, states);
    }
    run.holdKeys({});
    if (out && out()) return false;
    const bool over = fight.battleState == cEvBoss10::kStateBattleOver;
    if (!over) return false;
    EXPECT_EQ(boss->deadEyeCount, kEyeCount);
    if (fightGolden != nullptr) {
        EXPECT_TRUE(pictured) << fightGolden;
    }
    return true;
}

EventBoss::cEvBoss10* strikeDownTheBoss(ProgramRun& run, EventBoss::cEvBoss10& fight, std::vector<int32_t>& states,
                                        const char* fightGolden, unsigned walkLimit) {
    using EventBoss::cEvBoss10;
    const auto playing = [] {
        const SceneMainGame::cSceneMainGame* game = mainGame();
        return game != nullptr && game->inPlay && game->playerBodies[0];
    };
    // The golden is the first try's: a lost try says nothing of how the next looks.
    const char* golden = fightGolden;
    for (unsigned tries = 0; tries < kFullLifeTries; ++tries) {
        cPlWork* body = mainGame() != nullptr ? mainGame()->playerBodies[0].get() : nullptr;
        if (body == nullptr) {
            ADD_FAILURE() << "no player in the fight";
            return nullptr;
        }
        if (strikeAtTheEyes(run, *body, fight, states, golden, {}, Lives::kFull)) return &fight;
        golden = nullptr;
        if (fight.battleState == cEvBoss10::kStateBattle && fight.isRunning()) {
            ADD_FAILURE() << "a try ran past its frames";
            return nullptr;
        }
        run.holdKeys({});
        // The play ends (the fallen character's, or the party's and a life with it) and starts
        // again at the check point.
        if (!run.runUntil([&] { return !playing(); }, kRestartFrames) || !run.runUntil(playing, kRestartFrames)) {
            ADD_FAILURE() << "the play did not start again after a lost try";
            return nullptr;
        }
        body = mainGame()->playerBodies[0].get();
        const GameData::cGameData* slot = GameData::getCurrentGameData();
        const uint32_t character = getPlayerCharacter(0);
        if (slot != nullptr && slot->getCharacterLife(character) < slot->getCharacterMaxLife(character)) {
            body = routerun::retryFromThePauseMenu(run);
            if (body == nullptr) {
                ADD_FAILURE() << "the retry for a fresh party";
                return nullptr;
            }
        }
        if (walkIntoTheFight(run, *body, walkLimit, Lives::kFull) != &fight) return nullptr;
    }
    ADD_FAILURE() << "the battle is not over after " << kFullLifeTries << " tries: it stands at " << fight.battleState;
    return nullptr;
}

void releaseTheFinale(ProgramRun& run, cPlWork& body, EventBoss::cEvBoss10& fight, std::vector<int32_t>& states,
                      const char* lastAttackGolden) {
    using GmkBs10::cGmkBs10Kessrin;
    ASSERT_TRUE(run.runUntil(
        [&] {
            const float x = body.getPosition().x;
            run.holdKeys(x < kReadyLeft ? std::vector<uint32_t>{kRightCode}
                                        : x > kReadyRight ? std::vector<uint32_t>{kLeftCode} : std::vector<uint32_t>{});
            note(fight, states);
            return static_cast<bool>(fight.swordUsers[0]);
        },
        kFinaleFrames));
    run.holdKeys({});
    auto* swordUser = dynamic_cast<cGmkBs10Kessrin*>(fight.swordUsers[0].get());
    ASSERT_NE(swordUser, nullptr);
    ASSERT_TRUE(run.runUntil(
        [&] {
            note(fight, states);
            return swordUser->busy == cGmkBs10Kessrin::kCharging && swordUser->charge >= cGmkBs10Kessrin::kChargeFull;
        },
        kFinaleFrames));
    ASSERT_TRUE(run.holdUntil(
        kAttackCode, [swordUser] { return swordUser->busy == cGmkBs10Kessrin::kReleased; }, kReleaseFrames));
    if (lastAttackGolden != nullptr) {
        const unsigned released = run.frames();
        ASSERT_TRUE(run.runUntil(
            [&] {
                note(fight, states);
                return run.frames() >= released + kLastAttackPicture;
            },
            kFinaleFrames));
        run.runToPicture(run.frames() + 1);
        EXPECT_TRUE(run.matches(lastAttackGolden));
    }
    ASSERT_TRUE(run.runUntil(
        [&] {
            note(fight, states);
            return fight.concluded;
        },
        kFinaleFrames));
}

void playTheEndingToTheTitle(ProgramRun& run, const Ending& ending) {
    ASSERT_NO_FATAL_FAILURE(pictureScene(run, "cSceneEndingDemo", ending.demoPicture, ending.demoGolden));
    const auto* demo = dynamic_cast<const cSceneEndingDemo*>(run.top());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->kind, ending.kind);
    if (ending.textKey != nullptr) {
        EXPECT_STREQ(demo->textKey.getCStr(), ending.textKey);
    }
    if (ending.staffRollGolden != nullptr) {
        ASSERT_NO_FATAL_FAILURE(pictureScene(run, "cSceneCredit", kStaffRollPicture, ending.staffRollGolden));
    } else {
        ASSERT_TRUE(run.runUntilTop("cSceneCredit", kSceneFrames)) << run.topScene();
        run.runTo(run.frames() + kStaffRollPicture);
        ASSERT_EQ(run.topScene(), "cSceneCredit");
    }
    run.press(kPauseCode);
    if (ending.epilogueGolden != nullptr) {
        ASSERT_NO_FATAL_FAILURE(pictureScene(run, "cSceneEpilogue", kEpiloguePicture, ending.epilogueGolden));
        for (unsigned i = 0; i < kSceneFrames / kConfirmPeriod && run.topScene() == "cSceneEpilogue"; ++i) {
            run.press(kEnterCode);
            run.runTo(run.frames() + kConfirmPeriod);
        }
    } else {
        ASSERT_TRUE(run.runUntil([&run] { return run.topScene() != "cSceneCredit"; }, kSceneFrames));
        ASSERT_TRUE(run.runUntil([&run] { return run.topScene() != "cSceneEpilogue"; }, kNoEpilogueFrames))
            << "the ending has no epilogue";
    }
    ASSERT_NO_FATAL_FAILURE(pictureScene(run, "cSceneAnnounce", kAnnouncePicture, ending.announceGolden));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneTitle", kSceneFrames)) << run.topScene();
    run.runTo(run.frames() + kTitleFrames);
}

uint32_t systemFlags(const ProgramFolder& folder) {
    const nlohmann::json system =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    return system["flags"];
}

}  // namespace bs10route
