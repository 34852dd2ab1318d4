#pragma once
// The framed heading of a menu screen (kind 0) and its framed help line (kind 1), whose text
// scrolls sideways when it is longer than its box. Each opens and closes with the frame's own in
// and out animations and a palette fade of its text; a text-only open or close leaves the frame
// as it is.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"

#include <cstdint>

namespace TextScrollComponent { class cBody; }

namespace HudTitleGuide {

class cBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBase>;
    static constexpr uint32_t kBusy = 0x1;
    static constexpr uint32_t kFramePart = 0;
    static constexpr uint32_t kTextPart = 0;

    class QorCoArgscoActionOpen : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionOpen(bool onlyText) : textOnly(onlyText) {}
        bool textOnly;
    };
    class QorCoArgscoActionClose : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionClose(bool onlyText) : textOnly(onlyText) {}
        bool textOnly;
    };

    cBase(int32_t kind, int32_t priority);
    ~cBase() override;

    // With fromTable the entry text of the text part's table, otherwise text itself.
    virtual void setText(const char* text, bool fromTable);
    virtual uint32_t getAlignX() const { return 1; }
    virtual uint32_t getAlignY() const { return 0; }

    void open(bool textOnly);
    void close(bool textOnly);
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    uint32_t stateFlags = 0;
    FadeComponent::List frameFades;
    FadeComponent::List textFades;

protected:
    // The frame with its in, out and loop labels, and the text with its table and colour fade.
    void build(const char* font, const char* tableName, const char* frameLabel);

private:
    QorCo coActionOpen(QorCoArgscoActionOpen& args);
    QorCo coActionClose(QorCoArgscoActionClose& args);
};

class cTitle : public cBase {
public:
    cTitle(int32_t priority, const char* tableName);
    ~cTitle() override;
};

class cGuide : public cBase {
public:
    // The box the help line scrolls in.
    static constexpr float kBoxLeft = -176.0f;
    static constexpr float kBoxWidth = 344.0f;

    cGuide(int32_t priority, const char* tableName);
    ~cGuide() override;

    // Every new text starts again from the left edge.
    void setText(const char* text, bool fromTable) override;
    uint32_t getAlignX() const override { return 0; }

    QorTWeakPointer<TextScrollComponent::cBody> scroll;
};

// 0 a title, 1 a guide line; null for any other kind.
cBase* create(int32_t kind, int32_t priority, const char* tableName);
// Nothing for a null widget or text.
void setText(cBase* widget, const char* text, bool fromTable);

} // namespace HudTitleGuide
