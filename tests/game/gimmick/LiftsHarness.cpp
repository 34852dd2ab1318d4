/*
 * Sets up the object harness for tests that need player bodies, placed gimmicks and direct hits,
 * and takes it down again in a safe order for the pointers involved. Player bodies are entered
 * both in the player registry and in the harness links by plain pointer, while the harness itself
 * owns them. Hits skip the collision pass and hand a contact straight to the target, and timed
 * steps advance the shared timers by hand before each frame.
 */
#include "tests/game/gimmick/LiftsHarness.h"

#include "engine/core/QorSHitEng.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cSceneHarness.h"

namespace gimmicktest {

cLiftsHarness::cLiftsHarness() {
    registerPlayerParamSheets();
    installGimmicks();
    gimmickLinks.emplace();
    registerGimmickParamSheets();
    slot.join({0, 1}, 10.0f).setPlayer(1, 1);
    h.links.hasSyncTimer = true;
    h.setCamera(QorVec3(216, 120, 0));
}

cLiftsHarness::~cLiftsHarness() {
    // The registry holds plain pointers, so its entries are reset before the bodies are released.
    setPlayerBody(nullptr, 0);
    setPlayerBody(nullptr, 1);
    body[0] = body[1] = nullptr;
    attacker = nullptr;
    h.clearLayers();
    // Released last, so that placed works outlive the clearing of the layers.
    placed.clear();
}

// The body is not added to a layer here. A second call for the same player replaces the body, and
// references to the old one must not be used any more.
PlBase::cBody& cLiftsHarness::player(uint32_t p, const QorVec3& at, bool onGround) {
    body[p] = new PlBase::cBody(static_cast<int32_t>(p));
    body[p]->setPosition(at);
    body[p]->subKind = p;
    body[p]->movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    if (onGround) body[p]->movement().flags |= cHitWork::kMoveOnGround;
    setPlayerBody(body[p].get(), p);
    h.links.player[p].registered = true;
    h.links.player[p].body = body[p].get();
    h.links.player[p].position = at;
    // Adding player 1 is what turns the game into one of two players.
    if (p == 1) h.links.players = 2;
    return *body[p];
}

void cLiftsHarness::removePlayer(uint32_t p) {
    setPlayerBody(nullptr, p);
    h.links.player[p].registered = false;
    h.links.player[p].body = nullptr;
    body[p] = nullptr;
}

void cLiftsHarness::hit(cHitWork& target, uint32_t kind, uint32_t flags, const QorVec3& from) {
    // One entry serves all calls. Being static it outlives each attacker that was given its
    // address, and the next call overwrites it.
    static HitParam::AttackEntry entry;
    entry = HitParam::AttackEntry{{1.0f, 1.0f, 1.0f}, kind, flags, 0.0f};
    attacker = new cGmkWork(0, 0, 0, 0, 0, 3);
    attacker->setPosition(from);
    attacker->hits().attackMask = 0xffffffffu;
    attacker->getHitParams()->setAttackTable(&entry, 1);
    const QorSHitEng::QorHitBox box;
    QorSHitEng::QorContact pair;
    pair.self = target.getHitParams();
    pair.other = attacker->getHitParams();
    pair.selfBox = &box;
    pair.otherBox = &box;
    // The contact lies at the attacker's position, not at the target's.
    target.resolveHit(pair, from.x, from.y, 0.0f);
}

void cLiftsHarness::labels(const char* osb, const std::vector<std::string>& names, float frames) {
    std::vector<std::pair<std::string, float>> all;
    for (const std::string& name : names) all.emplace_back(name, frames);
    h.loadSequenceDescription(osb, cSceneHarness::describeLabels(all));
}

size_t cLiftsHarness::bursts() const { return worksOf<EffBrokenPiece::cManager>(16).size(); }

size_t cLiftsHarness::pieces() const { return worksOf<EffBrokenPiece::cPiece>(16).size(); }

void cLiftsHarness::stepTimed(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The timers move before the step, so works already see the new value in that frame.
        for (auto& [id, value] : h.links.syncTimers.entries) value += 1.0f;
        h.step();
    }
}

}  // namespace gimmicktest
