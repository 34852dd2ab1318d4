#pragma once
// The scene's camera and the picture's scale in plain fields, answering the framework's links
// while it lives.
#include <cstdint>
#include <vector>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cSceneLinks.h"
#include "game/framework/cWorkLinks.h"

class cFakeSceneLinks : public cSceneLinks {
public:
    // No scene from the start. The camera's parameters carry the inverse of its position (see
    // setCamera).
    bool hasScene = false;
    QorVec3 camera;
    QorObjParams cameraParameters;
    // What screen-fixed works hang from: the screen itself, which the camera does not move.
    QorObjParams screenParameters;
    float scale = 1.0f;
    // Every switch of a camera follow entry, in order (made only while hasScene).
    struct CameraFollow {
        uint32_t id = 0;
        bool enabled = false;
    };
    std::vector<CameraFollow> cameraFollows;

    // Moves the camera: its parameters translate by -position.
    void setCamera(const QorVec3& position) {
        camera = position;
        cameraParameters.localMatrix.setTranslation({-position.x, -position.y, -position.z});
    }

    bool cameraPosition(QorVec3& out) const override {
        out = hasScene ? camera : QorVec3();
        return hasScene;
    }
    QorObjParams* cameraParams() override { return hasScene ? &cameraParameters : nullptr; }
    QorObjParams* screenParams() override { return hasScene ? &screenParameters : nullptr; }
    void setCameraFollow(uint32_t id, bool enabled) override {
        if (hasScene) cameraFollows.push_back(CameraFollow{id, enabled});
    }
    float pictureScale() const override { return scale; }

private:
    cLinkInstall<cSceneLinks> install_{*this};
};
