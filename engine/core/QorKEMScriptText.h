#pragma once
// The line writer behind the text form of task scripts and their containers: every line starts
// with the current indentation, one tab per level.
#include "engine/core/QorKEMString.h"

class QorKEMScriptText {
public:
    QorKEMScriptText(QorKEMString& out, QorKEMString& indentation) : out_(out), indentation_(indentation) {}

    // The indentation, the text and a line feed.
    void line(const char* text) {
        begin();
        out_.append(text);
        out_.appendChar('\n');
    }
    // Starts a line: the indentation only.
    void begin() { out_.appendText(indentation_); }
    // A key between double quotes and a colon.
    void key(const char* name) {
        out_.appendChar('"');
        out_.append(name);
        out_.append("\":");
    }
    // A text between double quotes as it stands, quotes inside included.
    void quoted(const char* text) {
        out_.appendChar('"');
        out_.append(text);
        out_.appendChar('"');
    }
    void indent() { indentation_.appendChar('\t'); }
    void outdent() {
        const uint32_t length = indentation_.getByteLength();
        if (length > 0) indentation_.resize(length - 1);
    }

private:
    QorKEMString& out_;
    QorKEMString& indentation_;
};
