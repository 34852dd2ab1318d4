#pragma once
// Rendering passes: a resource lists the passes of one scene (target, clears, scissor, forced
// blend modes, composition sprite), the shaders it brings and named shader sets that pick the
// shaders of an object per pass. Instantiating it for a scene graph gives a pass list, a scene
// object whose renderer runs every pass over the graph.
#include "engine/core/QorMatrix.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

// One stored pass record (100 bytes as stored; read field by field).
struct QorSceneGraph::PassSettings {
    static constexpr uint32_t kStoredSize = 100;

    enum Flags : uint32_t {
        kClearColor = 0x1,
        kClearDepth = 0x2,
        kClearStencil = 0x4,
        kInheritScissor = 0x8,
        kCompositionSprite = 0x10,
        kForceColorBlend = 0x20,
        kForceAlphaBlend = 0x40,
        kScissorGiven = 0x80,
        kViewTimesProjection = 0x100,
        kClearMask = kClearColor | kClearDepth | kClearStencil,
    };

    uint32_t passName = 0;
    uint32_t targetName = 0;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float clearDepth = 1.0f;
    uint8_t clearStencil = 0;
    float scissorRect[4] = {0.0f, 0.0f, 256.0f, 256.0f};
    uint32_t flags = 0;
    uint32_t forceColorBlendMode = 0;
    uint32_t forceAlphaBlendMode = 0;
    uint32_t spriteBlendMode = 0;
    float spriteScale[3] = {1.0f, 1.0f, 1.0f};
    float spriteRotate[3] = {0.0f, 0.0f, 0.0f};
    float spriteTranslate[3] = {0.0f, 0.0f, 0.0f};

    // Reads the first `length` bytes (at most 100) of a stored record over the defaults; a field
    // cut by the length keeps its default.
    static PassSettings read(const uint8_t* bytes, uint32_t length);
    // The stored form, for writers and tests.
    void write(uint8_t (&out)[kStoredSize]) const;
};

// The blend-mode number of a name ("Normal" 0 to "Keep" 10); any other name, or null, gives 0.
uint32_t parseBlendMode(const char* name);

class QorSceneGraph::QorShaderSet : public QorTSharedInstance<QorSceneGraph::QorShaderSet> {
public:
    using SPtr = QorTSharedPointer<QorShaderSet>;
    struct Entry {
        QorSGraEng::QorResSeparateShader::SPtr vertexShader;
        QorSGraEng::QorResSeparateShader::SPtr pixelShader;
        uint32_t shaderFlags = 0;
    };
    // Bit 0 of shaderFlags: the object is one quad over the scissor rectangle, drawn with the
    // identity view-projection.
    static constexpr uint32_t kFullScreen = 0x1;

    virtual ~QorShaderSet() = default;
    std::map<uint32_t, Entry> entries;
};

class QorSceneGraph::QorPassContext : public QorTSharedInstance<QorSceneGraph::QorPassContext> {
public:
    using SPtr = QorTSharedPointer<QorPassContext>;
    virtual ~QorPassContext();

    // view x projection with flag 0x100, else projection; recomputed while projectionDirty.
    const QorMatrix& getViewProj();
    // Records the display, target, scissor rectangle and depth test of the pass.
    void begin() const;
    // Records one clear with the pass's clear bits, when it has any.
    void clear() const;

    // The perspective of a w x h view seen from distance 700: vertical field 2 atan((h/2)/700),
    // near 100, far 1900, moved 700 away and shifted half a pixel to the pixel centres.
    static QorMatrix perspectiveAt700(float width, float height);

    uint32_t passName = 0;
    QorMatrix projection;
    QorMatrix view;
    QorMatrix viewProj;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float clearDepth = 1.0f;
    uint8_t clearStencil = 0;
    float scissorRect[4] = {0.0f, 0.0f, 256.0f, 256.0f};
    uint32_t display = 0;
    uint32_t flags = 3;
    QorSGraEng::QorResRTarget::SPtr renderTarget;
    // The composition sprite that shows this pass's target in the enclosing graph.
    QorSO::SPtr passSprite;
    QorSGraEng::QorResSeparateShader::SPtr vertexShader;
    QorSGraEng::QorResSeparateShader::SPtr pixelShader;
    uint32_t shaderFlags = 0;
    uint32_t forceColorBlendMode = 0;
    uint32_t forceAlphaBlendMode = 0;
    uint8_t projectionDirty = 0;
    uint8_t depthTest = 0;
};

class QorSceneGraph::QorSOPassList : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOPassList>;
    QorSOPassList();
    ~QorSOPassList() override;

    void setRenderingPass(QorResRenderingPass* resource);
    // Appends to the list; the map names the latest pass of each name.
    void addPass(const QorPassContext::SPtr& pass);
    // The latest pass of that name, or null.
    QorPassContext* findPass(uint32_t passName) const;

    QorSceneGraph::SPtr graph;
    std::list<QorPassContext::SPtr> passList;
    std::map<uint32_t, QorPassContext::SPtr> passMap;
    QorTSharedPointer<QorResRenderingPass> renderingPass;
};

class QorSceneGraph::QorResRenderingPass : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResRenderingPass>;
    explicit QorResRenderingPass(const char* nameText);
    ~QorResRenderingPass() override;

    void setSeparateShader(uint32_t nameHash, QorSGraEng::QorResSeparateShader* shader);
    // Replaces the passes with count stored records read stride bytes apart; records shorter
    // than 100 bytes keep the defaults beyond their stride. bytes must hold stride x count bytes
    // (byteCount); records beyond it are left at their defaults.
    void setPasses(const uint8_t* bytes, uint32_t byteCount, uint32_t stride, uint32_t count);
    void setPasses(const std::vector<PassSettings>& records) { passes = records; }
    // Builds the set from count stored entries {pass name, vertex shader, pixel shader, flags}
    // read stride bytes apart; shaders absent from `shaders` stay null.
    void addShaderSet(uint32_t nameHash, const uint8_t* bytes, uint32_t byteCount, uint32_t stride, uint32_t count);
    QorShaderSet* findShaderSet(uint32_t nameHash) const;

    // A pass list drawing graph; with an outer graph it joins that graph's layer 0. A pass whose
    // render target is not in the resource pool is left out.
    QorSOPassList::SPtr createPassList(QorObjParams* parentParams, QorSceneGraph* outerGraph, QorSceneGraph* graph);

    std::map<uint32_t, QorSGraEng::QorResSeparateShader::SPtr> shaders;
    std::vector<PassSettings> passes;
    std::map<uint32_t, QorShaderSet::SPtr> shaderSets;
};
