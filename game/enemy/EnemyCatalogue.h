#pragma once
// The enemy catalogue: every stage-enemy variant by its catalogue index (0-138, the low 16 bits
// of its object-type id), with its sprite-file list, its factory and its sheet registration. The
// enemy generators and the enemies that spawn enemies create them by index; the placed-object
// rows of category 1 come from the same table, so that a set layer and the catalogue make the
// same enemy from the same words.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSSetEng.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cEmWork;

struct EnemyCatalogueEntry {
    // One or more ".osb" names joined by "/": the variant's own, then those it needs of others.
    const char* osbNames;
    // Null: no enemy is made at this index.
    EnemyFactory factory;
    // Null: the variant reads no sheet.
    void (*registerSheet)();
};

constexpr uint32_t kEnemyCatalogueSize = 139;
constexpr uint32_t kEnemyTypeCategory = 0x10000;
// The scene layer of placed enemies, and how far beyond half the view they stay active.
constexpr int32_t kEnemySceneLayer = 10;
constexpr float kEnemyActivationRange = 64.0f;

// The entry at index, or null outside the catalogue.
const EnemyCatalogueEntry* findEnemyCatalogueEntry(int32_t index);

// The enemy of the entry from the five words (the four work words and the draw layer), with type
// id 0; null for an index outside the catalogue and for entries without an enemy. The enemy is
// not put into the task tree.
cEmWork* createEnemyByIndex(const QorVec3* position, int32_t index, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                            uint32_t e);

// The entry's sprite-file list, "/" separators included; the empty text outside the catalogue.
QorKEMString& getEnemyOsbName(QorKEMString& out, int32_t index);

// The three test enemies: placed types with no catalogue index.
constexpr uint32_t kFirstTestEnemyType = kEnemyTypeCategory + 0x8b;

// The object-type rows 0x10000-0x1008a in catalogue order: the entry's sprite files and factory,
// scene layer 10, activation range 64.0; 0x10000 names the factory that makes nothing.
const std::vector<ObjectTypeRecord>& enemyObjectTypeRows();

// The same rows appended to the set engine's table as it is gathered at start-up, with the test
// enemies' rows 0x1008b-0x1008d right after 0x10000.
void appendEnemyObjectTypes(std::vector<ObjectTypeRecord>& rows);

// Makes the catalogue the framework links' enemy factory while it lives.
class cEnemyCatalogueLinks final : public cEnemyLinks {
public:
    cEmWork* createEnemyByIndex(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                uint32_t groupLabel) override;
    uint32_t enemyCatalogueSize() const override;

private:
    cLinkInstall<cEnemyLinks> install_{*this};
};
