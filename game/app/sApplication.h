#pragma once
// The game's application object: lives from the first frame to the teardown and keeps what the
// whole game shares, among it the language of the texts.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"
#include "engine/storage/QorSSoundEng.h"
#include "game/app/MusicTable.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>

class QorResUpdater;
class QorWndView;
class cConfig;
class cScene;
class cSceneManager;
class cTaskBGM;
namespace audio {
class AudioSink;
}

class sApplication : public QorTSingleton<sApplication>, public cApplicationLinks {
    // Installed first, so that the scenes reach the application for as long as instance() does.
    cLinkInstall<cApplicationLinks> install_{*this};

public:
    class cLocalParam {
    public:
        // The language index of the game's texts (0 Japanese, 1 English ... 11 Korean).
        int32_t languageKind = 0;
        // The language a text falls back to when the current one lacks it; -1 for none until a
        // language is applied, which makes it 0.
        int32_t fallbackLanguage = -1;
        // One scene manager per view; the first is the primary one the scene functions use.
        QorTWeakPointer<cSceneManager> sceneManagers[2];
        // The scene that ran last.
        QorTWeakPointer<cScene> currentScene;
        // One record per view: the root of its scene manager's object parameters.
        QorObjParams viewParams[2];
        // The scene managers draw their black overlay with opacity 1 - brightness.
        float brightness = 1.0f;
        // The music playing now, -1 for none; its tracks' players, track k in slot k.
        int32_t currentMusicId = -1;
        std::array<QorSSoundEng::PlayerPtr, kMusicTracks> musicPlayers;
        // The primary scene manager's music task, which the free music requests go to; set by
        // that manager when it makes the task.
        QorTWeakPointer<cTaskBGM> primaryMusicTask;
        // The resources that stay loaded for the whole run; the boot waits for them.
        QorTSharedPointer<QorResUpdater> commonSoundGroup;
        std::list<QorTSharedPointer<QorResUpdater>> residentFonts;
        std::list<QorTSharedPointer<QorResUpdater>> residentSequences;
        std::list<QorTSharedPointer<QorResUpdater>> residentTextTables;
        // The view the game draws into, and the factor by which the 426 by 240 picture is
        // enlarged to fill it. There is no second view.
        QorWndView* mainView = nullptr;
        float pictureScale = 1.0f;
    };

    // The language starts as the platform's: Japanese there, English for any other.
    sApplication();
    // Writes the window mode that is current now, then all three sections of the settings.
    ~sApplication() override;

    // The local time, seconds since 1970, that seeds the game's random generator; a test puts
    // its own clock here.
    static uint32_t (*localTime)();
    // The sound output; null, or a hook that gives none: the sound card. A test that moves the
    // mix on with its own frames puts a sink here that renders only when pumped.
    static std::unique_ptr<audio::AudioSink> (*soundSink)();

    // Starts the sound output and the loads of the resources that stay for the whole run: the
    // shaders, the common sound group, the fade, black and load-indicator sequences, both
    // bitmap fonts and the common texts, in that order.
    void startResidentLoads();
    // True once every resident font, sequence and text table is ready (failed ones too).
    bool isResidentLoaded() const override;
    // The main view, the set engine's type table, the start, the settings file, the display
    // requests and the random seed.
    void setupApplication();
    // Fresh saved data, new scene managers and the boot scene on the stack "main".
    void startApplication();
    // Asks the frame window for the settings' display: in a window, the client size of the
    // resolution; a mode switch when the window's mode differs. Carried out at its next update.
    void requestDisplayChange();
    // Recomputes the picture scale from the main view's size; a view of no size (a minimised
    // window) keeps the scale it had.
    void fitToMainView();
    // A uniform float from min to max of the game's generator; max, with the generator
    // untouched, when the span is not positive.
    float randomRange(float min, float max);

    // Sets the language kind; the fallback becomes 0.
    void applyLanguage(int32_t languageIndex) override;
    int32_t getLanguageKind() const override { return localParams->languageKind; }
    cConfig* getConfig() const override { return config.get(); }
    float getBrightness() const override { return localParams->brightness; }
    cTaskBGM* getPrimaryMusicTask() const override;
    void setPrimaryMusicTask(cTaskBGM* task) override;

    // The scene that ran last, or null.
    cScene* getCurrentScene() const override;
    // Null clears it.
    void setCurrentScene(cScene* scene) override;
    // The manager of a view (0 the primary), or null.
    cSceneManager* getSceneManager(int32_t viewIndex) const override;
    // Starts the eight tracks of the entry as the music bgmId, each replacing the player of its
    // slot. Nothing for an id outside 0 to 37, for no entry, or, without restart, for the music
    // that is already current.
    void playBGM(int32_t bgmId, const cMusicEntry* entry, bool restart) override;
    // Fades every track that is not stopping yet out over 2 frames, tracks 0, 5, 6 and 7 at once
    // and 1, 4, 3, 2 one after the other, an eighth of the stagger apart; no music is current
    // afterwards.
    void stopBGM(float stagger) override;
    // Whether a track of the music still plays.
    bool isBGMPlaying() const override;
    // The frame's music step: once no track plays, no music is current.
    void updateGameMusic();

    std::unique_ptr<cLocalParam> localParams;
    // The settings file beside the program; null in a run without one.
    QorTSharedPointer<cConfig> config;

private:
    // The framework's links to the current scene's camera, listener and timers.
    class cLinks;
    std::unique_ptr<cLinks> links_;
};
