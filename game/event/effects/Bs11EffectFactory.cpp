/*
 * Hands each one-shot request unchanged to createUtilityEffectAt and returns whatever that gives,
 * including null.
 */
#include "game/event/effects/Bs11EffectFactory.h"

#include "game/event/effects/cEff_Utility.h"

namespace FinalEffects {

cHitWork* cBs11EffectFactory::createOneShot(const QorVec3& position, const char* osbName, uint32_t animation) {
    return createUtilityEffectAt(position, osbName, animation);
}

}  // namespace FinalEffects
