/*
 * Runs one layer as a coroutine: load gathers the resources of the layer's object types, then
 * runFrame repeats once a frame. In each frame releasePass settles the entries in placed,
 * moveWindow slides firstInRange and lastInRange along the records, and spawnPass tries the
 * records between the two. An index in placed blocks a second spawn, even after its work is gone,
 * until the entry is erased. A cleared mayAppear flag blocks the index for as long as this layer
 * exists.
 */
#include "engine/render/QorSetLayer.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorResUpdaterLoadSSBPI.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorPathRules.h"

#include "engine/render/QorByteView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// The comparison ignores case, so a file ending in "OSB" passes for "osb".
bool hasExtension(std::string_view file, const char* extension) {
    const std::string found = getExtension(file);
    return strcasecmp(found.c_str(), extension) == 0;
}

} // namespace

QorSetLayer::SPtr QorSetLayer::create(const QorResSetData::SPtr& setData, float viewWidth, float viewHeight,
                                      const char* layerName, float spawnMargin, float releaseMargin,
                                      QorObjParams* cameraParams) {
    if (!setData || layerName == nullptr) return SPtr();
    const QorResSetData::Layer* layer = setData->findLayer(hashName(layerName));
    if (layer == nullptr) return SPtr();
    return SPtr(new QorSetLayer(setData, *layer, viewWidth, viewHeight, spawnMargin, releaseMargin, cameraParams));
}

// layerRecord is a bare pointer to the record found through setData, so the layer holds a share of
// setData for as long as it uses the record. mayAppear gets one flag per record, which makes every
// record index valid for it.
QorSetLayer::QorSetLayer(const QorResSetData::SPtr& data, const QorResSetData::Layer& layer, float width,
                         float height, float spawn, float release, QorObjParams* camera)
    : setData(data), layerRecord(&layer), viewWidth(width), viewHeight(height), spawnMargin(spawn),
      releaseMargin(release), cameraParams(camera), mayAppear(layer.objectCount, true), layerIndex(layer.index) {}

QorSetLayer::~QorSetLayer() = default;

bool QorSetLayer::main(QorContext& context, Stack& entry) { return qorCoRun<&QorSetLayer::coMain>(this, context, entry); }

// The frame loop has no exit of its own. started stays 0 until load has finished, and no object is
// spawned before that.
QorCo QorSetLayer::coMain(QorCoArgs&) {
    co_await qorCall<&QorSetLayer::load>(this);
    started = 1;
    firstInRange = lastInRange = 0;
    for (;;) {
        runFrame();
        co_await qorNextFrame();
    }
}

// Works through one type and one file at a time, waiting frame by frame for each. Without the type
// table no row is found, so nothing is loaded and the frames begin at once.
QorCo QorSetLayer::load(QorCoArgsload&) {
    QorSSetEng* sets = QorSSetEng::instance();
    const QorByteView types(setData->data->data, setData->data->size);
    for (uint32_t t = 0; t < layerRecord->typeCount; ++t) {
        // Ids are 4 bytes apart, so t = 3 reads at typeListOffset + 12. The widening keeps the sum
        // from wrapping at 32 bits.
        const uint32_t typeId = types.u32or0(layerRecord->typeListOffset + uint64_t(t) * 4);
        const ObjectTypeRecord* row = sets != nullptr ? sets->findType(typeId) : nullptr;
        if (row == nullptr || row->files == nullptr) continue;
        const std::string files = row->files;
        size_t from = 0;
        // For "a.osb/b.ssbpi" the first name ends at 5 and the next search starts at 6; the last
        // name ends at 13, so from becomes 14 and the loop stops. Because of the <=, an empty list
        // or a trailing slash gives one empty name.
        while (from <= files.size()) {
            size_t to = files.find('/', from);
            if (to == std::string::npos) to = files.size();
            const std::string file = files.substr(from, to - from);
            from = to + 1;
            if (hasExtension(file, "osb")) {
                QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB(file.c_str(), true));
                // A failed sequence is marked ready as well, so this wait always ends.
                while (loader->resource->ready == 0) co_await qorNextFrame();
                // The list keeps the resource once the loader goes out of scope, whether or not
                // its load succeeded.
                sequenceResources.push_back(loader->resource);
            } else if (hasExtension(file, "ssbpi")) {
                QorResUpdaterLoadSSBPI::SPtr loader(new QorResUpdaterLoadSSBPI(file.c_str()));
                // A failed package stays not ready: the loader's failed byte ends the wait.
                while (loader->resource->ready == 0 && !loader->hasFailed()) co_await qorNextFrame();
                animationResources.push_back(loader->resource);
            }
        }
    }
    co_return;
}

// The camera's matrix is inverted and its translation row taken: a pure shift of (-100, 0, 0)
// means a camera at (100, 0, 0). Without a camera, or with a matrix that has no inverse, a default
// vector stands in.
QorVec3 QorSetLayer::cameraPosition() const {
    if (cameraParams == nullptr) return QorVec3();
    std::optional<QorMatrix> inverse = cameraParams->localMatrix.inverse();
    if (!inverse) return QorVec3();
    return QorVec3(inverse->m[3][0], inverse->m[3][1], inverse->m[3][2]);
}

void QorSetLayer::runFrame() {
    const QorVec3 camera = cameraPosition();
    const float halfW = viewWidth / 2.0f;
    const float halfH = viewHeight / 2.0f;
    releasePass(camera, halfW, halfH);
    // An empty table must stop here: moveWindow would compute a last index of -1 and clamp to the
    // range 0 to -1, which std::clamp does not allow. The release pass has no such need.
    if (layerRecord->objectCount == 0) return;
    moveWindow(camera, halfW);
    spawnPass(camera, halfW, halfH);
}

void QorSetLayer::tellReleased(QorWorkBase& work) {
    // A handler may drop itself from the list while told; the copy keeps the walk sound.
    std::list<QorWorkBase::QorHandler::SPtr> told = work.handlers;
    for (const QorWorkBase::QorHandler::SPtr& handler : told) {
        if (handler) handler->onReleasedBySetLayer(work);
    }
}

// Handles each entry in two forms: with a work, and without one when the work is gone but the
// entry still blocks its index. Every branch either advances the iterator or takes the one
// returned by erase.
void QorSetLayer::releasePass(const QorVec3& c, float halfW, float halfH) {
    for (auto it = placed.begin(); it != placed.end();) {
        const uint32_t index = it->first;
        PlacedEntry& entry = it->second;
        // With activationRange 50, releaseMargin 20 and a half width of 320, an object is held up
        // to 390 from the camera in x.
        const float range = (entry.row != nullptr ? entry.row->activationRange : 0.0f) + releaseMargin;
        const Placement record = setData->placementAt(*layerRecord, index);
        // Bit 0 makes the entry drop its work. Mode 1 bars the index in this layer only, mode 2
        // records it in the set data, and other modes let it return once the entry is erased.
        if (entry.work && (entry.work->workFlags & 1u) != 0) {
            if (record.respawnMode == 1) mayAppear[index] = false;
            else if (record.respawnMode == 2) setData->disableObject(*layerRecord, index);
            entry.work.reset();
        }
        // A work already out of the tree is dropped without telling its handlers or requesting its
        // end.
        if (entry.work && entry.work->parentNode() == nullptr) entry.work.reset();

        const float pdx = std::fabs(record.x - c.x);
        const float pdy = std::fabs(record.y - c.y);
        const bool placementInRange = pdx <= range + halfW && pdy <= range + halfH;
        if (entry.work) {
            QorWorkBase* work = entry.work.get();
            const float wdx = std::fabs(work->localMatrix.m[3][0] - c.x);
            const float wdy = std::fabs(work->localMatrix.m[3][1] - c.y);
            // Either position is enough to keep the object: a work that has wandered off stays
            // while its placement is near, and one that is near stays though its placement is far
            // away.
            if ((wdx <= range + halfW && wdy <= range + halfH) || placementInRange) {
                if (callback != nullptr) callback(kStageInRange, callbackUser, work, *this, index, record, wdx, wdy);
                ++it;
                continue;
            }
            // Both have to agree to a release: the callback is asked only when isWorkActive
            // returned true.
            bool release = work->isWorkActive(wdx, wdy, range);
            if (release && callback != nullptr)
                release = callback(kStageRelease, callbackUser, work, *this, index, record, wdx, wdy);
            if (!release) {
                ++it;
                continue;
            }
            // Erasing the entry destroys its pointer, so this copy keeps the work alive for the
            // two calls below. The handlers are told when the index is already free.
            QorWorkBase::SPtr going = entry.work;
            it = placed.erase(it);
            tellReleased(*going);
            going->requestEnd();
            continue;
        }
        if (placementInRange) {
            if (callback != nullptr) callback(kStageInRange, callbackUser, nullptr, *this, index, record, pdx, pdy);
            ++it;
            continue;
        }
        if (callback != nullptr && !callback(kStageRelease, callbackUser, nullptr, *this, index, record, pdx, pdy)) {
            ++it;
            continue;
        }
        it = placed.erase(it);
    }
}

// Relies on records sorted by rising x. Each index walks on from where the last frame left it.
// With x values 0, 100, 200, 300, left 120 and right 250, both stop at 2: the first record not
// below left and the last one below right. If none lies between, the indices rest on neighbours,
// which spawnPass tests again by distance.
void QorSetLayer::moveWindow(const QorVec3& c, float halfW) {
    // Kept inside the table whatever the records hold: a table without its bounding records, or
    // with a single record, stops the indices at its ends.
    const int32_t last = static_cast<int32_t>(layerRecord->objectCount) - 1;
    const float left = c.x - (spawnMargin + halfW);
    const float right = c.x + (spawnMargin + halfW);
    firstInRange = std::clamp(firstInRange, 0, last);
    lastInRange = std::clamp(lastInRange, 0, last);
    while (firstInRange > 0 && !(setData->objectX(*layerRecord, firstInRange) < left)) --firstInRange;
    while (firstInRange < last && setData->objectX(*layerRecord, firstInRange) < left) ++firstInRange;
    while (lastInRange < last && setData->objectX(*layerRecord, lastInRange) < right) ++lastInRange;
    while (lastInRange > 0 && !(setData->objectX(*layerRecord, lastInRange) < right)) --lastInRange;
}

void QorSetLayer::spawnPass(const QorVec3& c, float halfW, float halfH) {
    QorSSetEng* sets = QorSSetEng::instance();
    if (sets == nullptr) return;
    for (int32_t i = firstInRange; i <= lastInRange; ++i) {
        const uint32_t index = static_cast<uint32_t>(i);
        const int32_t typeId = static_cast<int32_t>(setData->typeIdAt(*layerRecord, index));
        if (typeId == QorResSetData::kNoType) continue;
        const Placement record = setData->placementAt(*layerRecord, index);
        const float dx = std::fabs(record.x - c.x);
        const float dy = std::fabs(record.y - c.y);
        if (dx > spawnMargin + halfW || dy > spawnMargin + halfH) continue;
        const ObjectTypeRecord* row = sets->findType(static_cast<uint32_t>(typeId));
        if (row == nullptr) continue;
        // The tighter of the two limits decides: with spawnMargin 100, activationRange 40 and a
        // half width of 320, the object appears within 360 in x.
        if (dx > row->activationRange + halfW || dy > row->activationRange + halfH) continue;
        if (!mayAppear[index] || placed.count(index) != 0) continue;
        if (callback != nullptr && !callback(kStageSpawn, callbackUser, nullptr, *this, i, record, dx, dy)) continue;
        // Set before the factory runs, so code called from there can read which record is being
        // spawned. It keeps the value afterwards.
        spawningIndex = i;
        if (row->factory == nullptr) continue;
        QorWorkBase::SPtr work = row->factory(QorVec3(record.x, record.y, 0.0f), static_cast<uint32_t>(typeId),
                                              record.placeFlags, record.param0, record.param1, record.param2,
                                              layerRecord->nameHash);
        // No entry has been made yet, so a factory that returns null is tried again next frame
        // while the record stays in range.
        if (!work) continue;
        // The hook gets a copy, so whatever it writes there cannot reach the record passed to the
        // callback below.
        Placement hooked = record;
        work->workHook(&hooked);
        QorWorkBase::addToSceneLayer(work.get(), row->sceneLayer, nullptr);
        placed[index] = PlacedEntry{work, row};
        QorSceneContext* state = sets->setState;
        // With flagByte set, the new work's tree is stepped here, after its entry is in place.
        if (state != nullptr && state->flagByte != 0) stepTaskTree(work.get());
        if (callback != nullptr) callback(kStageSpawned, callbackUser, work.get(), *this, i, record, dx, dy);
    }
}

// Unlike releasePass, this asks neither isWorkActive nor the callback. mayAppear is left alone, so
// objects still in range can be spawned again by the next frame.
void QorSetLayer::clearPlacedObjects() {
    for (auto& [index, entry] : placed) {
        if (!entry.work || entry.work->parentNode() == nullptr) continue;
        tellReleased(*entry.work);
        entry.work->requestEnd();
    }
    placed.clear();
}
