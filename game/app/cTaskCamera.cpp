#include "game/app/cTaskCamera.h"

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/GameTrace.h"
#include "game/framework/cWork.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

// A target farther than this on an axis is caught up with gradually.
constexpr float kCatchUpDistance = 8.0f;
constexpr float kCatchUpFactor = 0.125f;
constexpr float kCatchUpMaxStep = 5.0f;
constexpr float kCatchUpMinStep = 0.125f;
// The followed works are kept this far above the bottom of the picture.
constexpr float kFloorMargin = 16.0f;
// A work sets this bit of its flags once it is finished (defeated, for one).
constexpr uint32_t kWorkFinished = 1u << 0;

float applicationFrameStepCamera() {
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}

cTaskCamera::MapCells currentScrollMap() {
    cTaskCamera::MapCells cells;
    const QorSScrollEng* scrolls = QorSScrollEng::instance();
    const QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr;
    if (scroll == nullptr) return cells;
    cells.width = static_cast<float>(scroll->header().blockWidth) * static_cast<float>(scroll->chipWidth);
    cells.height = static_cast<float>(scroll->header().blockHeight) * static_cast<float>(scroll->chipHeight);
    cells.areaAt = [scroll](const QorVec3& point) { return scroll->getAreaAt(point); };
    if (const QorScroll::QorLayer* ground = scroll->layerAt(0)) {
        cells.mapWidth = static_cast<float>(ground->columns) * static_cast<float>(scroll->chipWidth);
        cells.mapHeight = static_cast<float>(ground->rows) * static_cast<float>(scroll->chipHeight);
    }
    return cells;
}

// The centre of a view reaching `half` either side, moved so that the view stays within a map
// side of `size` pixels from the origin; a map narrower than the view puts the view's low edge
// on the map's. A map of no size holds nothing in.
float keepViewOnMap(float centre, float size, float half) {
    if (size <= 0.0f) return centre;
    return std::max(std::min(centre, size - half), half);
}

bool isLimitGone(const QorTWeakPointer<cTaskCamera::cLimit>& limit) {
    return !limit || (limit->flags & cTaskCamera::cLimit::kRemoved) != 0;
}

} // namespace

cTaskCamera::LocalParams::~LocalParams() = default;

cTaskCamera::cTaskCamera() : mapSource(&currentScrollMap), params_(std::make_unique<LocalParams>()) {
    applyTranslation(QorVec3());
}

cTaskCamera::~cTaskCamera() = default;

bool cTaskCamera::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cTaskCamera::coMain>(this, context, entry);
}

QorCo cTaskCamera::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        update();
        co_await qorNextFrame();
    }
}

void cTaskCamera::setFollowTarget(uint32_t id, cWork* target, const QorVec3& offset) {
    FollowEntry& entry = params_->follows[id];
    entry.target = target;
    entry.offset = offset;
    entry.enabled = true;
}

void cTaskCamera::setFollowEnabled(uint32_t id, bool enabled) {
    auto it = params_->follows.find(id);
    if (it != params_->follows.end()) it->second.enabled = enabled;
}

void cTaskCamera::clearFixedPoint() {
    params_->focusMode = kFocusFixed;
    params_->focusPoint = params_->position;
    params_->limitsEnabled = false;
}

void cTaskCamera::addLimit(const cLimit::SPtr& limit) {
    std::list<QorTWeakPointer<cLimit>>& limits = params_->limits;
    limits.remove_if(isLimitGone);
    if (!limit) return;
    for (const QorTWeakPointer<cLimit>& listed : limits) {
        const cLimit& l = *listed.get();
        if (l.left == limit->left && l.top == limit->top && l.right == limit->right && l.bottom == limit->bottom) return;
    }
    limits.emplace_back(limit);
}

void cTaskCamera::queueShake(float frames, const QorVec3& amplitude) {
    params_->shakes.push_back({amplitude, frames, false});
}

void cTaskCamera::setFocus(const QorVec3& point) {
    params_->focusMode = kFocusFixed;
    params_->focusPoint = point;
}

void cTaskCamera::snapToTarget() {
    params_->previousPosition = params_->position;
    params_->position = computeTarget(true, false);
    applyTranslation(QorVec3());
}

void cTaskCamera::update() {
    params_->previousPosition = params_->position;
    const QorVec3 target = computeTarget(false, true);
    const QorVec3 shake = computeShake();
    params_->position = target;
    applyTranslation(shake);
    if (gametrace::on("camera")) traceFrame();
}

void cTaskCamera::traceFrame() const {
    const LocalParams& p = *params_;
    // The first followed work that counts, as a player's place beside the camera's.
    QorVec3 followed;
    for (const auto& [id, entry] : p.follows) {
        const cWork* work = entry.target.get();
        if (work == nullptr || !entry.enabled || (work->workFlags & kWorkFinished) != 0) continue;
        followed = work->getPosition();
        break;
    }
    gametrace::line("camera", "mode %d at %.1f %.1f catching %d %d limits %d follows %.1f %.1f", p.focusMode,
                    p.position.x, p.position.y, p.catchingUp[0] ? 1 : 0, p.catchingUp[1] ? 1 : 0,
                    p.limitsEnabled ? 1 : 0, followed.x, followed.y);
}

void cTaskCamera::applyTranslation(const QorVec3& shake) {
    const QorVec3& p = params_->position;
    // Whole pixels, so that the picture never lands between two.
    localMatrix.setIdentity();
    localMatrix.setTranslation({std::trunc(shake.x - p.x), std::trunc(shake.y - p.y), 0.0f});
}

QorVec3 cTaskCamera::computeTarget(bool areasFree, bool smoothed) {
    LocalParams& p = *params_;
    const QorVec3 position = p.position;
    QorVec3 target;
    switch (p.focusMode) {
    case kFocusFixed:
        target = p.focusPoint;
        break;
    case kFocusFollow: {
        QorVec3 sum;
        int count = 0;
        float floor = 0.0f;
        for (auto it = p.follows.begin(); it != p.follows.end();) {
            FollowEntry& entry = it->second;
            cWork* work = entry.target.get();
            if (work == nullptr) {
                it = p.follows.erase(it);
                continue;
            }
            if (entry.enabled && (work->workFlags & kWorkFinished) == 0) {
                const QorVec3 at = work->getPosition();
                sum = {sum.x + at.x + entry.offset.x, sum.y + at.y + entry.offset.y, sum.z + at.z + entry.offset.z};
                ++count;
                floor = std::max(floor, at.y + entry.offset.y + kFloorMargin - kScreenRangeY);
            }
            ++it;
        }
        target = count > 0 ? QorVec3{sum.x / count, sum.y / count, sum.z / count} : position;
        float* axes[2] = {&target.x, &target.y};
        const float from[2] = {position.x, position.y};
        // A snap lands on the followed works at once, however far they are, and leaves nothing
        // to catch up with.
        if (!smoothed) p.catchingUp[0] = p.catchingUp[1] = false;
        for (int k = 0; k < 2 && smoothed; ++k) {
            const float distance = *axes[k] - from[k];
            if (std::fabs(distance) > kCatchUpDistance) p.catchingUp[k] = true;
            if (!p.catchingUp[k]) continue;
            const float step = std::clamp(distance * kCatchUpFactor, -kCatchUpMaxStep, kCatchUpMaxStep);
            if (std::fabs(step) < kCatchUpMinStep) p.catchingUp[k] = false;
            *axes[k] = from[k] + step;
        }
        target.y = std::max(target.y, floor);
        break;
    }
    case kFocusParams:
        if (p.followedParams != nullptr) target = stagePositionOf(*p.followedParams);
        break;
    default:
        break;
    }

    if (p.limitsEnabled) {
        p.limits.remove_if(isLimitGone);
        for (const QorTWeakPointer<cLimit>& listed : p.limits) {
            const cLimit& l = *listed.get();
            if ((l.flags & cLimit::kActive) == 0) continue;
            if (position.y > l.top && position.y < l.bottom) {
                if (l.left >= position.x) target.x = std::min(target.x, l.left - kScreenRangeX);
                if (l.right <= position.x) target.x = std::max(target.x, l.right + kScreenRangeX);
            }
            if (position.x > l.left && position.x < l.right) {
                if (l.top >= position.y) target.y = std::min(target.y, l.top - kScreenRangeY);
                if (l.bottom <= position.y) target.y = std::max(target.y, l.bottom + kScreenRangeY);
            }
        }
    }

    const MapCells cells = mapSource ? mapSource() : MapCells{};
    const float w = cells.width, h = cells.height;
    // Without a map (every scene but the stages) there are no cells to divide by: no probe
    // restricts, and the recorded cell is empty. A following camera still keeps to the lower
    // bounds every probe starts from, so it never looks below or left of the origin.
    if (w <= 0.0f || h <= 0.0f || !cells.areaAt) {
        if (p.focusMode == kFocusFollow) {
            target.x = std::max(target.x, 0.0f);
            target.y = std::max(target.y, 0.0f);
        }
        p.currentArea = 0;
        std::fill(std::begin(p.cellRect), std::end(p.cellRect), 0.0f);
        return target;
    }
    if (p.focusMode == kFocusFollow) {
        const QorVec3 probes[4] = {{position.x - w, position.y, position.z},
                                   {position.x + w, position.y, position.z},
                                   {position.x, position.y - h, position.z},
                                   {position.x, position.y + h, position.z}};
        const float centreX = (std::trunc(position.x / w) + 0.5f) * w;
        const float centreY = (std::trunc(position.y / h) + 0.5f) * h;
        float bounds[4] = {0.0f, FLT_MAX, 0.0f, FLT_MAX};  // min x, max x, min y, max y
        const float centres[4] = {centreX, centreX, centreY, centreY};
        for (int k = 0; k < 4; ++k) {
            const uint32_t area = cells.areaAt(probes[k]);
            const bool passes = area != kBlockingArea && (areasFree || area == p.currentArea);
            if (!passes) bounds[k] = centres[k];
        }
        target.x = std::clamp(target.x, bounds[0], std::max(bounds[0], bounds[1]));
        target.y = std::clamp(target.y, bounds[2], std::max(bounds[2], bounds[3]));
        // The room borders only stop the camera at a cell's centre, and the map's area grid
        // repeats its edge cells outwards: on its own nothing keeps the picture from showing
        // the void beyond the map's edges. A following camera keeps the whole view on the map.
        target.x = keepViewOnMap(target.x, cells.mapWidth, kScreenRangeX);
        target.y = keepViewOnMap(target.y, cells.mapHeight, kScreenRangeY);
    }
    const float cellLeft = std::trunc(target.x / w) * w;
    const float cellTop = std::trunc(target.y / h) * h;
    p.currentArea = cells.areaAt({cellLeft, cellTop, 0.0f});
    p.cellRect[0] = cellLeft;
    p.cellRect[1] = cellTop;
    p.cellRect[2] = cellLeft + w;
    p.cellRect[3] = cellTop + h;
    return target;
}

QorVec3 cTaskCamera::stagePositionOf(QorObjParams& node) {
    const QorMatrix& world = node.getWorldMatrix();
    const QorVec3 at{world.m[3][0], world.m[3][1], world.m[3][2]};
    const QorObjParams* self = this;
    for (const QorObjParams* above = node.parent; above != nullptr; above = above->parent) {
        if (above != self) continue;
        // The node's world position holds the camera's own movement and the window's scale: as
        // the target it would put the camera each frame at the scale times the node's offset from
        // where the camera stood, a swing that at a scale of 2 or more grows to infinity within a
        // second. Seen from below the camera, where the scene's task roots hang, the node stands
        // where it stands in the stage.
        const std::optional<QorMatrix> fromView = getWorldMatrix().inverse();
        return fromView ? fromView->transformCoord(at) : params_->position;
    }
    // A node that hangs from nothing stands in stage units already.
    return at;
}

QorVec3 cTaskCamera::computeShake() {
    QorVec3 offset;
    const float step = applicationFrameStepCamera();
    auto& shakes = params_->shakes;
    for (auto it = shakes.begin(); it != shakes.end();) {
        it->remaining -= step;
        if (it->remaining < 0.0f) {
            it = shakes.erase(it);
            continue;
        }
        if (!it->phase) {
            QorRand& rand = QorRand::game();
            const float sx = (rand.next() & 1u) != 0 ? 1.0f : -1.0f;
            const float sy = (rand.next() & 1u) != 0 ? 1.0f : -1.0f;
            const float sz = (rand.next() & 1u) != 0 ? 1.0f : -1.0f;
            offset = {offset.x + sx * it->amplitude.x, offset.y + sy * it->amplitude.y,
                      offset.z + sz * it->amplitude.z};
        }
        it->phase = !it->phase;
        ++it;
    }
    return offset;
}

void shakeCamera(float amplitude, float frames) {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene == nullptr || scene->params().camera == nullptr) return;
    scene->params().camera->queueShake(frames, {amplitude, amplitude, amplitude});
}
