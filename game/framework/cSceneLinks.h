#pragma once
// The current scene as the works see it: its camera and the picture's scale. The application
// installs itself while it lives; without a scene there is no camera.
#include <cstdint>

#include "engine/core/QorVec3.h"

class QorObjParams;

class cSceneLinks {
public:
    // The camera's position: false, and the zero vector, without a camera.
    virtual bool cameraPosition(QorVec3& out) const = 0;
    // The camera's parameters carry the inverse of its position, so that what hangs below them
    // is seen from the camera; null without a camera.
    virtual QorObjParams* cameraParams() = 0;
    // The transform that screen-fixed works hang from (the camera's parent's, without the
    // camera's movement); the camera's parameters where the scene keeps none.
    virtual QorObjParams* screenParams() { return cameraParams(); }
    // Switches the current camera's follow entry of the id on or off; nothing without a camera.
    virtual void setCameraFollow(uint32_t id, bool enabled) = 0;
    // How many target pixels a picture pixel covers (the picture is scaled to the window); 1
    // without an application.
    virtual float pictureScale() const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cSceneLinks() = default;
};

class cNullSceneLinks : public cSceneLinks {
public:
    bool cameraPosition(QorVec3& out) const override {
        out = QorVec3();
        return false;
    }
    QorObjParams* cameraParams() override { return nullptr; }
    void setCameraFollow(uint32_t, bool) override {}
    float pictureScale() const override { return 1.0f; }
};
