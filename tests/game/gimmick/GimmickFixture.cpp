/*
 * Starts a stage event manager over the gimmick catalogue and its sheets, and gives tests players
 * whose body and linked position are kept equal. Gimmicks handed to place are held until the
 * destructor ends them.
 */
#include "tests/game/gimmick/GimmickFixture.h"

#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/gimmick/GimmickCatalogue.h"

namespace gimmicktest {

cGimmickFixture::cGimmickFixture() {
    installGimmicks();
    gimmickLinks.emplace();
    registerGimmickParamSheets();
    manager = add(new Event::cManager());
    step();
    manager->onPlayStart();
}

cGimmickFixture::~cGimmickFixture() {
    // The step lets the requested ends run while gimmickLinks still exists, as members are
    // destroyed after this body.
    for (QorTask::SPtr& task : placed) task->requestEnd();
    step();
    placed.clear();
}

cFreeBody& cGimmickFixture::addFreePlayer(uint32_t player, const QorVec3& position) {
    auto* body = new cFreeBody(player);
    bodies[player] = body;
    body->setPosition(position);
    scene->root(kPlayerRoot)->addChild(body);
    h.links.player[player].registered = true;
    h.links.player[player].alive = true;
    h.links.player[player].body = body;
    h.links.player[player].position = position;
    if (player == 1) h.links.players = 2;
    return *body;
}

void cGimmickFixture::movePlayer(uint32_t player, const QorVec3& position) {
    bodies[player]->setPosition(position);
    h.links.player[player].position = position;
}

}  // namespace gimmicktest
