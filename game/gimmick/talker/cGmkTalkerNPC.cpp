/*
 * Places characters according to how far the route has been cleared and lets them talk through the
 * stage event. The constructor reads the current game data once to decide whether the character
 * appears, which look it gets and which talk id it keeps; progress made later does not change an
 * existing NPC. coTalk hands that id to the stage event and waits for events to finish.
 */
#include "game/gimmick/talker/cGmkTalkerNPC.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/player/PlayerSheetGetters.h"

namespace {

constexpr uint32_t kCleared = 0x2;
constexpr uint32_t kTalkerNpcRenderPass = 14;
constexpr uint32_t kAlchemist = 1;
constexpr uint32_t kMechDog = 5;

// Every stage the route gives a character, with whether it is cleared.
template <class F>
void forEachRouteStage(F&& visit) {
    const GameData::cGameData* data = GameData::getCurrentGameData();
    if (data == nullptr) return;
    GameData::StageCharacterMap map;
    data->getStageCharacterMap(map);
    for (const auto& [stage, character] : map) {
        // A stage number beyond the status table counts as not cleared instead of being read out
        // of bounds.
        const bool cleared = stage < GameData::kStageCount && (data->params().stageStatus[stage] & kCleared) != 0;
        visit(stage, character, cleared);
    }
}

}  // namespace

uint32_t getFinalRouteState() {
    uint32_t stages = 0, cleared = 0;
    bool onlyFirst = false;
    forEachRouteStage([&](uint32_t, uint32_t character, bool done) {
        ++stages;
        if (!done) return;
        ++cleared;
        // Overwritten by each cleared stage, so it is meaningful only when exactly one is cleared,
        // which is how the return below uses it.
        onlyFirst = character == 0;
    });
    // Tested before the zero case because an empty map gives 0 of 0 and must yield 4, not 1. With
    // three stages, one cleared gives 2 or 3 depending on its character.
    if (cleared == stages) return 4;
    if (cleared == 0) return 1;
    return cleared == 1 && onlyFirst ? 2 : 3;
}

bool isRouteCharacterRescued(uint32_t character) {
    bool rescued = false;
    // One cleared stage is enough when the map gives the character several.
    forEachRouteStage([&](uint32_t, uint32_t c, bool done) { rescued = rescued || (c == character && done); });
    return rescued;
}

int32_t npcTalkId(uint32_t routeState, uint32_t kind) {
    const int32_t k = static_cast<int32_t>(kind);
    switch (routeState) {
        case 1:
        case 2:
        case 3:
            // The alchemist has ids of her own in states 1 and 2; the rest use a base plus the
            // kind. Kind 3 gets 11 in states 1 to 3 and 17 in state 4, so six kinds fill 8 to 13
            // and 14 to 19, below the silent id 20.
            if (kind == kAlchemist && routeState == 1) return 6;
            if (kind == kAlchemist && routeState == 2) return 7;
            return 8 + k;
        case 4: return 14 + k;
        default: return cGmkTalkerNPC::kSilentTalk;
    }
}

cGmkTalkerNPC::cGmkTalkerNPC(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkTalkerBase(a, b, c, d, e) {
    // Kinds past the six have no character and no talk ids of their own.
    if (a >= kKinds) {
        requestEnd();
        return;
    }
    const uint32_t character = a + 1;
    const bool rescued = isRouteCharacterRescued(character);
    // Ends before start(), so an absent character has no prompt or talk check.
    if (!rescued && a != kAlchemist) {
        requestEnd();
        return;
    }
    talkId = npcTalkId(getFinalRouteState(), a);
    talkable = talkId != kSilentTalk ? 1 : 0;
    subKind = kSubKind;
    setPosition(position);
    visible = 1;
    movement().directionFlags = b != 0 ? 1u : 0u;
    const char* osb = rescued ? getCharacterOsbName(character) : "PlTemrickcopy.osb";
    // A null name or a failed load only skips the animation; the NPC is still started and can be
    // talked to.
    if (osb != nullptr && createObjSeq(osb, kTalkerNpcRenderPass, 0) != nullptr) playObjSeq(hashName("stay0"), 0);
    start();
}

cGmkTalkerNPC::~cGmkTalkerNPC() = default;

QorVec3 cGmkTalkerNPC::getButtonOffset() const {
    return kind() == kMechDog ? QorVec3(0.0f, 64.0f, 0.0f) : cGmkTalkerBase::getButtonOffset();
}

QorCo cGmkTalkerNPC::coTalk(QorCoArgscoTalk& args) {
    Event::cManager* manager = Event::cManager::getInstance();
    if (manager == nullptr || manager->getStageEvent() == nullptr) co_return;
    const QorVec3 p = getPosition();
    manager->getStageEvent()->startEventTalk(talkId, &p, movement().directionFlags, static_cast<int32_t>(args.player));
    for (;;) {
        // Fetched again after every suspension, since the manager may be gone by then. The wait
        // covers any running event, not just this talk.
        manager = Event::cManager::getInstance();
        if (manager == nullptr || !manager->isAnyEventRunning() || args.isEnd != 0) break;
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr cGmkTalkerNPC::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                                        uint32_t e) {
    return QorWorkBase::SPtr(new cGmkTalkerNPC(position, a, b, c, d, e));
}
