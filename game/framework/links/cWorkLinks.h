#pragma once
// The framework's one way up to the subsystems built on it. Each owner above the framework
// answers through a small interface of its own and installs its implementation while it lives
// (cLinkInstall); until it does, and once it has gone, the interface's null implementation gives
// what a play with nothing there gives. Callers take the interface from here and never ask
// whether anything is installed.
template <class Links>
class cLinkInstall;

class cEnemyLinks;
class cEpilogueLinks;
class cEventLinks;
class cFontLinks;
class cGameDataLinks;
class cGameManagerLinks;
class cGimmickLinks;
class cHudWidgetLinks;
class cInputLinks;
class cListenerLinks;
class cMainHudLinks;
class cParamsFadeLinks;
class cPlayerBodyLinks;
class cPlayerGuardLinks;
class cPlayerLinks;
class cPlayerSheetLinks;
class cPlayerWorkLinks;
class cSceneLinks;
class cShellLinks;
class cShootingLinks;
class cSoundLinks;
class cStageTitleLinks;
class cSubScreenLinks;
class cSyncTimerLinks;
class cSystemDataLinks;
class cTalkLinks;
class cTextLinks;
class cVibrationLinks;

class cWorkLinks {
public:
    // The save data, the system data and the game manager's play (game/app).
    static cGameDataLinks& gameData();
    static cSystemDataLinks& systemData();
    static cGameManagerLinks& gameManager();
    // The current scene's camera, its audio listener and sync timers, and the input manager's
    // records (game/app).
    static cSceneLinks& scene();
    static cListenerLinks& listener();
    static cSyncTimerLinks& syncTimers();
    static cInputLinks& input();
    // Pad vibrations and an observer of the sounds started, which no owner installs yet.
    static cVibrationLinks& vibrations();
    static cSoundLinks& sound();
    // Text sprites, font variables, parameter fades and full-screen widgets (game/hud).
    static cTextLinks& text();
    static cFontLinks& fonts();
    static cParamsFadeLinks& paramsFades();
    static cHudWidgetLinks& hudWidgets();
    // The main game's HUD sub-screen and the other sub-screens (game/menu).
    static cMainHudLinks& mainHud();
    static cSubScreenLinks& subScreens();
    // The stage-start title card and the main game's player bodies (the program).
    static cStageTitleLinks& stageTitle();
    static cPlayerBodyLinks& playerBodies();
    // The registered players, their sheets, items and weapon shells (game/player), and the
    // guard's burning power, which no sheet gives yet.
    static cPlayerLinks& players();
    static cPlayerSheetLinks& playerSheets();
    static cPlayerWorkLinks& playerWorks();
    static cPlayerGuardLinks& playerGuard();
    // The enemy catalogue and the standard enemy shell (game/enemy, game/shell).
    static cEnemyLinks& enemies();
    static cShellLinks& shells();
    // The stage gimmicks (game/gimmick).
    static cGimmickLinks& gimmicks();
    // The stage event manager, the talk window and the epilogue events (game/event).
    static cEventLinks& events();
    static cTalkLinks& talk();
    static cEpilogueLinks& epilogue();
    // The shooting mode (game/shooting).
    static cShootingLinks& shooting();

    // The newest install of an interface, else its null implementation. The interfaces of the
    // folders above the framework (a boss's own links) are held the same way.
    template <class Links, class Null>
    static Links& current();

private:
    template <class Links>
    friend class cLinkInstall;

    // The newest install of each interface; each install keeps the one below it.
    template <class Links>
    static cLinkInstall<Links>*& top() {
        static cLinkInstall<Links>* newest = nullptr;
        return newest;
    }
};

// Installs one implementation of a links interface for the installer's lifetime. The installs of
// one interface form a stack: the newest answers, and when it goes whatever was installed before
// it answers again, so that a test fake installed over a real owner (or over another fake) gives
// the owner back. An install may also end out of order; it then leaves the stack without
// disturbing the ones above it.
template <class Links>
class cLinkInstall {
public:
    explicit cLinkInstall(Links& links) : links_(links), below_(cWorkLinks::top<Links>()) {
        cWorkLinks::top<Links>() = this;
    }
    ~cLinkInstall() {
        cLinkInstall** at = &cWorkLinks::top<Links>();
        while (*at != nullptr && *at != this) at = &(*at)->below_;
        if (*at == this) *at = below_;
    }
    cLinkInstall(const cLinkInstall&) = delete;
    cLinkInstall& operator=(const cLinkInstall&) = delete;

    Links& links() const { return links_; }

private:
    Links& links_;
    cLinkInstall* below_;
};

template <class Links, class Null>
Links& cWorkLinks::current() {
    // The null implementations hold nothing and their destructors are trivial, so they still
    // answer while the program's other statics are destroyed.
    static Null none;
    cLinkInstall<Links>* newest = top<Links>();
    return newest != nullptr ? newest->links() : none;
}
