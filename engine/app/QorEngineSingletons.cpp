/*
 * Creates the engine's services from one ordered table and deletes them through the singleton
 * registry. Each row pairs a test for the service's instance with a function that constructs it.
 * The application, the frame window and the file engine have creation functions of their own,
 * which connect them to other layers right after construction. The walk goes down the rows and
 * constructs what is still absent, while the teardown does not consult the table.
 */
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/app/QorEngineSingletons.h"

#include "engine/app/QorAppServices.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSClipboard.h"
#include "engine/app/QorSCursor.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSPlatformUtility.h"
#include "engine/app/QorSWndEng.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSingleton.h"
#include "engine/render/QorFileLoaderTable.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorSFileEng.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSStorageEng.h"

namespace {

template <class T>
bool exists() {
    return T::instance() != nullptr;
}

template <class T>
void create() {
    // The pointer is dropped on purpose: from here on the object is reached through T::instance().
    new T();
}

template <class T>
QorEngineSingletonEntry entry(const char* name) {
    return {name, &exists<T>, &create<T>};
}

// The frame and its window call the application services from their first use on.
void createApplication() { QorAppServices::installFrameSteps(*new QorSApplication()); }
void createFrameWindow() { QorAppServices::installCloseQuestion(*new QorSFrameWindow()); }
// The file engine's table holds the formats of every layer.
void createFileEngine() { fillFileLoaderTable(*new QorSFileEng()); }

} // namespace

const std::vector<QorEngineSingletonEntry>& engineSingletonTable() {
    // Built on the first call and shared afterwards. Moving a row changes the creation order and,
    // since the teardown runs newest first, the deletion order too.
    static const std::vector<QorEngineSingletonEntry> table = {
        {"QorSFrameWindow", &exists<QorSFrameWindow>, &createFrameWindow},
        entry<QorSGraEng>("QorSGraEng"),
        entry<QorSSceneGraphEng>("QorSSceneGraphEng"),
        entry<QorSResPool>("QorSResPool"),
        entry<QorSFontEng>("QorSFontEng"),
        entry<QorSSoundEng>("QorSSoundEng"),
        entry<QorSWndEng>("QorSWndEng"),
        entry<QorSInputEng>("QorSInputEng"),
        entry<QorSCursor>("QorSCursor"),
        entry<QorSClipboard>("QorSClipboard"),
        entry<QorSStorageEng>("QorSStorageEng"),
        entry<QorSPlatformUtility>("QorSPlatformUtility"),
        {"QorSApplication", &exists<QorSApplication>, &createApplication},
        entry<QorSHitEng>("QorSHitEng"),
        entry<QorSScrollEng>("QorSScrollEng"),
        entry<QorSSetEng>("QorSSetEng"),
        entry<QorSSceneContext>("QorSSceneContext"),
        {"QorSFileEng", &exists<QorSFileEng>, &createFileEngine},
    };
    return table;
}

std::size_t createEngineSingletons(const std::vector<QorEngineSingletonEntry>& table) {
    std::size_t created = 0;
    for (const QorEngineSingletonEntry& step : table) {
        // The null tests come first because exists is called in the same condition. Existence is
        // checked just before each step, not up front, so a service that an earlier constructor
        // brought up is neither created twice nor counted. With 2 of the 18 services present, the
        // walk returns 16.
        if (step.exists == nullptr || step.create == nullptr || step.exists()) continue;
        step.create();
        ++created;
    }
    return created;
}

std::size_t createEngineSingletons() { return createEngineSingletons(engineSingletonTable()); }

void destroyAllSingletons() { QorSingletonBase::destroyAll(); }
