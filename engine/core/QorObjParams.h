#pragma once
// The placement and appearance block that every drawable and every game object carries. Each
// block combines its own transform, colours, visibility and time scale with its parent's world
// values; parent links form the transform tree that drawing and hit tests read. World values are
// computed on demand and cached once per frame by the application's frame counter.
#include <cstdint>

#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorMatrix.h"

// Four colour channels (r, g, b, a).
struct QorColor4 {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const QorColor4& o) const = default;
};

class QorObjParams {
    QOR_DECLARE_KEM_TYPE_INFO()

public:
    // Which world values take the parent's part.
    enum InheritFlags : uint16_t {
        kInheritScale = 0x1,
        kInheritRotation = 0x2,
        kInheritPosition = 0x4,
        kInheritModColor = 0x8,
        kInheritAddColor = 0x10,
        kInheritVisibility = 0x20,
        kInheritTimeScale = 0x40,
        kInheritAll = 0xffff,
    };
    // Marks of the cached world colours that let children skip neutral parents.
    enum WorldColorState : uint16_t {
        kModColorIsOne = 0x1,
        kAddColorIsZero = 0x2,
    };

    QorObjParams();
    // A copy takes every value as assignment does.
    QorObjParams(const QorObjParams& other);
    // Copies the parent link, both matrices (numbers only, so the copies never pass for the
    // identity), the colours, visibility, time scales, flags and frame stamps.
    QorObjParams& operator=(const QorObjParams& other);

    // The block's script type record.
    virtual const QorKEMTypeInfo* getKEMTypeInfo() const;
    virtual ~QorObjParams();

    // The cached world matrix; recomputed on every call while the application update runs.
    const QorMatrix& getWorldMatrix();
    const QorColor4& getWorldModColor();
    const QorColor4& getWorldAddColor();
    // The world visible flag, computed at every call (1 or 0).
    uint8_t isVisible();
    float getTimeScale();

    // M = M x local for this block and each ancestor, stopping before `stop` (or after the root).
    // Identity locals are skipped; the result maps this block's space into stop's space.
    void concatLocalMatrices(const QorObjParams* stop, QorMatrix& inOut) const;

    // Values that owners set directly.
    QorObjParams* parent = nullptr;  // not owned
    QorMatrix localMatrix;
    QorColor4 modColor{1.0f, 1.0f, 1.0f, 1.0f};
    QorColor4 addColor{};
    uint8_t visible = 1;
    float timeScale = 1.0f;
    uint16_t inheritFlags = kInheritAll;

    // Cached world values, readable for inspection; the getters above keep them current.
    const QorMatrix& cachedWorldMatrix() const { return worldMatrix_; }
    uint16_t worldColorState() const { return worldColorState_; }
    uint8_t cachedWorldVisible() const { return worldVisible_; }
    uint32_t visibilityFrame() const { return visibilityFrame_; }

private:
    void computeWorldMatrix();

    QorMatrix worldMatrix_;
    QorColor4 worldModColor_{1.0f, 1.0f, 1.0f, 1.0f};
    QorColor4 worldAddColor_{};
    uint8_t worldVisible_ = 1;
    float worldTimeScale_ = 1.0f;
    uint16_t worldColorState_ = kModColorIsOne | kAddColorIsZero;
    uint32_t matrixFrame_ = 0;
    uint32_t modColorFrame_ = 0;
    uint32_t addColorFrame_ = 0;
    uint32_t visibilityFrame_ = 0;
    uint32_t timeScaleFrame_ = 0;
};
