/*
 * Lays out a text and keeps its renderer in the current scene's graph. Table texts go from
 * getTableText() through setText() to the font engine, whose layout also supplies the measured
 * width and height. Independently, coMain assigns the renderer to its layer each frame. The text
 * table is optional and can be replaced at run time.
 */
#include "game/hud/cTextSprite.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorSResPool.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"

namespace {

constexpr uint32_t kAlignCount = 3;
// The raised font's renderer offset for each vertical alignment.
const QorVec3 kRaisedOffsets[kAlignCount] = {{0.0f, 6.0f, 0.0f}, {0.0f, 6.0f, 0.0f}, {0.0f, 6.0f, 0.0f}};

struct Languages {
    uint32_t current = 0;
    // A negative value means that there is no fallback language.
    int32_t fallback = -1;
};

Languages currentLanguages() {
    Languages languages;
    sApplication* app = sApplication::instance();
    if (app != nullptr && app->localParams) {
        languages.current = uint32_t(app->localParams->languageKind);
        languages.fallback = app->localParams->fallbackLanguage;
    }
    return languages;
}

} // namespace

cTextSprite::cTextSprite(const char* fontFile) : textSprite(new QorSFontEng::QorTextSprite()) {
    // The renderer hangs from the parameter base of this object, so moving the sprite moves the
    // text with it.
    textSprite->sprite->parent = static_cast<QorObjParams*>(this);
    textSprite->sprite->minFilter = 0;
    textSprite->sprite->magFilter = 0;
    textSprite->style.fontName = QorKEMString(fontFile != nullptr ? fontFile : "");
    textSprite->style.markup = 1;
    // Kept so that setText() can recognise the raised font by comparing hashes.
    fontNameHash = hashName(fontFile != nullptr ? fontFile : "");
}

cTextSprite::~cTextSprite() {
    // The table is shared with the loader threads; the pointer's release takes the lock.
    textTable = nullptr;
}

const QorKEMTypeInfo* cTextSprite::getKEMTypeInfo() const { return &QorTask::MyKEMTypeInfo(); }

bool cTextSprite::main(QorContext& context, Stack& entry) { return qorCoRun<&cTextSprite::coMain>(this, context, entry); }

QorCo cTextSprite::coMain(QorCoArgs&) {
    for (;;) {
        sApplication* app = sApplication::instance();
        cScene* scene = app != nullptr ? app->getCurrentScene() : nullptr;
        // Repeated each frame, so a changed renderPass or a new current scene is picked up without
        // notifying the sprite.
        if (scene != nullptr && scene->params().sceneGraph) {
            scene->params().sceneGraph->moveToLayer(textSprite->sprite.get(), renderPass);
        }
        co_await qorNextFrame();
    }
}

bool cTextSprite::setTextTable(uint32_t hash) {
    if (hash == 0) {
        tableNameHash = 0;
        textTable = nullptr;
        return true;
    }
    QorSResPool* pool = QorSResPool::instance();
    // A resource of another type under this name gives null from the cast and counts as not found.
    auto* table = pool != nullptr ? dynamic_cast<cResStringTable*>(pool->findResource(hash)) : nullptr;
    if (table == nullptr) return false;
    tableNameHash = hash;
    textTable = cResStringTable::SPtr(table);
    return true;
}

bool cTextSprite::setText(int32_t alignX, int32_t alignY, const char* newText) {
    // The unsigned cast turns -1 into 4294967295, so one comparison rejects negative values as
    // well. It also keeps alignY a valid index into kRaisedOffsets.
    if (uint32_t(alignX) >= kAlignCount || uint32_t(alignY) >= kAlignCount) return false;
    if (fontNameHash == hashName(kRaisedFont)) {
        // The offset goes on the renderer, not on the sprite's own matrix, which stays free for
        // placing the text.
        textSprite->sprite->localMatrix.setTranslation(kRaisedOffsets[alignY]);
    }
    text.setText(newText != nullptr ? newText : "");
    QorSFontEng* fonts = QorSFontEng::instance();
    // Without a font engine the text is stored and true returned, but the previous layout and its
    // measured size remain.
    if (fonts != nullptr) {
        const QorSFontEng::Variables none;
        fonts->layoutBitmapText(*textSprite, alignX, alignY, text, &none);
    }
    return true;
}

void cTextSprite::clear() { setText(0, 1, ""); }

QorKEMString& cTextSprite::getTableText(QorKEMString& out, const char* key) const {
    out = QorKEMString();
    const Languages languages = currentLanguages();
    const cResStringTable* table = textTable.get();
    if (cResStringTable::lookup(out, table, key, languages.current)) {
        // An empty entry counts as missing when there is a fallback: with current 2 and fallback
        // 0, an empty text in language 2 leads to a lookup in language 0. With fallback -1 the
        // empty text is returned.
        if (out.getLength() != 0 || languages.fallback < 0) return out;
    } else if (languages.fallback < 0) {
        out = QorKEMString();
        return out;
    }
    // Emptied again on failure, so that the caller gets nothing a failed lookup may have written.
    if (!cResStringTable::lookup(out, table, key, uint32_t(languages.fallback))) out = QorKEMString();
    return out;
}

bool cTextSprite::setTableText(int32_t alignX, int32_t alignY, const char* key) {
    QorKEMString found;
    getTableText(found, key);
    return setText(alignX, alignY, found.getCStr());
}

