#pragma once
// The base of every game object ("work"): a script task with object parameters, so that it has a
// place, colours, visibility and a time scale in the transform tree. It joins a layer of the
// current scene context or hangs below another work, and offers the common timed wait.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"

#include <cstdint>
#include <list>

class QorWorkBase : public QorResTaskScript::QorTaskScript, public QorObjParams {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
public:
    using SPtr = QorTSharedPointer<QorWorkBase>;

    // An object that lives as long as the work and hears of its detach and of its release by a
    // set layer.
    class QorHandler : public QorTSharedInstance<QorHandler> {
    public:
        using SPtr = QorTSharedPointer<QorHandler>;
        virtual ~QorHandler() = default;
        virtual void onReleasedBySetLayer(QorWorkBase& work) { (void)work; }
        virtual void onWorkDetached(QorWorkBase& work) { (void)work; }
    };

    class QorCoArgswaitProc : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgswaitProc(float waitDuration) : duration(waitDuration) {}
        float duration;
    };

    QorWorkBase();
    QorWorkBase(int32_t word0, int32_t word1, int32_t word2, int32_t word3);
    ~QorWorkBase() override;

    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    // Asked by a set layer before it releases the work; true lets the release go ahead.
    virtual bool isWorkActive(float a, float b, float c);
    // Receives the placement record from the set layer before the spawn callback.
    virtual void workHook(void* placement);
    void onDetach() override;

    // Records the layer index; with a current scene context, adds work as the last child of that
    // layer's root. The parameters' parent becomes block, or without one the layer root's
    // parameters (null without a current context).
    static void addToSceneLayer(QorWorkBase* work, int32_t index, QorObjParams* block);
    // Hangs child below this work with this work's tag word and layer; its parameters' parent is
    // block, or this work's own parameters.
    void addChildWork(QorWorkBase* child, QorObjParams* block);

    // This frame's time step in frame units: the world time scale times the application's
    // frame-step scale.
    float getDeltaTime();
    // The kind flags of the first solid-adjust box of another work that covers position, in the
    // ring of the current scene context's stage; 0 when none does or no context is current.
    uint32_t getAdjustFlagsAt(const QorVec3& position) const;

    // Suspends while duration exceeds the elapsed time, adding the time step on each run.
    QorCo waitProc(QorCoArgswaitProc& args);

    // The application's frame-step scale, installed by the application (1.0 while none is).
    static const float* frameStepScale;

    int32_t createWord0 = 0;
    int32_t createWord1 = 0;
    int32_t createWord2 = 0;
    int32_t createWord3 = 0;
    uint32_t workFlags = 0;
    int32_t layerIndex = 0;
    std::list<QorHandler::SPtr> handlers;
};
