#include "game/app/GameBootstrap.h"

#include "engine/app/QorAppServices.h"
#include "engine/app/QorSAchievement.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/cConfig.h"
#include "game/app/AppCloseConfirm.h"
#include "game/app/Achievements.h"
#include "game/app/GameDataLinks.h"
#include "game/app/GameRegistrations.h"
#include "game/app/InputManager.h"
#include "game/app/SystemData.h"
#include "game/app/cTaskBackup.h"
#include "game/app/sApplication.h"
#include "game/app/sGameManager.h"

#include <memory>

namespace GameBootstrap {

namespace {

// The current slot answers the framework's links from the first frame to the teardown.
std::unique_ptr<GameData::cCurrentSlotLinks>& currentSlotLinks() {
    static std::unique_ptr<GameData::cCurrentSlotLinks> links;
    return links;
}

} // namespace

void createGameSingletons() {
    // The system data is the run's one settings record, there before anything pushes into it.
    SystemData::cSystemData::create();
    if (!currentSlotLinks()) currentSlotLinks() = std::make_unique<GameData::cCurrentSlotLinks>();
    if (QorSAchievement::instance() == nullptr) new QorSAchievement();
    if (Input::cManager::instance() == nullptr) {
        Input::cManager* input = new Input::cManager();
        input->config = QorAppServices::programConfig();
    }
    if (sApplication::instance() == nullptr) {
        sApplication* application = new sApplication();
        application->startResidentLoads();
        // The set-up starts the application, which resets the saved settings: that pushes the
        // assignment into the input manager and the language into the application and fonts.
        application->setupApplication();
    }
    createGameManager();
    GameRegistrations::registerParamSheets();
}

void deleteGameSingletons() {
    // Saves still queued are written before the scene managers and the data they save go: a
    // request made in the program's last frames is never lost.
    if (QorSApplication* frame = QorSApplication::instance()) cTaskBackup::runAllToEnd(frame->rootTask.get());
    delete sApplication::instance();
    delete sGameManager::instance();
    delete Input::cManager::instance();
    delete QorSAchievement::instance();
    SystemData::cSystemData::destroy();
    currentSlotLinks().reset();
}

void updateGameInput() {
    if (Input::cManager* input = Input::cManager::instance()) input->update();
}

void updateGameMusic() {
    if (sApplication* application = sApplication::instance()) application->updateGameMusic();
}

void install() {
    QorAppServices::GameServices& services = QorAppServices::gameServices();
    services.createGameSingletons = &createGameSingletons;
    services.updateGameInput = &updateGameInput;
    services.updateGameMusic = &updateGameMusic;
    services.deleteGameSingletons = &deleteGameSingletons;
    services.checkCompletionAchievement = &checkCompletionAchievement;
    // The question opens in a frame of its own; the window stays until "Yes".
    services.openCloseQuestion = [] {
        createCloseConfirm();
        return true;
    };
    services.isCloseQuestionOpen = &isCloseConfirmOpen;
}

} // namespace GameBootstrap
