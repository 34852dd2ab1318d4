#pragma once
// What the play widgets do to their sprite parts beyond the work's own part operations: anchor
// parts and texts on the layout nodes of another part, and stretch bars by their x scale.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/work/cWork.h"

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

// The menus' sound effects: the opening in kOpenBank, the others in kMenuBank.
inline constexpr uint32_t kOpenCue = 0x61cfc4c5u;
inline constexpr uint32_t kOpenBank = 0x8002;
inline constexpr uint32_t kDecideCue = 0x996bd611u;
inline constexpr uint32_t kCancelCue = 0xec19c247u;
inline constexpr uint32_t kMoveCue = 0x8244d607u;
inline constexpr uint32_t kErrorCue = 0xeeb6066fu;
inline constexpr uint32_t kMenuBank = 0x8003;

// The animation variant every widget plays its labels and attached animations with.
const QorKEMString& mainVariant();
// A sound effect that nobody waits for.
void playSound(cWork& work, uint32_t cue, uint32_t bank);

} // namespace HudParts
