#pragma once
// The picture's scale as a test sets it, answering the framework's links while it lives; the
// camera stays that of whatever was installed before it.
#include <cstdint>

#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePictureScaleLinks : public cSceneLinks {
public:
    explicit cFakePictureScaleLinks(float pictureScale) : scale(pictureScale) {}

    float scale;

    bool cameraPosition(QorVec3& out) const override { return below_.cameraPosition(out); }
    QorObjParams* cameraParams() override { return below_.cameraParams(); }
    void setCameraFollow(uint32_t id, bool enabled) override { below_.setCameraFollow(id, enabled); }
    float pictureScale() const override { return scale; }

private:
    cSceneLinks& below_ = cWorkLinks::scene();
    cLinkInstall<cSceneLinks> install_{*this};
};
