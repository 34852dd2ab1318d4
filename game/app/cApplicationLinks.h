#pragma once
// The application object as the scenes and the saved data see it: the language, the scene
// managers and the current scene, the music and the resident loads. The application installs
// itself while it lives; until then, and after it, the null answers hold (no manager, no scene,
// no music, the Japanese texts at full brightness), so that a scene needs no application to run.
// The application's own header (sApplication.h) stays with what makes and tears down the game.
#include <cstdint>

class cConfig;
struct cMusicEntry;
class cScene;
class cSceneManager;
class cTaskBGM;

class cApplicationLinks {
public:
    // Sets the language kind of the texts; the fallback becomes 0. Nothing without an application.
    virtual void applyLanguage(int32_t languageIndex) = 0;
    // The language index of the texts (0 Japanese, 1 English ...); 0 without an application.
    virtual int32_t getLanguageKind() const = 0;
    // The settings file beside the program; null without one or without an application.
    virtual cConfig* getConfig() const = 0;
    // True once every resident font, sequence and text table is ready; true without an
    // application, which has nothing to wait for.
    virtual bool isResidentLoaded() const = 0;

    // The manager of a view (0 the primary), or null.
    virtual cSceneManager* getSceneManager(int32_t viewIndex) const = 0;
    // The scene that ran last, or null; setting null clears it.
    virtual cScene* getCurrentScene() const = 0;
    virtual void setCurrentScene(cScene* scene) = 0;
    // The opacity that the scene managers' black overlay lets through: 1 without an application.
    virtual float getBrightness() const = 0;

    // The primary scene manager's music task, which the free music requests go to; null without
    // one. The primary manager sets it when it makes the task.
    virtual cTaskBGM* getPrimaryMusicTask() const = 0;
    virtual void setPrimaryMusicTask(cTaskBGM* task) = 0;
    // Starts, stops and asks after the music (sApplication::playBGM and stopBGM say how); no
    // music and nothing playing without an application.
    virtual void playBGM(int32_t bgmId, const cMusicEntry* entry, bool restart) = 0;
    virtual void stopBGM(float stagger) = 0;
    virtual bool isBGMPlaying() const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cApplicationLinks() = default;
};

class cNullApplicationLinks : public cApplicationLinks {
public:
    void applyLanguage(int32_t) override {}
    int32_t getLanguageKind() const override { return 0; }
    cConfig* getConfig() const override { return nullptr; }
    bool isResidentLoaded() const override { return true; }
    cSceneManager* getSceneManager(int32_t) const override { return nullptr; }
    cScene* getCurrentScene() const override { return nullptr; }
    void setCurrentScene(cScene*) override {}
    float getBrightness() const override { return 1.0f; }
    cTaskBGM* getPrimaryMusicTask() const override { return nullptr; }
    void setPrimaryMusicTask(cTaskBGM*) override {}
    void playBGM(int32_t, const cMusicEntry*, bool) override {}
    void stopBGM(float) override {}
    bool isBGMPlaying() const override { return false; }
};

// The installed application, or the null one.
cApplicationLinks& applicationLinks();
