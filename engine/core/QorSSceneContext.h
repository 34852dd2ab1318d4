#pragma once
// The scene-context singleton: which full-screen mode is current. Code that creates objects asks
// it for a layer; every operation does nothing, or answers null, while no context is current.
#include "engine/core/QorSingleton.h"

#include <cstdint>

class QorObjParams;
class QorSceneContext;
class QorSceneTaskRoot;
class QorTask;
class QorTaskNode;

class QorSSceneContext : public QorTSingleton<QorSSceneContext> {
public:
    // Hears of every task put into a layer root by addToLayer (and so of every work placed with
    // QorWorkBase::addToSceneLayer), as it is put there. A program that checks what it draws
    // installs one to tell where a misplaced object came from; the game installs none.
    class QorPlacementWatch {
    public:
        virtual void onPlaced(QorTaskNode& task, int32_t index) = 0;

    protected:
        // The singleton only borrows a watch: nothing is deleted through the interface.
        ~QorPlacementWatch() = default;
    };

    QorSSceneContext();
    ~QorSSceneContext() override;

    // The parameters of the current context's layer root at index, or null.
    QorObjParams* getLayerParams(int32_t index) const;
    QorSceneTaskRoot* getLayerRoot(int32_t index) const;
    // Adds task as the last child of that layer root; false when there is none.
    bool addToLayer(QorTaskNode* task, int32_t index);
    // The set layer of the set called name, made from the current context's set data and kept
    // under the name's hash (replacing an older one) below layer root 31; null when there is no
    // set data or no such set.
    QorTask* createSetLayer(float x, float y, const char* name);

    // The owning scene writes it every frame; a context leaving this pointer when it dies.
    QorSceneContext* current = nullptr;
    // Not owned; null but in checking programs.
    QorPlacementWatch* placementWatch = nullptr;
};
