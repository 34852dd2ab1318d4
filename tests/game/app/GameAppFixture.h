#pragma once
// The engine singletons that the input manager and the system data reach (the platform language,
// the keyboard engine, the font engine, the frame-step scale), the game's input manager and
// application object, and a pad calibration of the test's own. Keys are held by input code; pad
// 16 and pad 17 are records of the keyboard engine that the test writes.
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSPlatformUtility.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorHashName.h"
#include "engine/render/QorSFontEng.h"
#include "game/app/InputManager.h"
#include "game/app/sApplication.h"
#include "game/hud/FontHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

class GameAppFixture : public testing::Test {
protected:
    GameAppFixture() {
        utility_ = new QorSPlatformUtility();
        utility_->setLocaleSource([this] { return locale; });
        input_ = new QorSInputEng();
        input_->setKeyStateReader([this](uint32_t virtualKey) -> uint16_t {
            for (uint32_t code : keys) {
                if (QorSInputEng::virtualKeyOfCode(code) == virtualKey) return 0x8000;
            }
            return 0;
        });
        input_->addDevice(16, QorKEMString("Pad 1"));
        input_->addDevice(17, QorKEMString("Pad 2"));
        fonts_ = new QorSFontEng();
        frame_ = new QorSApplication();
        config = QorTSharedPointer<cConfig>(new cConfig("/nonexistent"));
        manager = new Input::cManager();
        manager->config = config;
        application = new sApplication();
    }
    ~GameAppFixture() override {
        delete application;
        delete manager;
        delete frame_;
        delete fonts_;
        delete input_;
        delete utility_;
    }

    QorSInputEng& input() { return *input_; }
    QorInputDevice& pad(uint32_t id) { return *input_->findDevice(id); }
    // One frame: the keyboard engine's poll with the held keys, then the manager's update.
    void frame() {
        input_->pollKeyboard();
        manager->update();
    }
    void setFrameStepScale(float scale) { frame_->frameStepScale = scale; }
    QorSFontEng& fonts() { return *fonts_; }
    std::string glyphAlias(const char* name) {
        auto found = fonts_->glyphAliases.find(hashName(name));
        return found == fonts_->glyphAliases.end() ? std::string("(none)") : std::string(found->second.getCStr());
    }

    std::string locale = "en_GB.UTF-8";
    std::set<uint32_t> keys;  // keyboard input codes held now
    QorTSharedPointer<cConfig> config;
    Input::cManager* manager = nullptr;
    sApplication* application = nullptr;

private:
    cFontHelperLinks fontLinks_;
    QorSPlatformUtility* utility_ = nullptr;
    QorSInputEng* input_ = nullptr;
    QorSFontEng* fonts_ = nullptr;
    QorSApplication* frame_ = nullptr;
};
