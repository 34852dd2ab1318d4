/*
 * Runs an enemy generator as three coroutines started by the constructor: one watches the trigger
 * area, one carries out queued commands, one preloads sprite files. The area watch calls the enter
 * and leave hooks, and the command list links the two sides: a derived generator fills it, the
 * command loop takes from its front, and a leave empties it. Commands set the spawn kind and point
 * first and spawn afterwards, since a spawn reads whatever was set last. Slots are weak links, so
 * an enemy's death frees its slot without any report back.
 */
#include "game/framework/work/cGntWork.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/sheets/cIdTable.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// Byte n of a placement word, counted from the lowest, n from 0 to 3: byteOf(0x00030201, 1) is 2.
// The unsigned cast keeps a negative word from shifting in sign bits.
uint32_t byteOf(int32_t word, uint32_t n) { return (static_cast<uint32_t>(word) >> (8 * n)) & 0xffu; }

bool isNotAlive(uint32_t player) { return cWorkLinks::players().isPlayerNotAlive(player); }

std::list<QorTWeakPointer<cGntWork>>& generatorList() {
    static std::list<QorTWeakPointer<cGntWork>> list;
    return list;
}

} // namespace

// The list holds weak links, so being listed does not keep a generator alive; the sweeps below
// skip entries that have died.
void registerGenerator(cGntWork* generator) {
    if (generator != nullptr) generatorList().emplace_back(generator);
}

void endAllGenerators() {
    for (const auto& entry : generatorList()) {
        if (cGntWork* generator = entry.get()) generator->requestEnd();
    }
    generatorList().clear();
}

// Unlike endAllGenerators this keeps the list, so the generators stay listed and can be swept
// again.
void endAllGeneratorSpawns() {
    for (const auto& entry : generatorList()) {
        if (cGntWork* generator = entry.get()) generator->endSpawnedEnemies();
    }
}

cGntWork::cGntWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel)
    : cActWork(p0, p1, p2, p3) {
    reservedWord = kKindEnemyGenerator;
    setGroupLabel(groupLabel != 0 ? groupLabel : defaultGroupLabel());
    setPosition(position);
    offsetY = kCell * static_cast<float>(byteOf(p2, 2));
    offsetX = kCell * static_cast<float>(byteOf(p2, 3));
    // Cut to the 16 slots, because the slot loops run up to maxLive without another check.
    maxLive = static_cast<uint8_t>(std::min<uint32_t>(byteOf(p3, 2), kSlotCount));
    scriptId = static_cast<uint8_t>(byteOf(p3, 3));
    // The area begins half a cell left of and above the placement, so a placement at a cell's
    // centre covers whole cells: x 100 with a width byte of 3 spans 92 to 140. A size byte of 0
    // gives an area nobody can be in.
    trigger[0] = position.x - 8.0f;
    trigger[1] = position.y - 8.0f;
    trigger[2] = trigger[0] + kCell * static_cast<float>(byteOf(p3, 0));
    trigger[3] = trigger[1] + kCell * static_cast<float>(byteOf(p3, 1));
    // Needs the offsets and the trigger corner set above.
    updateSpawnArea();
    startCo<&cGntWork::coActionMain>(this, 0);
    startCo<&cGntWork::coActionCommand>(this, 0);
    startCo<&cGntWork::coActionLoadRes>(this, 0);
}

cGntWork::~cGntWork() {
    commands.clear();
    weightQueue.clear();
    loadedResources.clear();
}

uint32_t cGntWork::defaultGroupLabel() {
    static const uint32_t label = hashName("GNTWORK_DEFAULT");
    return label;
}

void cGntWork::onEnterArea() {}
void cGntWork::onLeaveArea() {}

QorVec3& cGntWork::getSpawnOffset(QorVec3& out, int32_t) {
    out = QorVec3();
    return out;
}

cGntWork::SpawnParams& cGntWork::getSpawnParams(uint8_t, SpawnParams& out) {
    out.kind = spawnKind;
    std::copy(std::begin(spawnWords), std::end(spawnWords), std::begin(out.words));
    return out;
}

QorKEMString& cGntWork::getLoadResName(QorKEMString& out, int32_t) {
    // Empty at index 0, so the base preloads nothing.
    out.setText("");
    return out;
}

// ---------------------------------------------------------------------------------------------
// Commands and slots

void cGntWork::pushCommand(int32_t kind, int32_t word) {
    // The three words not given stay 0, so carrying out this command also clears spawn words left
    // by an earlier one.
    Command command;
    command.kind = kCmdSetKind;
    command.args[0] = static_cast<uint32_t>(kind);
    command.args[1] = static_cast<uint32_t>(word);
    commands.push_back(command);
}

void cGntWork::loadCommandScript() {
    for (const auto& record : findIdTable(scriptId)) {
        Command command;
        command.kind = record[0];
        // Copies everything after the kind, so a record may hold at most six words.
        std::copy(record.begin() + 1, record.end(), std::begin(command.args));
        commands.push_back(command);
    }
}

uint8_t cGntWork::countLiveSpawns() {
    uint8_t count = 0;
    for (uint32_t i = 0; i < maxLive; ++i) {
        if (slots[i].get() != nullptr) ++count;
    }
    return count;
}

// With a live count of 0 this is never true, and a command that waits for a slot waits for good.
bool cGntWork::hasFreeSlot() { return countLiveSpawns() < maxLive; }

void cGntWork::endSpawnedEnemies() {
    for (auto& slot : slots) {
        if (cEmWork* enemy = slot.get()) enemy->requestEnd();
        // Emptied at once, so the slot counts as free without waiting for the enemy to be gone.
        slot = nullptr;
    }
}

bool cGntWork::spawnInFreeSlot(uint32_t kind, const int32_t (&words)[4], uint32_t label) {
    QorTWeakPointer<cEmWork>* free = nullptr;
    for (uint32_t i = 0; i < maxLive && free == nullptr; ++i) {
        if (slots[i].get() == nullptr) free = &slots[i];
    }
    if (free == nullptr) return false;
    // An enemy outside the tree would never step and never die, and hold its slot for ever.
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr || contexts->getLayerRoot(kSpawnLayer) == nullptr) return false;
    // Held strongly until the enemy is in the layer, since the slot is only a weak link.
    cEmWork::SPtr enemy(cWorkLinks::enemies().createEnemyByIndex(kind, spawnPoint, words, label));
    if (!enemy) return false;
    addToSceneLayer(enemy.get(), kSpawnLayer, nullptr);
    *free = enemy.get();
    return true;
}

void cGntWork::spawnEnemy() {
    // A zero in either coordinate means that no point is set, which is also what the default
    // getSpawnOffset gives.
    if (spawnPoint.x == 0.0f || spawnPoint.y == 0.0f) return;
    spawnInFreeSlot(spawnKind, spawnWords, 0);
}

void cGntWork::spawnWeightedEnemy() {
    if (weightQueue.empty()) return;
    if (spawnPoint.x == 0.0f || spawnPoint.y == 0.0f) {
        weightQueue.clear();
        return;
    }
    const uint32_t r = randomInt(100);
    // An entry is group * 1000 + percent, and one roll serves them all, so the percents are
    // running totals. With 1030, 2060, 3000 a roll of 80 takes group 1 (80 >= 70), 50 takes group
    // 2 (50 >= 40), and 20 falls through to group 3. The last entry is the fallback and its
    // percent is not read. A percent must not exceed 100, as the subtraction is unsigned.
    while (weightQueue.size() > 1) {
        const uint32_t entry = weightQueue.front();
        const uint32_t percent = entry - (entry / 1000) * 1000;
        if (r >= 100 - percent) break;
        weightQueue.pop_front();
    }
    SpawnParams params;
    getSpawnParams(static_cast<uint8_t>(weightQueue.front() / 1000), params);
    spawnInFreeSlot(params.kind, params.words, getGroupLabel());
    // Used up by each choice: the weights must be queued again before the next weighted spawn.
    weightQueue.clear();
}

// ---------------------------------------------------------------------------------------------
// Areas

QorVec3& cGntWork::getAreaAnchor(uint32_t mode, QorVec3& out, float& sign) {
    out = QorVec3(trigger[0], trigger[1], 0.0f);
    // The low digit picks the anchor: 0 the trigger corner, 1 the camera, 3 a player's x only, 4 a
    // player's y only, other values both. The trigger corner fills a coordinate not taken and
    // stands in when there is no player.
    const uint32_t kind = mode & 0xfu;
    if (kind == 0) return out;
    if (kind == 1) return getCameraPosition(out);
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count == 0) return out;
    const uint32_t player = order.player[0];
    QorVec3 center;
    cWorkLinks::players().playerCenter(center, player);
    if (kind == 3) {
        out.x = center.x;
    } else if (kind == 4) {
        out.y = center.y;
    } else {
        out.x = center.x;
        out.y = center.y;
    }
    // Written only here, so the caller must set sign to 1 beforehand.
    if ((mode & 0xf000u) != 0) sign = (cWorkLinks::players().playerDirection(player) & 1u) != 0 ? -1.0f : 1.0f;
    return out;
}

void cGntWork::updateSpawnArea() {
    const uint32_t mode = static_cast<uint32_t>(createWord1);
    float sign = 1.0f;
    QorVec3 anchor;
    getAreaAnchor(mode, anchor, sign);
    const float dx = offsetX * sign;
    const float dy = offsetY;
    // Only the offset is mirrored; the area always grows rightwards from its left edge. With mode
    // 0x1012, a player at x 200 and an offset of 32, the left edge is 168, or 232 when sign is -1.
    spawnArea[0] = (mode & 0xf0u) != 0 ? anchor.x - dx : anchor.x + dx;
    spawnArea[2] = spawnArea[0] + kCell * static_cast<float>(byteOf(createWord2, 0));
    spawnArea[1] = (mode & 0xf00u) != 0 ? anchor.y - dy : anchor.y + dy;
    spawnArea[3] = spawnArea[1] + kCell * static_cast<float>(byteOf(createWord2, 1));
}

bool cGntWork::isPlayerInTriggerArea() {
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    cWorkLinks::players().collectPlayerBodies(bodies, &isNotAlive);
    for (const auto& entry : bodies) {
        const cHitWork* body = entry.get();
        if (body == nullptr) continue;
        const QorVec3 p = body->getPosition();
        // Right and bottom edges are outside, so adjoining areas never both hold the same point.
        if (trigger[0] <= p.x && p.x < trigger[2] && trigger[1] <= p.y && p.y < trigger[3]) return true;
    }
    return false;
}

bool cGntWork::isPlayerWithin64(const QorVec3& point) {
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    cWorkLinks::players().collectPlayerBodies(bodies, nullptr);
    for (const auto& entry : bodies) {
        cHitWork* body = entry.get();
        if (body == nullptr) continue;
        QorVec3 centre;
        body->getCenter(centre);
        // A square test on the body's centre, not a distance: 60 across and 60 down still counts
        // as within.
        if (std::fabs(centre.x - point.x) < 64.0f && std::fabs(centre.y - point.y) < 64.0f) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Coroutines. The loads only preload the enemies' files: neither the area watch nor the commands
// wait for them, when first started or started again.

QorCo cGntWork::coActionMain(QorTask::QorCoArgs&) {
    for (;;) {
        // Repeated each pass because the camera or player it may follow moves.
        updateSpawnArea();
        if (isPlayerInTriggerArea()) {
            if ((stateFlags & kPlayerInside) == 0) onEnterArea();
            stateFlags |= kPlayerInside;
        } else if ((stateFlags & kPlayerInside) != 0) {
            onLeaveArea();
            // Cleared after the hook, so commands queued by onLeaveArea are dropped too.
            commands.clear();
            co_await qorCall<&cGntWork::waitProc>(this, kLeaveWait);
            // Cleared only after the wait, during which the area is not watched. A player who came
            // back meanwhile is met by a fresh onEnterArea on the next frame.
            stateFlags &= static_cast<uint8_t>(~kPlayerInside);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGntWork::coActionCommand(QorTask::QorCoArgs&) {
    for (;;) {
        while (commands.empty()) co_await qorNextFrame();
        // Copied, because a leave may clear the list while this command is waiting.
        const Command command = commands.front();
        switch (command.kind) {
        case kCmdWait:
            // The word holds a float's bits: 0x42700000 waits 60 frames.
            co_await qorCall<&cGntWork::waitProc>(this, std::bit_cast<float>(command.args[0]));
            break;
        case kCmdWaitForSlot:
            while (!hasFreeSlot()) co_await qorNextFrame();
            break;
        case kCmdSpawn:
            spawnEnemy();
            break;
        case kCmdSetKind:
            spawnKind = command.args[0];
            for (uint32_t i = 0; i < 4; ++i) spawnWords[i] = static_cast<int32_t>(command.args[i + 1]);
            break;
        case kCmdSetPoint:
            // Waiting here as well lets the spawn command that follows find a slot.
            getSpawnOffset(spawnPoint, static_cast<int32_t>(command.args[0]));
            while (!hasFreeSlot()) co_await qorNextFrame();
            break;
        case kCmdQueueWeight:
            weightQueue.push_back(static_cast<uint16_t>(command.args[0] & 0xffffu));
            break;
        case kCmdSpawnWeighted:
            spawnWeightedEnemy();
            while (!hasFreeSlot()) co_await qorNextFrame();
            break;
        default:
            break;
        }
        // A wait outlives a leave that emptied the list: what it removes then is the front of
        // the list a new stay has queued, which is never carried out.
        if (!commands.empty()) commands.pop_front();
    }
    co_return;
}

QorCo cGntWork::coActionLoadRes(QorTask::QorCoArgs&) {
    for (int32_t index = 0;; ++index) {
        QorKEMString name;
        getLoadResName(name, index);
        const std::string names = name.getCStr() != nullptr ? name.getCStr() : "";
        if (names.empty()) break;
        size_t start = 0;
        while (start <= names.size()) {
            size_t end = names.find('/', start);
            // A last part without a slash runs to the end; start then passes the size and the loop
            // stops.
            if (end == std::string::npos) end = names.size();
            const std::string part = names.substr(start, end - start);
            start = end + 1;
            if (part.empty()) continue;
            QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB(part.c_str(), true));
            while (loader->resource && loader->resource->ready == 0) co_await qorNextFrame();
            // Keeps the file loaded for as long as the generator lives.
            if (loader->resource) loadedResources.emplace_back(loader->resource.get());
        }
    }
    // Means that the list has been worked through, also when a name gave no resource.
    stateFlags |= kLoaded;
    co_return;
}
