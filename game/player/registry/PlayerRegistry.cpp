/*
 * Holds one weak entry per player and answers questions about the two bodies behind them. Many
 * queries take a strong reference through held or validBody for their own duration, then read the
 * body or, through its player index, the character data of the current slot. held accepts whatever
 * body is registered, while validBody also demands a valid character, so the choice between them
 * decides which bodies a query answers for. The sort functions share one template that gives each
 * player a key and then swaps the two places if needed. setPlayerBody has to fill an entry before
 * the body queries give more than their absent answers.
 */
#include "game/player/registry/PlayerRegistry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/framework/work/cWork.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"

using PlBase::cBody;

namespace {

QorTWeakPointer<cBody> gPlayerBodies[2];

using Held = QorTSharedPointer<cBody>;

// A strong reference for the duration of one query, so that no query keeps a body alive.
Held held(uint32_t player) { return player < 2 ? Held(gPlayerBodies[player].get()) : Held(); }

// The registered body when it is a player work playing character 0-7, else null.
Held validBody(uint32_t player) {
    Held body = held(player);
    if (body && cBody::asValidBody(body.get()) == nullptr) return Held();
    return body;
}

// All four edges are excluded: a point exactly on minX is outside, and a rectangle without width
// or height contains nothing.
bool strictlyInside(const Rect& r, const QorVec3& p) {
    return r.minX < p.x && p.x < r.maxX && r.minY < p.y && p.y < r.maxY;
}

QorVec3 ownCenter(cBody& body) {
    QorVec3 c;
    body.getCenter(c);
    return c;
}

// The root is never taken, so keys and absentKey are squared units: a distance of 100 compares as
// 10000. z plays no part.
float squaredDistance(const QorVec3& a, const Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool qualifiesForTarget(uint32_t player) {
    return held(player) && isPlayerAlive(player) && !isPlayerInHyoutan(player);
}

// Fills both places, then puts place 1 first when swap says so.
template <typename Key, typename Swap>
void order(PlayerOrder* out, float absentKey, Key key, Swap swap) {
    // An absent player still takes part in the swap through absentKey. With absentKey 0, player 0
    // absent and player 1 at life 30, the keys are {0, 30}; the life order swaps them, giving
    // players {1, kNoPlayer} and count 1.
    float keys[2];
    out->count = 0;
    for (uint32_t i = 0; i < 2; ++i) {
        float k = 0.0f;
        if (key(i, k)) {
            out->player[i] = i;
            keys[i] = k;
            ++out->count;
        } else {
            out->player[i] = kNoPlayer;
            keys[i] = absentKey;
        }
    }
    if (swap(keys[0], keys[1])) {
        std::swap(out->player[0], out->player[1]);
        std::swap(keys[0], keys[1]);
    }
}

float lifeKey(uint32_t player) {
    const uint32_t character = getPlayerCharacterChecked(player);
    return character == cBody::kNoCharacter ? 0.0f : getCurrentCharacterLife(character);
}

} // namespace

// Null empties the entry. A new body simply replaces the old entry, and the old body is not told.
void setPlayerBody(cBody* body, uint32_t player) {
    if (player >= 2) return;
    gPlayerBodies[player] = body;
}

// Returns the registered body without validBody's character test, and as a raw pointer that does
// not keep the body alive.
cBody* getPlayerBody(uint32_t player) { return player < 2 ? gPlayerBodies[player].get() : nullptr; }

uint32_t getPlayerIndexOfBody(const cBody* body) {
    for (uint32_t i = 0; i < 2; ++i) {
        // Without the null test, a null body would match an empty entry and be reported as a
        // player.
        if (body != nullptr && gPlayerBodies[i].get() == body) return i;
    }
    return kNoPlayer;
}

// skip receives the player index, not the body. The list gets weak references, so an entry can
// become null later and has to be tested on use.
void collectPlayerBodies(PlayerBodyList& list, bool (*skip)(int player)) {
    for (uint32_t i = 0; i < 2; ++i) {
        cBody* body = gPlayerBodies[i].get();
        if (body != nullptr && (skip == nullptr || !skip(static_cast<int>(i)))) list.emplace_back(body);
    }
}

// Clears the list, gathers the living players, then removes those outside. The lower edges belong
// to the area and the upper ones do not: with centre x 100 and offsets -20 to 20, x 80 stays and x
// 120 goes. The position compared is the body's own, without the carrier offset that
// getPlayerPosition adds.
void collectPlayerBodiesInRect(PlayerBodyList& list, const QorVec3& centre, const Rect& offsets) {
    list.clear();
    collectPlayerBodies(list, &isPlayerNotAlive);
    std::erase_if(list, [&](const QorTWeakPointer<cBody>& entry) {
        const cBody* body = entry.get();
        if (body == nullptr) return true;
        const QorVec3 p = body->getPosition();
        return !(p.x >= centre.x + offsets.minX && p.x < centre.x + offsets.maxX && p.y >= centre.y + offsets.minY &&
                 p.y < centre.y + offsets.maxY);
    });
}

// A dead player is still present: neither life nor action is looked at here.
bool isPlayerAbsent(uint32_t player) {
    const Held body = validBody(player);
    if (!body) return true;
    return getPlayerCharacterChecked(body->getPlayerIndex()) == cBody::kNoCharacter;
}

bool isCharacterAlive(uint32_t character) {
    // The sentinel is tested first, so that it is never used as a character id in the lookups that
    // follow.
    if (character == cBody::kNoCharacter || !hasCharacterJoined(character)) return false;
    return getCurrentCharacterLife(character) > 0.0f;
}

// Both conditions must hold: the character has life left and the body is not in its death action.
// A body in that action counts as dead even while life is above zero.
bool isPlayerAlive(uint32_t player) {
    const Held body = validBody(player);
    if (!body) return false;
    return isCharacterAlive(getPlayerCharacterChecked(body->getPlayerIndex())) && body->actionId != cBody::kActionDead;
}

// Takes an int so that it fits the skip parameter of collectPlayerBodies. A negative index becomes
// a large unsigned one and reads as not alive.
bool isPlayerNotAlive(int player) { return !isPlayerAlive(static_cast<uint32_t>(player)); }

bool isPlayerInactive(int player) {
    const uint32_t p = static_cast<uint32_t>(player);
    return !(isPlayerAlive(p) && !isPlayerInHyoutan(p));
}

bool isPlayerInHyoutan(uint32_t player) {
    const Held body = validBody(player);
    return body && body->actionId == cBody::kActionHyoutan;
}

bool isPlayerInStay(uint32_t player) {
    const Held body = validBody(player);
    return body && body->actionId == cBody::kActionStay;
}

// Unlike the neighbouring queries, this one answers true when there is no valid body.
bool isPlayerFree(uint32_t player) {
    const Held body = validBody(player);
    if (!body) return true;
    return (body->stateFlags & (cBody::kStateBatForm | cBody::kStateDamage40)) == 0 &&
           body->actionId != cBody::kActionDead;
}

// The range test has to stand here because getPlayerCharacter makes none of its own.
uint32_t getPlayerCharacterChecked(uint32_t player) {
    if (player >= 2) return cBody::kNoCharacter;
    return getPlayerCharacter(static_cast<int>(player));
}

// A player's shell is first traced back to its attack source, and the sub-weapon is then read for
// the character that player has now, not the one at the time of firing. Any other kind of work, or
// a shell without a source, gives 0.
uint32_t getAttackerSubWeapon(const cWork* work) {
    if (work == nullptr) return 0;
    const cWork* attacker = work;
    if (work->getWorkKind() == cWork::kKindPlayerShell) {
        auto* shell = const_cast<cHitWork*>(static_cast<const cHitWork*>(work));
        attacker = shell->getAttackSource();
        if (attacker == nullptr) return 0;
    }
    if (attacker->getWorkKind() != cWork::kKindPlayer) return 0;
    const auto* body = static_cast<const cPlWork*>(attacker);
    const uint32_t character = getPlayerCharacterChecked(body->getPlayerIndex());
    return character == cBody::kNoCharacter ? 0 : getCharacterSubWeapon(character);
}

QorVec3* getPlayerPosition(QorVec3* out, uint32_t player) {
    *out = QorVec3();
    const Held body = validBody(player);
    if (!body) return out;
    *out = body->getPosition();
    // While the body has a carrier, its own position is an offset from it: a body at x 10 on a
    // carrier at x 200 is reported at x 210. The strong reference keeps the carrier alive during
    // the addition.
    if (const QorTSharedPointer<cWork> carrier(body->carrier.get()); carrier) *out = *out + carrier->getPosition();
    return out;
}

QorVec3* getPlayerCenter(QorVec3* out, uint32_t player) {
    const Held body = held(player);
    if (!body) {
        *out = QorVec3();
        return out;
    }
    // Going through getPlayerPosition brings the carrier's position into the centre as well.
    getPlayerPosition(out, player);
    *out = *out + body->movement().centerOffset;
    return out;
}

void getPlayerDirection(uint32_t* out, uint32_t player) {
    const Held body = held(player);
    *out = body ? body->movement().directionFlags : 0;
}

void getPlayerTerrainBox(TerrainBox* out, uint32_t player) {
    *out = TerrainBox();
    // out has been reset already, so without a body it keeps zero sizes and the default probe
    // word.
    const Held body = held(player);
    if (!body) return;
    out->x = body->movement().body.anchorX;
    out->y = body->movement().body.anchorY;
    out->width = body->movement().body.width;
    out->height = body->movement().body.height;
    out->probeWord = body->boxProbeWord;
}

bool isPlayerOnGround(uint32_t player) {
    const Held body = held(player);
    return body && body->isOnGround();
}

bool isPlayerInRect(const Rect& r, uint32_t player) {
    // An absent player's centre is the zero vector, which would count as inside a rectangle around
    // the origin; this test prevents that.
    if (!held(player)) return false;
    QorVec3 c;
    getPlayerCenter(&c, player);
    return strictlyInside(r, c);
}

// Asks the body itself for its centre instead of using getPlayerCenter, and also requires it to
// stand on the ground.
bool isPlayerCenterInRect(const Rect& r, uint32_t player) {
    const Held body = held(player);
    return body && strictlyInside(r, ownCenter(*body)) && body->isOnGround();
}

bool isPlayerNearPoint(const Rect& r, uint32_t player) {
    const Held body = held(player);
    if (!body) return false;
    // Here the four values are a centre and a size.
    const QorVec3 c = ownCenter(*body);
    // maxX and maxY are full sizes, so half of each counts to either side, edges included: a width
    // of 40 accepts centres up to 20 away.
    return std::fabs(c.x - r.minX) <= r.maxX / 2.0f && std::fabs(c.y - r.minY) <= r.maxY / 2.0f && body->isOnGround();
}

bool isPlayerOnMarkedFloor(uint32_t player) {
    const Held body = validBody(player);
    return body && isPlayerAlive(player) && body->isOnGround() && (body->getFootCellFlags() & 0x80000000u) != 0;
}

bool isPlayerOnStairs(uint32_t player) {
    const Held body = validBody(player);
    return body && body->onStairs != 0;
}

bool isOnPlayerStairs(const QorVec3& point, uint32_t player) {
    const Held body = validBody(player);
    if (!body) return false;
    const PlBase::StairsSegment& s = body->stairsSegment;
    // Tests the box around the stairs, not the slope itself. The x ends may come in either order,
    // but start must be the lower end: from (100, 0) to (40, 60) the box covers x 40 to 100 and y
    // 0 to 60.
    return std::min(s.start.x, s.end.x) <= point.x && point.x <= std::max(s.start.x, s.end.x) && s.start.y <= point.y &&
           point.y <= s.end.y;
}

uint32_t getPlayerStairsRank(uint32_t player) {
    PlayerOrder rank;
    // FLT_MAX sorts a player off the stairs last. With player 0 at y 50 and player 1 at y 20 the
    // places swap, so player 1 has rank 0 and player 0 rank 1.
    order(&rank, FLT_MAX,
          [](uint32_t i, float& key) {
              const Held body = held(i);
              if (!body || body->onStairs == 0) return false;
              key = body->getPosition().y;
              return true;
          },
          [](float k0, float k1) { return k0 > k1; });
    for (uint32_t place = 0; place < 2; ++place) {
        // The range test matters because an empty place holds 2: asking for player 2 would
        // otherwise match it and return a rank.
        if (player < 2 && rank.player[place] == player) return place;
    }
    return kNoPlayer;
}

// Most life comes first, and on equal life player 0 stays in front.
void sortPlayersByLife(PlayerOrder* out) {
    order(out, 0.0f,
          [](uint32_t i, float& key) {
              if (!qualifiesForTarget(i)) return false;
              key = lifeKey(i);
              return true;
          },
          [](float k0, float k1) { return k1 > k0; });
}

void sortPlayersInRectByLife(Rect r, PlayerOrder* out) {
    order(out, 0.0f,
          [&r](uint32_t i, float& key) {
              if (!qualifiesForTarget(i) || !isPlayerInRect(r, i)) return false;
              key = lifeKey(i);
              return true;
          },
          [](float k0, float k1) { return k1 > k0; });
}

void sortPlayersByLostLife(PlayerOrder* out) {
    order(out, 0.0f,
          [](uint32_t i, float& key) {
              // Only being alive is required here, so a player riding along is ranked too, unlike
              // in the other sorts. The key is the missing life: 30 left of 100 gives 70.
              if (!held(i) || !isPlayerAlive(i)) return false;
              const uint32_t character = getPlayerCharacterChecked(i);
              key = character == cBody::kNoCharacter
                        ? 0.0f
                        : getCurrentCharacterMaxLife(character) - getCurrentCharacterLife(character);
              return true;
          },
          [](float k0, float k1) { return k1 > k0; });
}

// Nearest first. Equal keys also swap, so on a tie player 1 comes before player 0, the reverse of
// the life orders.
void sortPlayersByDistance(PlayerOrder* out, const Vec2& point, float absentKey) {
    order(out, absentKey,
          [&point](uint32_t i, float& key) {
              if (!qualifiesForTarget(i)) return false;
              QorVec3 c;
              key = squaredDistance(*getPlayerCenter(&c, i), point);
              return true;
          },
          [](float k0, float k1) { return !(k1 > k0); });
}

void sortPlayersByDistanceFrom(PlayerOrder* out, const Vec2& point) { sortPlayersByDistance(out, point, FLT_MAX); }

// compare(earlier, later) returning true keeps the places: lessThan puts the nearest first,
// greaterThan the farthest. absentKey must suit it for an absent player to sort last, such as
// FLT_MAX with lessThan or a negative value with greaterThan.
void sortPlayersInRectByDistance(PlayerOrder* out, const Vec2& point, Rect r, bool (*compare)(float, float),
                                 float absentKey) {
    order(out, absentKey,
          [&](uint32_t i, float& key) {
              if (!qualifiesForTarget(i) || !isPlayerInRect(r, i)) return false;
              QorVec3 c;
              key = squaredDistance(*getPlayerCenter(&c, i), point);
              return true;
          },
          [compare](float k0, float k1) { return !compare(k0, k1); });
}

bool lessThan(float a, float b) { return a < b; }
bool greaterThan(float a, float b) { return a > b; }

void setOtherTasksPaused(bool paused, int keepPlayer) {
    if (sApplication* app = sApplication::instance()) {
        if (cScene* scene = app->getCurrentScene()) scene->setRootsPausedForCharacterChange(paused);
    }
    for (uint32_t i = 0; i < 2; ++i) {
        // The kept player's sleeping field is left untouched when pausing and when resuming. A
        // keepPlayer that is neither 0 nor 1, such as -1, affects both bodies.
        if (static_cast<int>(i) == keepPlayer) continue;
        if (const Held body = held(i)) body->sleeping = paused ? 1 : 0;
    }
}

void endAllPlayerShells() {
    for (uint32_t i = 0; i < 2; ++i) {
        if (const Held body = validBody(i)) body->endShells();
    }
}

void setPlayerEventFlag(bool clear, uint32_t player) {
    const Held body = validBody(player);
    if (!body) return;
    if (clear) body->stateFlags &= ~cBody::kStateNoCharge;
    else body->stateFlags |= cBody::kStateNoCharge;
}

void clearPlayerHasLanded(uint32_t player) {
    if (const Held body = validBody(player)) body->stateFlags &= ~cBody::kStateHasLanded;
}

void setPlayerInvincibleTime(uint32_t player, float frames) {
    const Held body = validBody(player);
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!body || !(frames > 0.0f)) return;
    body->hits().flags |= cHitWork::kHitInvincible;
    // Replaces the remaining time instead of adding to it: a call with 30 while 60 are left
    // shortens it to 30.
    body->changeInvincibleTimer = frames;
}

bool isPlayerInBatForm(uint32_t player) {
    const Held body = validBody(player);
    return body && (body->stateFlags & cBody::kStateBatForm) != 0;
}

bool isPlayerCramped(uint32_t player) {
    const Held body = validBody(player);
    if (!body) return false;
    // Whether the bat form can be left is asked only while the player is in it.
    return body->isInNarrowPlace() || body->isUnderLowCeiling() ||
           ((body->stateFlags & cBody::kStateBatForm) != 0 && !body->canLeaveBatForm());
}

bool canSecondPlayerJoin() {
    const Held body = validBody(0);
    return body && body->canJoinSecondPlayer();
}

bool canPlayerBeRescued(uint32_t player) {
    const Held body = validBody(player);
    return body && body->canBeRescued();
}

// The registry's own queries already answer "nothing there" for an empty entry and for players of 2
// or more.
bool cPlayerRegistryLinks::isPlayerAbsent(uint32_t player) const { return ::isPlayerAbsent(player); }

// The leading :: is essential in these forwarders: the bare name would find the member itself,
// which would then call itself without end.
bool cPlayerRegistryLinks::isPlayerAlive(uint32_t player) const { return ::isPlayerAlive(player); }

bool cPlayerRegistryLinks::isPlayerInHyoutan(uint32_t player) const { return ::isPlayerInHyoutan(player); }

QorVec3& cPlayerRegistryLinks::playerPosition(QorVec3& out, uint32_t player) const {
    return *getPlayerPosition(&out, player);
}

QorVec3& cPlayerRegistryLinks::playerCenter(QorVec3& out, uint32_t player) const {
    return *getPlayerCenter(&out, player);
}

uint32_t cPlayerRegistryLinks::playerDirection(uint32_t player) const {
    uint32_t direction = 0;
    getPlayerDirection(&direction, player);
    return direction;
}

void cPlayerRegistryLinks::sortPlayersByLostLife(cPlayerOrder& out) const { ::sortPlayersByLostLife(&out); }

void cPlayerRegistryLinks::sortPlayersByLife(cPlayerOrder& out) const { ::sortPlayersByLife(&out); }

cHitWork* cPlayerRegistryLinks::playerBody(uint32_t player) const { return getPlayerBody(player); }

bool cPlayerRegistryLinks::canSecondPlayerJoin() const { return ::canSecondPlayerJoin(); }

bool cPlayerRegistryLinks::canPlayerBeRescued(uint32_t player) const { return ::canPlayerBeRescued(player); }
