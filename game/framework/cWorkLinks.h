#pragma once
// The framework's one way up to the subsystems built on it (game data, system data, game
// manager, players, shooting mode, scenes, input manager, text sprites). Each owner fills in its
// own answers when it is created; an answer nobody has filled in yet is what a play with nothing
// there gives: no slot, no system data, one player, no player registered, no shooting manager, no
// scene (no camera, no audio listener, vibrations go nowhere), no input, no text sprites.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"

class QorObjParams;
class QorTask;
class cStageEventLink;
class QorWorkBase;
class cEmWork;
class cEshWork;
class cHitWork;
class cHudWork;
class cPlWork;
class cPshWork;
class cSubWork;
class cTextPart;
class cTextScrollPart;
class cEpilogueEventLink;
class cWork;
class TalkLine;
struct cEshStdParam;
namespace Input { struct cPlayerRecord; }
namespace SubScreen { struct RouteArgs; }

// The game-data slot that the system data names as current, as its owner shows it.
class cGameSlotLink {
public:
    virtual ~cGameSlotLink() = default;

    // 0-31 save slots, 32 the boss rush.
    virtual uint32_t getSlotIndex() const = 0;
    virtual uint32_t getEpisode() const = 0;
    virtual uint32_t getDifficulty() const = 0;
    virtual uint32_t getStage() const = 0;
    // The new-game option stored beside the episode.
    virtual uint32_t getModeWord() const = 0;

    // Story flag n is bit (n mod 32) of flag word (n div 32).
    virtual uint32_t getFlagWordCount() const = 0;
    virtual uint32_t getFlagWord(uint32_t index) const = 0;
    virtual void setFlagWord(uint32_t index, uint32_t word) = 0;
    // Sets the slot's changed byte, so that the next save writes it.
    virtual void markChanged() = 0;

    // The selected sub-weapon number kept for a character.
    virtual uint32_t getSubWeapon(uint32_t character) const = 0;
    // The current character of player 0 or 1; 0xff for none.
    virtual uint32_t getPlayerCharacter(uint32_t player) const = 0;
    // Adds points for a defeated enemy (the slot applies its own factors).
    virtual void addScore(uint32_t points) { (void)points; }
    // 1 when the bosses of this play use their hard items.
    virtual uint32_t getBossDifficulty() const { return 0; }
};

// Players in an order: player[0 .. count - 1].
struct cPlayerOrder {
    uint32_t player[2] = {0, 0};
    uint32_t count = 0;
};

// The installation's system data: its one flag word and its changed byte.
class cSystemDataLink {
public:
    virtual ~cSystemDataLink() = default;
    virtual uint32_t getFlagWord() const = 0;
    virtual void setFlagWord(uint32_t word) = 0;
    virtual void markChanged() = 0;
    // 1 when the bosses of the boss rush use their hard items.
    virtual uint32_t getBossRushBossDifficulty() const { return 0; }
};

// The boss event of one boss fight, as the bosses see it: its state word, its first flag byte
// and whether its last attack is fought with the allies' help.
class cBossEventLink {
public:
    virtual ~cBossEventLink() = default;
    virtual uint32_t getState() const = 0;
    virtual void setState(uint32_t state) = 0;
    virtual void setFirstFlag(uint8_t value) = 0;
    virtual bool useAllyAssist() const = 0;
};

// The current scene's synchronisation timers, by id.
class cSyncTimerLink {
public:
    virtual ~cSyncTimerLink() = default;
    // Zeroes the entry, creating it when missing.
    virtual void reset(uint32_t id) = 0;
    virtual bool has(uint32_t id) const = 0;
    // 0.0 for an entry that does not exist.
    virtual float get(uint32_t id) const = 0;
};

// One player record of the shooting manager.
struct cShootingPlayerLink {
    bool playerAlive = false;  // its weak reference still reaches a living player object
    uint8_t flag = 0;
};

class cWorkLinks {
public:
    static constexpr uint32_t kNoCharacter = 0xff;

    // What the owners install. An empty entry gives the answer of the query below.
    struct Answers {
        std::function<cGameSlotLink*()> currentSlot;
        std::function<cSystemDataLink*()> systemData;
        std::function<uint32_t()> playerCount;
        std::function<bool(uint32_t player)> isPlayerAbsent;
        std::function<bool(uint32_t player)> isPlayerAlive;
        std::function<bool(uint32_t player)> isPlayerInHyoutan;
        // False without a shooting manager; otherwise fills both records.
        std::function<bool(cShootingPlayerLink (&records)[2])> shootingPlayers;
        // The current scene's camera: false without one; its parameters carry the inverse of
        // its position, so that what hangs below them is seen from the camera.
        std::function<bool(QorVec3& out)> cameraPosition;
        std::function<QorObjParams*()> cameraParams;
        // Switches the current camera's follow entry of the id on or off.
        std::function<void(uint32_t id, bool enabled)> setCameraFollow;
        // How many target pixels a picture pixel covers (the picture is scaled to the window).
        std::function<float()> pictureScale;
        // The current scene's audio listener: false without one, else the volume factor it
        // gives a sound at the position.
        std::function<bool(const QorVec3& position, float& attenuation)> listenerAttenuation;
        // Pad vibration requests of the current scene, kept by id.
        std::function<void(int32_t id, uint32_t playerMask, float power, float frames)> addVibration;
        std::function<void(int32_t id)> removeVibration;
        // The input manager's record of player 0 or 1.
        std::function<const Input::cPlayerRecord*(uint32_t player)> playerInput;
        // A new text sprite for the bitmap font file, not yet in the task tree.
        std::function<cTextPart*(const char* fontFile)> createTextPart;
        // Told of every sound effect the game starts, whether or not it is heard.
        std::function<void(uint32_t cue, uint16_t bank, float volume, float pitch)> soundStarted;
        std::function<void(uint32_t languageIndex)> setFontLanguage;
        std::function<void(uint32_t player)> setFontButtonVariables;
        // The players' initial maximum life of character 0-15.
        std::function<float(uint32_t character)> characterInitialMaxLife;
        // The registered body of player 0 or 1: false for an empty entry.
        std::function<bool(uint32_t player, QorVec3& out)> playerPosition;
        std::function<bool(uint32_t player, QorVec3& out)> playerCenter;
        std::function<bool(uint32_t player, uint32_t& out)> playerDirection;
        // The burning power that a guarding player's body meets weak enemies with.
        std::function<float(const cWork& playerWork)> temrickBurningPower;
        // Whether a registered event of the current stage event manager is running.
        std::function<bool()> isRegisteredEventRunning;
        // Whether the stage event manager's door event runs, and its marking of the boss events
        // in their last attack when a player is hit.
        std::function<bool()> isDoorEventRunning;
        std::function<void()> markLastAttackEvents;
        // A new standard shell of the owner, not yet in the task tree.
        std::function<cEshWork*(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                                uint32_t directionFlags)>
            createStdShell;
        // The present players, the one who has lost more life first.
        std::function<void(cPlayerOrder& out)> sortPlayersByLostLife;
        // A new pick-up item of the kind at the position, not yet in the task tree.
        std::function<QorWorkBase*(const QorVec3& position, uint32_t kind)> createItem;
        // Whether a freezable map cell lies at one of the probe points around the position.
        std::function<bool(const QorVec3& position)> isFreezableCellNear;
        // Whether the position lies in a one-way stairs square of the stage.
        std::function<bool(const QorVec3& position)> isInOnewayStairsRect;
        // The current stage event manager's boss event under the key; null without a manager
        // or without an event there.
        std::function<cBossEventLink*(uint32_t bossId)> bossEvent;
        // The game manager's per-play flag word; null without a game manager.
        std::function<uint32_t*()> playFlags;
        // A new enemy of the catalogue index, not yet in the task tree; null where the
        // catalogue holds no factory.
        std::function<cEmWork*(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                               uint32_t groupLabel)>
            createEnemyByIndex;
        std::function<uint32_t()> enemyCatalogueSize;
        // The players that are alive and not waiting for rescue, most life first.
        std::function<void(cPlayerOrder& out)> sortPlayersByLife;
        // The registered body of player 0 or 1; null for an empty entry.
        std::function<cHitWork*(uint32_t player)> playerBody;
        // The character's weapon shell, not yet in the task tree; null for a character without
        // one.
        std::function<cPshWork*(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                uint32_t character, int32_t word0, int32_t word1, int32_t flag)>
            createPlayerShell;
        // The current scene's synchronisation-timer task; null without one.
        std::function<cSyncTimerLink*()> syncTimer;
        // The font engine's language code, button names and colour names, once at start-up.
        std::function<void(uint32_t languageIndex)> setupFontEngine;
        // Whether a second player may join the play now, and whether player 0 or 1 waits for
        // the partner's rescue.
        std::function<bool()> canSecondPlayerJoin;
        std::function<bool(uint32_t player)> canPlayerBeRescued;
        // The current stage event manager (the one that ran last), and a new one, not yet in the
        // task tree.
        std::function<cStageEventLink*()> stageEvents;
        std::function<cStageEventLink*()> createStageEvents;
        // A new body of player 0 or 1, not yet in the task tree.
        std::function<cPlWork*(uint32_t player)> createPlayerBody;
        // Whether the body's death has run its course (or it has no living character).
        std::function<bool(cPlWork& body)> isPlayerBodyOut;
        // The body's own part of a (re)start at the position, facing the direction flags; an
        // absent player's body stays asleep.
        std::function<void(cPlWork& body, const QorVec3& position, uint32_t direction, bool present)> startPlayerBody;
        std::function<void(uint32_t player, float frames)> setPlayerInvincibleTime;
        // Appends the sprite files of every playable character.
        std::function<void(std::vector<QorKEMString>& names)> addPlayerOsbNames;
        // The main game's HUD sub-screen, stairs controller and background object, not yet in
        // the task tree, and the sub-screen's HUD fades.
        std::function<QorTask*()> createSubMainGame;
        std::function<void(QorTask& subScreen)> showMainHud;
        std::function<void(QorTask& subScreen)> fadeOutMainHud;
        // Puts the main HUD's boss gauge back to its closed, unbound start.
        std::function<void(QorTask& subScreen)> initMainBossGauge;
        // The main HUD that the main game's sub-screen hosts; null once it has gone.
        std::function<cHudWork*(QorTask& subScreen)> mainHudOf;
        std::function<QorTask*(uint32_t typeWord)> createStairsController;
        std::function<QorTask*(uint32_t typeWord)> createBackdrop;
        // The shooting stage's scene for the slot, not yet pushed.
        std::function<QorTask*(uint32_t slot)> createShootingScene;
        // The menus' sub-screens, as the scenes drive them (SubScreenLink.h): a new one of the
        // kind, not yet in the task tree; an action started; its busy bit; a result word.
        std::function<cSubWork*(uint32_t kind, int32_t argument)> createSubScreen;
        std::function<void(cSubWork& screen, uint32_t action)> startSubScreenAction;
        std::function<bool(const cSubWork& screen)> isSubScreenBusy;
        std::function<int32_t(const cSubWork& screen, uint32_t word)> subScreenWord;
        std::function<cSubWork*(uint32_t kind, const SubScreen::RouteArgs& args)> createRouteSubScreen;
        // The stage event manager shows or hides the main HUD for a reason (2: a conversation).
        std::function<void(uint32_t reason, bool visible)> setStageHudVisible;
        // The conversation window of the events (the owner and style words they pass), not yet
        // in the task tree; its lines and extra entries handed over; its state, true once it has
        // closed, with the line index and answer it reports; whether any such window is open.
        std::function<QorWorkBase*(uint32_t owner, uint32_t style)> createTalkWindow;
        std::function<void(QorWorkBase& window, const std::vector<TalkLine>& lines,
                           const std::map<int32_t, std::vector<TalkLine>>& extra, bool pauseEventRoots, bool option)>
            openTalkLines;
        std::function<bool(QorWorkBase& window, int32_t& line, int32_t& answer)> talkWindowState;
        std::function<bool()> isTalkWindowOpen;
        // The stage-start title, not yet in the task tree; its start; whether it has finished.
        std::function<QorWorkBase*()> createStageStartTitle;
        std::function<void(QorWorkBase& title)> startStageStartTitle;
        std::function<bool(QorWorkBase& title)> isStageStartTitleDone;
        // The HUD's full-screen widgets, as the scenes drive them (HudWidgetLink.h): a new one of
        // the kind, not yet in the task tree; an action started; its busy bit.
        std::function<cHudWork*(uint32_t kind, int32_t first, int32_t second)> createHudWidget;
        std::function<void(cHudWork& widget, uint32_t action)> startHudWidgetAction;
        std::function<bool(const cHudWork& widget)> isHudWidgetBusy;
        // The ending scenes' scrolling text (raised bitmap font), not yet in the task tree.
        std::function<cTextScrollPart*()> createTextScroll;
        // A palette fade of the parameters with the HUD widgets' standard programs, not yet in
        // the task tree; a fade of it started; whether it runs.
        std::function<QorTask*(QorObjParams& target)> createParamsFade;
        std::function<void(QorTask& fade, bool fadeIn, bool instant)> startParamsFade;
        std::function<bool(QorTask& fade)> isParamsFadeBusy;
        // The epilogue event of the ending kind, not yet in the task tree; null for a kind
        // without one.
        std::function<cEpilogueEventLink*(uint32_t kind)> createEpilogueEvent;
        // The stage events' gimmicks, not yet in the task tree: the freezing-cell manager of a
        // variant (with its draw-layer label), the item the stage-4 event drops at the spawn
        // point, and that item's state (whether it can be talked to, whether it has been taken).
        std::function<cWork*(uint32_t variant, uint32_t label)> createFreezeCellManager;
        std::function<cWork*(const QorVec3& spawn)> createEventTalker;
        std::function<void(cWork& talker, bool& talkable, bool& taken)> eventTalkerState;
        // A boss fight's scripted ally, made beside the boss (null when the boss has none), and
        // the request word its fight writes to it (1 attack, 2 leave).
        std::function<cWork*(uint32_t boss, const QorVec3& position)> createBossAlly;
        std::function<void(cWork& ally, int32_t request)> setBossAllyRequest;
    };
    Answers answers;

    // Null while no slot is current.
    cGameSlotLink* currentSlot() const;
    // Null while no system data exists.
    cSystemDataLink* systemData() const;
    // Players of the current play; 1 without a game manager.
    uint32_t playerCount() const;
    // Player indices of 2 or more are absent, never alive, never waiting for rescue.
    bool isPlayerAbsent(uint32_t player) const;
    bool isPlayerAlive(uint32_t player) const;
    bool isPlayerInHyoutan(uint32_t player) const;
    // False, and both records empty, without a shooting manager.
    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const;
    // The zero vector, and false, without a camera.
    bool cameraPosition(QorVec3& out) const;
    QorObjParams* cameraParams() const;
    // Nothing without a camera.
    void setCameraFollow(uint32_t id, bool enabled) const;
    // 1 without an application.
    float pictureScale() const;
    // 0.0, and false, without an audio listener.
    bool listenerAttenuation(const QorVec3& position, float& attenuation) const;
    // Nothing without a scene.
    void addVibration(int32_t id, uint32_t playerMask, float power, float frames) const;
    void removeVibration(int32_t id) const;
    // Null without an input manager and for players of 2 or more.
    const Input::cPlayerRecord* playerInput(uint32_t player) const;
    // Null until the text sprites' owner installs its factory.
    cTextPart* createTextPart(const char* fontFile) const;
    void soundStarted(uint32_t cue, uint16_t bank, float volume, float pitch) const;
    // The font engine's language code, and the button texts of one player's assignment; nothing
    // until the font helpers are installed.
    void setFontLanguage(uint32_t languageIndex) const;
    void setFontButtonVariables(uint32_t player) const;
    // 0.0 until the players' sheets are installed.
    float characterInitialMaxLife(uint32_t character) const;
    // The zero vector, and 0, for an empty entry or a player of 2 or more.
    QorVec3& playerPosition(QorVec3& out, uint32_t player) const;
    QorVec3& playerCenter(QorVec3& out, uint32_t player) const;
    uint32_t playerDirection(uint32_t player) const;
    // 0.0 until the players install it.
    float temrickBurningPower(const cWork& playerWork) const;
    // False without a stage event manager.
    bool isRegisteredEventRunning() const;
    // False, and nothing, without a stage event manager.
    bool isDoorEventRunning() const;
    void markLastAttackEvents() const;
    // Null until the shells install their factory.
    cEshWork* createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                             uint32_t directionFlags) const;
    // No players (count 0) until the players install it.
    void sortPlayersByLostLife(cPlayerOrder& out) const;
    // Null until the items install their factory.
    QorWorkBase* createItem(const QorVec3& position, uint32_t kind) const;
    // False until the gimmicks install it.
    bool isFreezableCellNear(const QorVec3& position) const;
    // False until the gimmicks install it: no square, so stairs are caught everywhere.
    bool isInOnewayStairsRect(const QorVec3& position) const;

    // Null without a stage event manager or an event under the key.
    cBossEventLink* bossEvent(uint32_t bossId) const;
    uint32_t* playFlags() const;
    // Null for an index outside the catalogue, an entry without a factory, or before the
    // enemies install their factory.
    cEmWork* createEnemyByIndex(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                uint32_t groupLabel) const;
    // 0 until the enemies install it.
    uint32_t enemyCatalogueSize() const;
    // No players (count 0) until the players install it.
    void sortPlayersByLife(cPlayerOrder& out) const;
    // The player is absent or not alive.
    bool isPlayerNotAlive(uint32_t player) const;
    // A weak reference to each registered body (player 1, then player 2) that skip, when given,
    // does not refuse.
    void collectPlayerBodies(std::vector<QorTWeakPointer<cHitWork>>& out, bool (*skip)(uint32_t player)) const;
    cPshWork* createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                                int32_t word0, int32_t word1, int32_t flag) const;
    cSyncTimerLink* syncTimer() const;
    // Nothing until the font helpers are installed.
    void setupFontEngine(uint32_t languageIndex) const;
    // False until the players install them.
    bool canSecondPlayerJoin() const;
    bool canPlayerBeRescued(uint32_t player) const;
    // Null while no stage event manager has run, and until the events install it.
    cStageEventLink* stageEvents() const;
    cStageEventLink* createStageEvents() const;
    // Null until the players install their factory.
    cPlWork* createPlayerBody(uint32_t player) const;
    // False (a body nobody installed never dies) until the players install it.
    bool isPlayerBodyOut(cPlWork& body) const;
    void startPlayerBody(cPlWork& body, const QorVec3& position, uint32_t direction, bool present) const;
    // Nothing for a player of 2 or more, or not a positive number of frames.
    void setPlayerInvincibleTime(uint32_t player, float frames) const;
    void addPlayerOsbNames(std::vector<QorKEMString>& names) const;
    // Null, or nothing, until their owners install them.
    QorTask* createSubMainGame() const;
    void showMainHud(QorTask* subScreen) const;
    void fadeOutMainHud(QorTask* subScreen) const;
    void initMainBossGauge(QorTask* subScreen) const;
    cHudWork* mainHudOf(QorTask* subScreen) const;
    QorTask* createStairsController(uint32_t typeWord) const;
    QorTask* createBackdrop(uint32_t typeWord) const;
    QorTask* createShootingScene(uint32_t slot) const;

    // Nothing without a stage event manager.
    void setStageHudVisible(uint32_t reason, bool visible) const;

    // Null, nothing or false until their owners install them.
    cTextScrollPart* createTextScroll() const;
    QorTask* createParamsFade(QorObjParams& target) const;
    void startParamsFade(QorTask* fade, bool fadeIn, bool instant) const;
    bool isParamsFadeBusy(QorTask* fade) const;
    cEpilogueEventLink* createEpilogueEvent(uint32_t kind) const;

    static cWorkLinks& instance();
};
