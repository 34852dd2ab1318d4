/*
 * Picks the clip rectangle for a shown or hidden band and moves existing sprite sequences from one
 * rectangle to the other. The walk goes depth first through each layer's task tree; a sequence
 * made after it is not reached.
 */
#include "game/app/HudBand.h"

#include "engine/core/QorSceneContext.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/work/cWork.h"

#include <algorithm>

namespace HudBand {

namespace {

void reclipBelow(const QorTaskNode& node, const std::array<float, 4>& from, const std::array<float, 4>& to) {
    for (const auto& child : node.childList()) {
        if (auto* work = dynamic_cast<cWork*>(child.get())) {
            for (auto& [key, part] : work->objSeqParts) {
                QorObjSeq* seq = part.seq.get();
                // The match is exact, float by float, so from must be the very values the sequence
                // was given.
                if (seq != nullptr && std::equal(from.begin(), from.end(), seq->clipRect)) seq->setClipRect(to.data());
            }
        }
        // Outside the cast, so that works below a node that is no cWork are reached too.
        reclipBelow(*child, from, to);
    }
}

}  // namespace

std::array<float, 4> clipValues(bool bandShown) {
    if (bandShown) return getPlayAreaClipValues();
    const cPlayAreaRect picture =
        toTargetClip({-kPictureHalfWidth, -kPictureHalfHeight, kPictureWidth, kPictureHeight});
    return {picture.x, picture.y, picture.width, picture.height};
}

void reclipWorks(const QorSceneContext& context, const std::array<float, 4>& from, const std::array<float, 4>& to) {
    for (int32_t layer = 0; layer < QorSceneContext::kLayerCount; ++layer) {
        if (const QorSceneTaskRoot* root = context.getLayerRoot(layer)) reclipBelow(*root, from, to);
    }
}

}  // namespace HudBand
