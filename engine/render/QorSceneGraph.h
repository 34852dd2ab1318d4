#pragma once
// The drawable side of a mode: 64 numbered layer rings of scene objects. Layers draw in ascending
// order; inside a layer the object inserted longest ago draws first, and re-inserting an object
// moves it to the newest place, so owners that re-insert every frame draw in insertion order.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <map>

class QorSceneGraph : public QorTSharedInstance<QorSceneGraph> {
public:
    using SPtr = QorTSharedPointer<QorSceneGraph>;
    static constexpr int32_t kLayerCount = 64;

    class QorSO;
    class QorSORenderer;
    class QorSORendererPassList;
    class QorShaderSet;
    class QorPassContext;
    class QorSOPassList;
    class QorResRenderingPass;
    struct PassSettings;
    // What task scripts author passes and shader sets with (QorPassGenerator.h,
    // QorShaderSetGenerator.h).
    struct GeneratedPassInfo;
    class QorPassGenerator;
    struct GeneratedShaderSetInfo;
    class QorShaderSetGenerator;
    // One shader constant of an object: a reference count, the float count and the floats.
    struct QorUniformValue {
        uint32_t references;
        uint32_t count;
        float values[1];
    };

    // Renderer kinds of scene objects.
    enum Kind : int32_t {
        kKindLayerHead = 0,
        kKindPassList = 1,
        kKindSprite = 2,
        kKindMapChip = 3,
        kKindPointLight = 4,
        kKindMesh = 6,
    };

    QorSceneGraph();
    ~QorSceneGraph() override;

    // Unlinks object from its ring and inserts it right after the head of layer index (the
    // newest place); returns the head's former successor. An index outside 0..63 changes nothing
    // and returns null.
    QorSO* moveToLayer(QorSO* object, int32_t index);
    QorSO* head(int32_t index) const;

    QorTSharedPointer<QorSO> layers[kLayerCount];
};

class QorSceneGraph::QorSO : public QorTSharedInstance<QorSceneGraph::QorSO>, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorSO>;
    explicit QorSO(int32_t objectKind);
    ~QorSO() override;
    QorSO(const QorSO&) = delete;
    QorSO& operator=(const QorSO&) = delete;

    // Takes the object out of its ring; a free object points to itself.
    void unlink();
    bool isLinked() const { return next != this; }

    QorSO* next = this;
    QorSO* prev = this;
    int32_t kind;
    QorTSharedPointer<QorShaderSet> shaderSet;
    // Records come from the scene-graph engine's constant heap.
    std::map<uint32_t, QorUniformValue*> uniforms;
};

// Draws the objects of one kind; begin and end bracket each run of consecutive objects of it.
class QorSceneGraph::QorSORenderer : public QorTSharedInstance<QorSceneGraph::QorSORenderer> {
public:
    using SPtr = QorTSharedPointer<QorSORenderer>;
    explicit QorSORenderer(int32_t objectKind) : kind(objectKind) {}
    virtual ~QorSORenderer() = default;
    virtual void beginObjects(QorPassContext* pass) { (void)pass; }
    virtual void drawObject(QorPassContext* pass, QorSO& object) = 0;
    virtual void endObjects(QorPassContext* pass) { (void)pass; }

    int32_t kind;
};
