#pragma once
// What the play widgets do to their sprite parts beyond the work's own part operations: anchor
// parts and texts on the layout nodes of another part, and stretch bars by their x scale.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/cWork.h"

#include <cstdint>
#include <string>

namespace HudParts {

// The sprite file every play widget draws from.
inline constexpr const char* kSpriteFile = "Sub.osb";

uint32_t labelHash(const std::string& name);
// The parameters of a node of a part's current animation; null when the part or node is missing.
QorObjParams* nodeParams(cWork& work, uint32_t partKey, uint32_t nodeLabel);
// A new part hanging from a node of another part (from the work's sequence transform when the
// node is missing), placed at offset.
QorObjSeq* createNodeSeq(cWork& work, uint32_t renderPass, uint32_t partKey, uint32_t parentPart, uint32_t nodeLabel,
                         const QorVec3& offset);
// The part's local transform becomes the scaling (x, 1, 1).
void setScaleX(cWork& work, uint32_t partKey, float x);

} // namespace HudParts

namespace HudParts {

// The animation variant every widget plays its labels and attached animations with.
const QorKEMString& mainVariant();
// A sound effect that nobody waits for.
void playSound(cWork& work, uint32_t cue, uint32_t bank);

} // namespace HudParts
