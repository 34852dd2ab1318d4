#pragma once
// The one place where the rest of the game finds the players: a weak reference to each player's
// body, and the questions every enemy, gimmick, event and HUD widget asks about them. Player 0 is
// player 1, player 1 is player 2; index 2 stands for no player in results. A body counts only
// while it is a player work playing character 0-7; an emptied entry reads as an absent player.
#include <cstdint>
#include <vector>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cWork;
namespace PlBase { class cBody; }

// y grows upward, so minY is the bottom edge.
struct Rect {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct TerrainBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t probeWord = 0x00010001;
};

using PlayerOrder = cPlayerOrder;
using PlayerBodyList = std::vector<QorTWeakPointer<PlBase::cBody>>;

constexpr uint32_t kNoPlayer = 2;

// Registry. player must be 0 or 1.
void setPlayerBody(PlBase::cBody* body, uint32_t player);
PlBase::cBody* getPlayerBody(uint32_t player);
uint32_t getPlayerIndexOfBody(const PlBase::cBody* body);
// Appends (never clears) player 1's then player 2's body unless skip refuses it.
void collectPlayerBodies(PlayerBodyList& list, bool (*skip)(int player));
// The living players whose own position lies in [centre + min, centre + max).
void collectPlayerBodiesInRect(PlayerBodyList& list, const QorVec3& centre, const Rect& offsets);

// Presence and life.
bool isPlayerAbsent(uint32_t player);
bool isCharacterAlive(uint32_t character);
// A player riding along with the partner counts as alive.
bool isPlayerAlive(uint32_t player);
bool isPlayerNotAlive(int player);
// Not alive, or riding along: what enemies must not attack.
bool isPlayerInactive(int player);
bool isPlayerInHyoutan(uint32_t player);
bool isPlayerInStay(uint32_t player);
bool isPlayerFree(uint32_t player);

// Character data of the current slot.
uint32_t getPlayerCharacterChecked(uint32_t player);
// The sub-weapon of the player that the work is, or that fired it.
uint32_t getAttackerSubWeapon(const cWork* work);

// Position and shape (the zero vector, 0 or false for an absent player).
QorVec3* getPlayerPosition(QorVec3* out, uint32_t player);
QorVec3* getPlayerCenter(QorVec3* out, uint32_t player);
void getPlayerDirection(uint32_t* out, uint32_t player);
void getPlayerTerrainBox(TerrainBox* out, uint32_t player);
bool isPlayerOnGround(uint32_t player);
// Strictly inside.
bool isPlayerInRect(const Rect& r, uint32_t player);
bool isPlayerCenterInRect(const Rect& r, uint32_t player);
// r = {centre x, centre y, width, height}.
bool isPlayerNearPoint(const Rect& r, uint32_t player);
bool isPlayerOnMarkedFloor(uint32_t player);

// Stairs.
bool isPlayerOnStairs(uint32_t player);
bool isOnPlayerStairs(const QorVec3& point, uint32_t player);
// 0 for the lower of the players on stairs (player 1 on a tie), 1 for the upper, 2 off stairs.
uint32_t getPlayerStairsRank(uint32_t player);

// Orderings: callers look at count before they use a place.
void sortPlayersByLife(PlayerOrder* out);
void sortPlayersInRectByLife(Rect r, PlayerOrder* out);
void sortPlayersByLostLife(PlayerOrder* out);
void sortPlayersByDistance(PlayerOrder* out, const Vec2& point, float absentKey);
void sortPlayersByDistanceFrom(PlayerOrder* out, const Vec2& point);
void sortPlayersInRectByDistance(PlayerOrder* out, const Vec2& point, Rect r, bool (*order)(float earlier, float later),
                                 float absentKey);
bool lessThan(float a, float b);
bool greaterThan(float a, float b);

// Control of both players.
void setOtherTasksPaused(bool paused, int keepPlayer);
void endAllPlayerShells();
// clear true clears the no-charge flag, false sets it.
void setPlayerEventFlag(bool clear, uint32_t player);
void clearPlayerHasLanded(uint32_t player);
void setPlayerInvincibleTime(uint32_t player, float frames);
bool isPlayerInBatForm(uint32_t player);
bool isPlayerCramped(uint32_t player);
bool canSecondPlayerJoin();
bool canPlayerBeRescued(uint32_t player);

// Makes the registry the framework links' player answers while it lives (the HUD's join notice
// asks whether a player may join or be rescued).
class cPlayerRegistryLinks final : public cPlayerLinks {
public:
    bool isPlayerAbsent(uint32_t player) const override;
    bool isPlayerAlive(uint32_t player) const override;
    bool isPlayerInHyoutan(uint32_t player) const override;
    QorVec3& playerPosition(QorVec3& out, uint32_t player) const override;
    QorVec3& playerCenter(QorVec3& out, uint32_t player) const override;
    uint32_t playerDirection(uint32_t player) const override;
    void sortPlayersByLostLife(cPlayerOrder& out) const override;
    void sortPlayersByLife(cPlayerOrder& out) const override;
    cHitWork* playerBody(uint32_t player) const override;
    bool canSecondPlayerJoin() const override;
    bool canPlayerBeRescued(uint32_t player) const override;

private:
    cLinkInstall<cPlayerLinks> install_{*this};
};
