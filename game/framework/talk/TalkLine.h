#pragma once
// One line of a conversation queued on the talk window: a spoken line with a face, a line with
// an illustration, a board text, or a yes/no choice. Copied by value into the window's queue.
#include <cstdint>

#include "engine/core/QorKEMString.h"

class TalkLine {
public:
    static constexpr uint32_t kKindFace = 0;
    static constexpr uint32_t kKindIllustration = 1;
    static constexpr uint32_t kKindBoard = 2;
    static constexpr uint32_t kKindChoice = 3;
    static constexpr int32_t kNoFace = 15;

    // Selects the choice constructor.
    struct Choice {};

    uint32_t kind = kKindFace;
    QorKEMString textKey;
    uint32_t textTable = 0;  // name hash of the ".ttb" file holding the key
    int32_t speaker = kNoFace;
    // Seconds; above 0 the line advances by itself, otherwise it waits for the advance button.
    float wait = 0.0f;
    uint32_t illustrationFile = 0;   // ".osb" name hash; 0 none
    uint32_t illustrationLabel = 0;  // its animation label hash; 0 none
    // Seconds per revealed character; 0 means the default pace, below 0 the whole text at once.
    float feedInterval = 0.0f;
    int32_t optionValues[2] = {0, 1};  // choice lines: the values of the two answers
    int32_t cancelValue = 1;           // choice lines: the value the cancel button chooses

    // A spoken line with the speaker's face.
    TalkLine(uint32_t textTableHash, const char* key, int32_t speakerFace, float waitSeconds);
    // A board line with an illustration of "Hint.osb".
    TalkLine(const char* key, uint32_t illustrationLabelHash, float waitSeconds);
    // A board text line.
    TalkLine(const char* key, float waitSeconds);
    // A yes/no choice; it carries no text.
    explicit TalkLine(Choice);
};
