#pragma once
// Passes authored by task scripts: a script fills a pass generator through its methods and takes
// the result as a generated pass record, whose form is a render target's name followed by the pass
// record that rendering-pass resources store. Nothing here draws; a resource made of such records
// draws like one read from a file.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSceneGraph.h"

// The result: the render target's name (empty: the display) and the pass record.
struct QorSceneGraph::GeneratedPassInfo {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    QorKEMString name;
    PassSettings settings;
};

// The same layout, with the script methods that fill it.
class QorSceneGraph::QorPassGenerator : public QorSceneGraph::GeneratedPassInfo {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    // Each method writes its part of the record and sets the flag that makes it count.
    void setRenderTarget(const char* targetName);
    void clearColor(float r, float g, float b, float a);
    void clearDepth(float depth);
    // The low 8 bits are the stencil value.
    void clearStencil(int32_t stencil);
    void setScissorRect(float x, float y, float w, float h);
    void setForceColorBlendMode(const char* blendMode);
    void setForceAlphaBlendMode(const char* blendMode);
    // The pass's target is shown in the enclosing graph by a sprite of this blend mode.
    void createSprite(const char* blendMode);
    void setSpriteScale(float sx, float sy, float sz);
    void setSpriteRotate(float rx, float ry, float rz);
    void setSpriteTranslate(float tx, float ty, float tz);
    GeneratedPassInfo getPassInfo() const { return *this; }
};
