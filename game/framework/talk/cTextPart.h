#pragma once
// What a work needs of a text sprite that it keeps as a text part. The text sprites themselves
// sit above the framework and make themselves through the links' factory; the work holds them
// as child tasks and talks to them only through this interface.
#include <cstdint>

class QorObjParams;
class QorTaskNode;

class cTextPart {
public:
    virtual ~cTextPart() = default;

    // The sprite as a task, to hang below its work.
    virtual QorTaskNode* textTask() = 0;
    // Its object parameters, whose parent the work sets and whose local matrix places the text.
    virtual QorObjParams& textParams() = 0;
    virtual void setDrawPriority(uint32_t renderPass) = 0;
    virtual void setTextVisible(bool visible) = 0;
    // Ends the sprite at its next step.
    virtual void requestTextEnd() = 0;

    // False, keeping the old table, when no table of that name is loaded.
    virtual bool setTextTable(uint32_t tableNameHash) = 0;
    // Plain text aligned by (alignX, alignY); false when it could not be laid out.
    virtual bool setText(int32_t alignX, int32_t alignY, const char* text) = 0;
    // The text of key in the sprite's text table.
    virtual bool setTableText(int32_t alignX, int32_t alignY, const char* key) = 0;
};
