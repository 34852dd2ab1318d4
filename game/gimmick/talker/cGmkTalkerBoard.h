#pragma once
// A hint board: talking to it opens a talk window with its pages of hint text and pictures.
// Boards of looks 0-9 show their picture and can be frozen; a look beyond the ten pictures has
// no picture and no frozen look.
#include <cstdint>
#include <vector>

#include "engine/core/QorVec3.h"
#include "game/framework/talk/TalkLine.h"
#include "game/gimmick/talker/cGmkTalkerBase.h"

class cGmkTalkerBoard : public cGmkTalkerBase {
public:
    static constexpr uint32_t kSubKind = 21;
    static constexpr uint32_t kLooks = 10;

    // a: look; b: board id.
    cGmkTalkerBoard(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkTalkerBoard() override;

    uint32_t look() const { return static_cast<uint32_t>(createWord0); }
    int32_t boardId() const { return createWord1; }
    // The look's label and its hit reaction ("Set13_01", "Set13_01_stomp" ...); 0 beyond the
    // ten looks.
    uint32_t lookLabel() const;
    uint32_t stompLabel() const;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo&) override {}
    void onFreezeEnd() override;
    QorCo coTalk(QorCoArgscoTalk& args) override;

    // The pages of a board id; none for an id outside the table.
    static const std::vector<TalkLine>& pagesOf(int32_t board);

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

    QorWorkBase::SPtr window;

private:
    void releaseWindow();
};
