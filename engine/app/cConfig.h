#pragma once
// The settings kept in "config.ini" beside the executable: the display section (client-size
// factor, window mode, adapter) and the calibration of the two game pads (which pad input code
// each of the 24 pad buttons is). Filled once at start-up, changed by the option and calibration
// screens and the boot scene, written back section by section.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <map>
#include <string>

class cConfig : public QorTSharedInstance<cConfig> {
public:
    static constexpr uint32_t kButtonCount = 24;
    static constexpr uint32_t kUnassigned = 127;
    // Section bits of save.
    static constexpr uint32_t kSectionDisplay = 1u << 0;
    static constexpr uint32_t kSectionPad1 = 1u << 1;
    static constexpr uint32_t kSectionPad2 = 1u << 2;

    struct PadCalibration {
        bool bFirst = true;                      // never calibrated
        std::map<uint32_t, uint32_t> buttons;    // button index 0-23 -> pad input code
    };

    // The file is executableFolder + "/config.ini"; nothing is read yet.
    explicit cConfig(const std::string& executableFolder);

    // Back to the defaults, then every value the file holds and the validators accept.
    void load();
    // Rewrites each section whose bit is set, whole; the file's other sections stay as they are.
    // False when a write failed (the game reports nothing).
    bool save(uint32_t sectionBits);

    static void resetPadCalibration(PadCalibration& pad);
    // The code of a pad button, or kUnassigned when the map has none.
    static uint32_t buttonCode(const PadCalibration& pad, uint32_t index);

    static const char* buttonKey(uint32_t index);      // "A" ... "STICK_RD"
    static uint32_t defaultButtonCode(uint32_t index); // the built-in assignment
    static const char* sectionName(uint32_t index);    // 0 "Display", 1 "PadCalibration1", 2 "PadCalibration2"

    const QorKEMString& path() const { return path_; }

    QorKEMString path_;
    int32_t resolution = 2;       // client size factor minus 1, 0-3
    int32_t unusedWord = 0;
    int32_t display = 0;          // 0 windowed, 1 full screen
    int32_t displayAdapter = 0;
    PadCalibration pads[2];

private:
    using Validator = bool (*)(int32_t);
    // Replaces value by the file's value when the key is there and the validator accepts it.
    void readInt(int32_t& value, uint32_t section, const char* key, Validator validator) const;
    std::string sectionBody(uint32_t section) const;
};
