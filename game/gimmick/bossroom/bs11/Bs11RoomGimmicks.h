#pragma once
// The fifth battle's room behind the rabbit heads' links while this lives: the footings they
// make and steer, and the exorcist ally with her curse.
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cBs11RoomGimmicks final : public cBs11RoomLinks {
public:
    cWork* createFooting(const RabbitHeadFootingParam& param) override;
    void setFootingTarget(cWork& footing, const QorVec3& target) override;
    cHitWork* exorcistAlly() override;
    bool isAllyCursed(const cHitWork& ally) override;

private:
    cLinkInstall<cBs11RoomLinks> install_{*this};
};
