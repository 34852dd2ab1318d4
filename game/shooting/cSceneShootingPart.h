#pragma once
// The shooting stage's outer scene: it loads the mode's resident files once, then pushes a fresh
// playing scene for the first attempt and for every retry, and hands the play state back to the
// main game when it ends.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/app/cScene.h"

// What the outer scene loads and keeps for the whole visit.
class cShootingResidentList : public QorTSharedInstance<cShootingResidentList> {
public:
    using SPtr = QorTSharedPointer<cShootingResidentList>;
    std::vector<QorKEMString> soundGroups;
    std::vector<QorKEMString> sequences;
    std::vector<QorKEMString> textTables;
};

// Fills the lists in the order the mode loads them.
void collectShootingResidentResources(cShootingResidentList& list);

class cSceneShootingPart : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneShootingPart>;
    static constexpr uint32_t kFlagResidentLoaded = 1u << 0;
    static constexpr uint32_t kFlagMainRunning = 1u << 2;

    cSceneShootingPart();
    ~cSceneShootingPart() override;

    static cSceneShootingPart* create();

    const char* getSceneName() const override { return "cSceneShootingPart"; }
    void onStart() override;

    uint32_t flags() const { return *flags_; }

    QorCo co_main(QorTask::QorCoArgs& args);
    QorCo co_loadResidentResource(QorTask::QorCoArgs& args);

private:
    std::unique_ptr<uint32_t> flags_;
};
