#pragma once
// The six enemy generators. Each file's manager adds its spawn-position rule to the generator
// base; its variants name the catalogue entry they spawn and the files they preload. While a
// player stays in the area a manager queues the variant's kind command once and then refills
// the command list with the placement's spawn pattern whenever it has run empty.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSSetEng.h"
#include "game/framework/work/cGntWork.h"

// One generator variant: object type, option byte, catalogue entry, the option byte handed to
// its enemies and, for the ground generator, the enemy's width.
struct GntVariantRow {
    uint32_t typeId;
    uint8_t option;
    const char* className;
    int32_t entry;
    uint8_t enemyOption;
    float spawnWidth;
};

// The 29 variants in table order.
const std::vector<GntVariantRow>& gntVariantRows();

// What the six managers share: entering and leaving, the kind command and the pattern refill.
class cGntManagerBase : public cGntWork {
public:
    cGntManagerBase(const QorVec3& position, int32_t option, int32_t a, int32_t b, int32_t c, uint32_t layerName)
        : cGntWork(position, option, a, b, c, layerName) {}

    void onEnterArea() override;
    void onLeaveArea() override;
    // Queues the command that names the enemy; nothing in a manager, every variant fills it.
    virtual void pushSpawnTypeCommand() {}
    // Appends the placement's pattern to the command list.
    virtual void loadPattern() { loadCommandScript(); }

    static constexpr uint32_t kGroupManager = 0x80;
    static constexpr uint32_t kGroupManagerExtra = 0x140;

protected:
    // A random place drawn in the region (or from another origin over the region's size); the
    // 255th draw gives up, so at most 254 places are offered.
    static constexpr int32_t kDraws = 255;
    // 32 inside the screen's sides and bottom, 64 below its top.
    static bool isWellOnScreen(const QorVec3& camera, float x, float y);
    // The next draw of the game generator as a fraction in [0, 1).
    static float unitDraw();

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
};

// Em12 from the screen edges: six edge points (side and depth below the region's top).
namespace Gnt01 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
};
}  // namespace Gnt01

// Em06 and Em38 at a random free place on the screen.
namespace Gnt02 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
    // The rule Gnt05 shares.
    static QorVec3& freePlaceOnScreen(cGntWork& generator, QorVec3& out);
};
}  // namespace Gnt02

// Em08 beside the leading player.
namespace Gnt03 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
};
}  // namespace Gnt03

// Em10 just outside the screen edge with more region beyond it.
namespace Gnt04 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
};
}  // namespace Gnt04

// Em25 at a random free place on the screen, as Gnt02.
namespace Gnt05 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
};
}  // namespace Gnt05

// Ground enemies at a random place on the ground near the generator.
namespace Gnt06 {
class cManager : public cGntManagerBase {
public:
    using cGntManagerBase::cGntManagerBase;
    QorVec3& getSpawnOffset(QorVec3& out, int32_t index) override;
    // A probe row at height y across the enemy's width holds a solid chip.
    bool isRowSolid(float x, float y) const;
    // The top of the first chip row with ground found up to 224 below; y itself without one.
    float findGroundBelow(float x, float y) const;

    float spawnWidth = 0.0f;
};
}  // namespace Gnt06

// A variant of a manager: the catalogue entry it spawns and the files it preloads.
template <class Manager>
class cGntVariant : public Manager {
public:
    cGntVariant(const GntVariantRow& row, const QorVec3& position, int32_t option, int32_t a, int32_t b, int32_t c,
                uint32_t layerName)
        : Manager(position, option, a, b, c, layerName), row_(row) {}

    void pushSpawnTypeCommand() override { this->pushCommand(row_.entry, row_.enemyOption); }
    QorKEMString& getLoadResName(QorKEMString& out, int32_t index) override;
    const GntVariantRow& row() const { return row_; }

private:
    const GntVariantRow& row_;
};

namespace Gnt01 {
using cGntEm12A = cGntVariant<cManager>;
using cGntEm12B = cGntVariant<cManager>;
}  // namespace Gnt01
namespace Gnt02 {
using cGntEm06A = cGntVariant<cManager>;
using cGntEm06B = cGntVariant<cManager>;
using cGntEm06C = cGntVariant<cManager>;
using cGntEm06D = cGntVariant<cManager>;
using cGntEm38A = cGntVariant<cManager>;
using cGntEm38B = cGntVariant<cManager>;
using cGntEm38C = cGntVariant<cManager>;
}  // namespace Gnt02
namespace Gnt03 {
using cGntEm08A = cGntVariant<cManager>;
using cGntEm08B = cGntVariant<cManager>;
using cGntEm08C = cGntVariant<cManager>;
}  // namespace Gnt03
namespace Gnt04 {
using cGntEm10A = cGntVariant<cManager>;
using cGntEm10B = cGntVariant<cManager>;
// Spawns Em10 B, and for a candidate spawn A or B by the candidate's type.
class cGntEm10AB : public cGntVariant<cManager> {
public:
    using cGntVariant<cManager>::cGntVariant;
    SpawnParams& getSpawnParams(uint8_t type, SpawnParams& out) override;
    QorKEMString& getLoadResName(QorKEMString& out, int32_t index) override;
};
}  // namespace Gnt04
namespace Gnt05 {
using cGntEm25A = cGntVariant<cManager>;
using cGntEm25B = cGntVariant<cManager>;
using cGntEm25C = cGntVariant<cManager>;
}  // namespace Gnt05
namespace Gnt06 {
using cGntEm01A = cGntVariant<cManager>;
using cGntEm01D = cGntVariant<cManager>;
using cGntEm02 = cGntVariant<cManager>;
using cGntEm03 = cGntVariant<cManager>;
using cGntEm16A = cGntVariant<cManager>;
using cGntEm16B = cGntVariant<cManager>;
using cGntEm21A = cGntVariant<cManager>;
using cGntEm21C = cGntVariant<cManager>;
using cGntEm36 = cGntVariant<cManager>;
using cGntEm41 = cGntVariant<cManager>;
using cGntEm53A = cGntVariant<cManager>;
}  // namespace Gnt06

// The factories of the object-type rows: the variant of the option byte, or null.
QorWorkBase::SPtr createGnt01(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);
QorWorkBase::SPtr createGnt02(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);
QorWorkBase::SPtr createGnt03(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);
QorWorkBase::SPtr createGnt04(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);
QorWorkBase::SPtr createGnt05(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);
QorWorkBase::SPtr createGnt06(const QorVec3& position, uint32_t typeId, uint8_t option, int32_t a, int32_t b,
                              int32_t c, uint32_t layerName);

// The generator rows 0xa0000 (makes nothing) to 0xa0006, appended to the set engine's table.
void appendGeneratorObjectTypes(std::vector<ObjectTypeRecord>& rows);
// The generators' start-up: their pattern table.
void installGenerators();
