#pragma once
// One piece of text drawn with a bitmap font: a HUD label, a line of a window, a menu entry. It
// owns a laid-out text whose renderer hangs below the sprite's own parameters, takes its texts
// from a text table by key in the current language (with the application's fallback language),
// and every frame puts its renderer into layer renderPass of the current scene's scene graph.
// Works make it through the links' text-part factory and keep it as a child task.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/render/QorTextSprite.h"
#include "game/app/cResStringTable.h"
#include "game/framework/talk/cTextPart.h"

#include <cstdint>

class cTextSprite : public QorTask, public QorObjParams, public cTextPart {
public:
    using SPtr = QorTSharedPointer<cTextSprite>;

    // The font whose texts sit 6 pixels higher whatever their vertical alignment.
    static constexpr const char* kRaisedFont = "BMPFont2.bfb";

    // No table, render pass 0; the renderer below these parameters, drawn with point sampling,
    // markup on and the font named by fontFile.
    explicit cTextSprite(const char* fontFile);
    ~cTextSprite() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool main(QorContext& context, Stack& entry) override;

    // A table already in the resource pool; 0 lets go of the table. False, keeping the old
    // table, when the pool holds none of that name.
    bool setTextTable(uint32_t tableNameHash) override;
    // Alignments 0 start, 1 centre, 2 end edge at the origin; false, with nothing changed, for
    // any other. A null text lays out the empty text.
    bool setText(int32_t alignX, int32_t alignY, const char* text) override;
    // Shows nothing until the next setText.
    void clear();
    // The key's text in the current language, else in the fallback language, else the empty
    // text.
    QorKEMString& getTableText(QorKEMString& out, const char* key) const;
    bool setTableText(int32_t alignX, int32_t alignY, const char* key) override;

    QorTaskNode* textTask() override { return this; }
    QorObjParams& textParams() override { return *this; }
    void setDrawPriority(uint32_t pass) override { renderPass = int32_t(pass); }
    void setTextVisible(bool shown) override { visible = shown ? 1 : 0; }
    void requestTextEnd() override { requestEnd(); }

    // The width and height of the last layout.
    float textWidth() const { return textSprite->layoutBox.width; }
    float textHeight() const { return textSprite->layoutBox.height; }

    uint32_t fontNameHash = 0;
    uint32_t tableNameHash = 0;
    cResStringTable::SPtr textTable;
    int32_t renderPass = 0;
    QorSFontEng::QorTextSprite::SPtr textSprite;
    // The text of the last layout, as given.
    QorKEMString text;

private:
    QorCo coMain(QorCoArgs& args);
};
