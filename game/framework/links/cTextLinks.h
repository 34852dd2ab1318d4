#pragma once
// The text sprites of the HUD's fonts, which the framework and the scenes make through this
// factory. The HUD installs it; until then no text is made.
class cTextPart;
class cTextScrollPart;

class cTextLinks {
public:
    // A new text sprite for the bitmap font file, not yet in the task tree; null until installed.
    virtual cTextPart* createTextPart(const char* fontFile) = 0;
    // The ending scenes' scrolling text (raised bitmap font), not yet in the task tree.
    virtual cTextScrollPart* createTextScroll() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cTextLinks() = default;
};

class cNullTextLinks : public cTextLinks {
public:
    cTextPart* createTextPart(const char*) override { return nullptr; }
    cTextScrollPart* createTextScroll() override { return nullptr; }
};
