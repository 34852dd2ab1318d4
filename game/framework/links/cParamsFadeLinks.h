#pragma once
// Palette fades of a parameter block with the HUD widgets' standard programs, as the scenes
// drive them. The HUD installs them; until then no fade is made, starting one does nothing and
// none is busy.
class QorObjParams;
class QorTask;

class cParamsFadeLinks {
public:
    // A fade of the parameters, not yet in the task tree.
    virtual QorTask* createParamsFade(QorObjParams& target) = 0;
    // Starts a fade in or out of the fade made above; nothing for null.
    virtual void startParamsFade(QorTask* fade, bool fadeIn, bool instant) = 0;
    // Whether it runs; false for null.
    virtual bool isParamsFadeBusy(QorTask* fade) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cParamsFadeLinks() = default;
};

class cNullParamsFadeLinks : public cParamsFadeLinks {
public:
    QorTask* createParamsFade(QorObjParams&) override { return nullptr; }
    void startParamsFade(QorTask*, bool, bool) override {}
    bool isParamsFadeBusy(QorTask*) const override { return false; }
};
