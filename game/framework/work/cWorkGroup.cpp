#include "game/framework/work/cWorkGroup.h"

#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/work/cWork.h"

namespace Work {

void cWorkGroup::add(cWork* work) {
    if (work != nullptr) members_.emplace_back(work);
}

void cWorkGroup::forEach(const Callback& callback, void* argument) {
    bool calling = true;
    for (auto it = members_.begin(); it != members_.end();) {
        cWork* work = it->get();
        if (work == nullptr) {
            it = members_.erase(it);
            continue;
        }
        if (calling) {
            // The callback may end the work; the reference keeps it whole until the call returns.
            QorTSharedPointer<cWork> hold(work);
            calling = callback(*work, argument);
        }
        ++it;
    }
}

cWorkGroup* getWorkGroup(uint32_t index) {
    static cWorkGroup groups[cWorkGroup::kGroupCount];
    return index < cWorkGroup::kGroupCount ? &groups[index] : nullptr;
}

}  // namespace Work

void endWorksOnScreen() {
    // Enemies of the camera's area go (all of them without a scroll engine); members that are not
    // enemies stay.
    const bool noScroll = QorSScrollEng::instance() == nullptr;
    const auto enemyRule = [noScroll](cWork& work, void*) {
        auto* enemy = dynamic_cast<cEmWork*>(&work);
        if (enemy != nullptr && (noScroll || enemy->isHomeInCameraRoom())) enemy->requestEnd();
        return true;
    };
    Work::getWorkGroup(Work::cWorkGroup::kEnemies)->forEach(enemyRule, nullptr);
    const auto screenRule = [](cWork& work, void*) {
        if (isInScreenRange(work.getPosition())) work.requestEnd();
        return true;
    };
    Work::getWorkGroup(Work::cWorkGroup::kEnemyShells)->forEach(screenRule, nullptr);
    Work::getWorkGroup(Work::cWorkGroup::kScreenSweep)->forEach(screenRule, nullptr);
}
