#pragma once
// The scene's camera: once a frame it decides which point of the world the scene looks at and
// moves the whole scene by it, since the scene's task roots hang below the camera's parameters.
// It holds a fixed focus point, follows the average of registered works (the players in play)
// or follows one object's parameters; it catches up smoothly, stops at the scroll map's area
// borders and at the limit rectangles stage events register, and shakes on request.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>

class cWork;

class cTaskCamera : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cTaskCamera>;

    enum FocusMode : int32_t { kFocusFixed = 0, kFocusFollow = 1, kFocusParams = 2 };
    // The area number that always stops the camera at the cell next to it.
    static constexpr uint32_t kBlockingArea = 15;

    // A rectangle the visible area does not slide into from the side the camera is on. Held by
    // the stage events and gimmicks that own it; the camera only lists it.
    class cLimit : public QorTSharedInstance<cLimit> {
    public:
        using SPtr = QorTSharedPointer<cLimit>;
        static constexpr uint32_t kActive = 1u << 0;
        static constexpr uint32_t kRemoved = 1u << 1;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        uint32_t flags = 0;
    };

    // The scroll map as the camera sees it: the size of one area cell, the area number at a
    // point and the map's own size in pixels (from the origin). A cell of no width or height
    // means there is no map; a map of no size does not hold the view in.
    struct MapCells {
        float width = 0.0f;
        float height = 0.0f;
        float mapWidth = 0.0f;
        float mapHeight = 0.0f;
        std::function<uint32_t(const QorVec3&)> areaAt;
    };

    struct ShakeRequest {
        QorVec3 amplitude;
        float remaining = 0.0f;
        bool phase = false;
    };
    struct FollowEntry {
        QorTWeakPointer<cWork> target;
        QorVec3 offset;
        bool enabled = false;
    };

    class LocalParams {
    public:
        virtual ~LocalParams();
        std::list<ShakeRequest> shakes;
        std::map<uint32_t, FollowEntry> follows;
        int32_t focusMode = kFocusFixed;
        uint32_t currentArea = 0;
        QorVec3 focusPoint;
        QorVec3 position;
        QorVec3 previousPosition;
        bool catchingUp[2] = {false, false};
        float cellRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom
        std::list<QorTWeakPointer<cLimit>> limits;
        QorObjParams* followedParams = nullptr;
        bool limitsEnabled = false;
    };

    cTaskCamera();
    ~cTaskCamera() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTask::getKEMTypeInfo(); }
    bool main(QorContext& context, Stack& entry) override;

    void setFollowTarget(uint32_t id, cWork* target, const QorVec3& offset);
    void setFollowEnabled(uint32_t id, bool enabled);
    // Holds still where the camera is: fixed focus at the present position, limits off.
    void clearFixedPoint();
    // Lists the limit unless a live one with the same rectangle is listed already.
    void addLimit(const cLimit::SPtr& limit);
    void queueShake(float frames, const QorVec3& amplitude);
    // Jumps to the target at once, without the gradual catching up of a following camera,
    // crossing area borders other than the blocking area, without shake.
    void snapToTarget();
    // One frame of the camera.
    void update();

    // Fixed focus on the point (mode 0).
    void setFocus(const QorVec3& point);
    const QorVec3& getFocus() const { return params_->focusPoint; }
    const QorVec3& getPosition() const { return params_->position; }

    // The transform that screen-fixed works (the in-play HUD) hang from: the camera's own
    // parent's, without the camera's movement; null until the scene has given it a parent.
    QorObjParams* getScreenFixedParams() { return screenFixed_.parent != nullptr ? &screenFixed_ : nullptr; }
    void setScreenParent(QorObjParams* parent) { screenFixed_.parent = parent; }

    LocalParams& params() { return *params_; }
    const LocalParams& params() const { return *params_; }

    // Where the map comes from; the current scroll map unless a test installs its own.
    std::function<MapCells()> mapSource;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    // The point to look at; `smoothed` lets a following camera catch up gradually.
    QorVec3 computeTarget(bool areasFree, bool smoothed);
    // Where a followed node stands in the stage, the place the camera looks at to have it in the
    // centre of the picture.
    QorVec3 stagePositionOf(QorObjParams& node);
    QorVec3 computeShake();
    // The frame's line of the "camera" trace.
    void traceFrame() const;
    void applyTranslation(const QorVec3& shake);

    std::unique_ptr<LocalParams> params_;
    QorObjParams screenFixed_;
};

// Shakes the current scene's camera by the amplitude on every axis; nothing without a scene.
void shakeCamera(float amplitude, float frames);
