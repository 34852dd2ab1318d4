/*
 * Each constructor fixes the kind and fills what that kind uses, leaving the other fields at their
 * header defaults.
 */
#include "game/framework/talk/TalkLine.h"

#include "engine/core/QorHashName.h"

namespace {
const char* const kBoardTable = "Board.ttb";
const char* const kHintFile = "Hint.osb";
} // namespace

TalkLine::TalkLine(uint32_t textTableHash, const char* key, int32_t speakerFace, float waitSeconds)
    : kind(kKindFace), textTable(textTableHash), speaker(speakerFace), wait(waitSeconds) {
    textKey.setText(key);
}

// The negative feedInterval shows the whole text at once; a spoken line keeps 0, the default pace.
TalkLine::TalkLine(const char* key, uint32_t illustrationLabelHash, float waitSeconds)
    : kind(kKindIllustration), textTable(hashName(kBoardTable)), speaker(kNoFace), wait(waitSeconds),
      illustrationFile(hashName(kHintFile)), illustrationLabel(illustrationLabelHash), feedInterval(-1.0f) {
    textKey.setText(key);
}

TalkLine::TalkLine(const char* key, float waitSeconds)
    : kind(kKindBoard), textTable(hashName(kBoardTable)), speaker(kNoFace), wait(waitSeconds), feedInterval(-1.0f) {
    textKey.setText(key);
}

// With no wait set, the choice does not advance by itself.
TalkLine::TalkLine(Choice) : kind(kKindChoice) { textKey.setText(""); }
