#pragma once
// Lets the final boss's heads make their one-shots as utility effects, for as long as this lives.
#include "game/boss/bs11/cBs11EffectLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace FinalEffects {

class cBs11EffectFactory final : public cBs11EffectLinks {
public:
    cHitWork* createOneShot(const QorVec3& position, const char* osbName, uint32_t animation) override;

private:
    cLinkInstall<cBs11EffectLinks> install_{*this};
};

}  // namespace FinalEffects
