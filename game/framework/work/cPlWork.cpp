/*
 * Keeps a player's posted requests and the shells fired under each key. Both fire methods first
 * ask the key's previous shell to end, then create the new one through the player work links and
 * record it in the map. That map holds weak pointers, so an entry can outlast its shell and is
 * checked before use.
 */
#include "game/framework/work/cPlWork.h"

#include "engine/core/QorSSceneContext.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/work/cPshWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// The flag the players hand their shell factory.
constexpr int32_t kShellFlag = 1;

} // namespace

cPlWork::cPlWork(int32_t, int32_t playerIndex, int32_t, int32_t) : cActWork(0, playerIndex, 0, 0) {
    reservedWord = kKindPlayer;
    setHitGroups(0xe, 1, 1, 1);
}

cPlWork::~cPlWork() {
    // Clearing the shells drops weak pointers only and asks no shell to end.
    requests.clear();
    shells.clear();
}

// The base refuses demo mode: a pushed command is dropped, and hasDemoCommand still answers false.
bool cPlWork::canStartDemo() { return false; }
void cPlWork::setDemoMode(bool) {}
bool cPlWork::isDemoMode() { return false; }
void cPlWork::pushDemoCommand(const DemoCommand&) {}
bool cPlWork::hasDemoCommand() { return false; }
void cPlWork::onGetItem(int32_t) {}

void cPlWork::postRequest(float value, float frames) { requests.push_back(Request{0, 0, value, frames, 0.0f}); }

void cPlWork::endShell(uint32_t key) {
    auto it = shells.find(key);
    if (it == shells.end()) return;
    // The pointer is null once the shell has died. The entry itself stays, and the callers
    // overwrite or erase it.
    if (cPshWork* previous = it->second.get()) previous->requestEnd();
}

cPshWork* cPlWork::firePlayerShell(uint32_t key, const QorVec3& position, uint32_t directionFlags,
                                   uint32_t character, int32_t word0, int32_t word1) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // Tested before endShell, so a call that fails here leaves the key's current shell running.
    if (contexts == nullptr || contexts->getLayerRoot(kShellLayer) == nullptr) return nullptr;
    endShell(key);
    cPshWork::SPtr shell(cWorkLinks::playerWorks().createPlayerShell(*this, position, directionFlags, character, word0,
                                                                  word1, kShellFlag));
    if (!shell) {
        // The previous shell has already been asked to end, so a failed creation leaves the key
        // empty.
        shells.erase(key);
        return nullptr;
    }
    shell->setPosition(position);
    shell->movement().directionFlags = directionFlags;
    shell->owner = this;
    addToSceneLayer(shell.get(), kShellLayer, nullptr);
    shells[key] = shell.get();
    return shell.get();
}

// Position and character are ignored: the shell starts at the zero offset with kExShellCharacter.
// Unlike firePlayerShell, this does not test for a scene layer.
cPshWork* cPlWork::firePlayerShellEx(uint32_t key, uint32_t, uint32_t directionFlags, uint32_t, int32_t word0,
                                     int32_t word1) {
    endShell(key);
    cPshWork::SPtr shell(cWorkLinks::playerWorks().createPlayerShell(*this, QorVec3(), directionFlags,
                                                                  kExShellCharacter, word0, word1, kShellFlag));
    if (!shell) {
        shells.erase(key);
        return nullptr;
    }
    shell->setPosition(QorVec3());
    shell->movement().directionFlags = directionFlags;
    shell->owner = this;
    // The child takes this work's group label and layer, and hangs below its parameters.
    addChildWork(shell.get(), nullptr);
    shells[key] = shell.get();
    return shell.get();
}

bool cPlWork::isShellAlive(uint32_t key) {
    auto it = shells.find(key);
    if (it == shells.end()) return false;
    if (it->second.get() != nullptr) return true;
    // Erasing the dead entry here means a later call for this key ends at the find.
    shells.erase(it);
    return false;
}
