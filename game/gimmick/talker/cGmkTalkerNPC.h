#pragma once
// A party member standing in a stage of the final episode's route: present once rescued (the
// alchemist always, in her copy's look until then), it talks through the stage event with a
// talk id chosen by how far the route has come.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/gimmick/talker/cGmkTalkerBase.h"

class cGmkTalkerNPC : public cGmkTalkerBase {
public:
    static constexpr uint32_t kSubKind = 22;
    static constexpr uint32_t kKinds = 6;
    static constexpr int32_t kSilentTalk = 20;

    // a: kind 0-5 (characters 1-6); b != 0 faces left.
    cGmkTalkerNPC(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkTalkerNPC() override;

    uint32_t kind() const { return static_cast<uint32_t>(createWord0); }
    int32_t getTalkId() const { return talkId; }

    bool isTalkable() override { return talkable != 0; }
    QorVec3 getButtonOffset() const override;
    QorCo coTalk(QorCoArgscoTalk& args) override;

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

    int32_t talkId = kSilentTalk;
    uint8_t talkable = 0;
};

// How far the final episode's route has come, from the stages its map gives the characters: 1
// none cleared, 2 only the first character's stage, 3 some, 4 all (or no map).
uint32_t getFinalRouteState();
// Whether the route gives the character a stage that is cleared.
bool isRouteCharacterRescued(uint32_t character);
// The talk id of an NPC of the kind in the route state; kSilentTalk where it has nothing to say.
int32_t npcTalkId(uint32_t routeState, uint32_t kind);
