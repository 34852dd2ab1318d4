/*
 * Turns label texts into uint32_t constants, so that a screen passes or compares a number and
 * handles no string at run time. The constants are inline constexpr, so several sources can
 * include them without duplicate definitions. The quoted text decides the hash: renaming a
 * constant only affects the code, whereas editing its text makes it stand for another animation.
 * Because all labels share one plain integer type, the compiler cannot catch a label from the
 * wrong family or an In given for an Out. allLabels() offers the texts again, which cannot be
 * recovered from the hashes.
 */
#pragma once
// The animation labels of the logo, title, pause, option and file-select screens, as the name
// hashes by which the screens play and compare them. Each base label names an element's resting
// loop, the same label with "_In" and "_Out" its appear and disappear animations.
#include "engine/core/QorHashName.h"

#include <cstdint>
#include <span>

namespace MenuLabels {

// Logo screen: the maker's logo and the second logo.
inline constexpr uint32_t kLogoBrisel = hashNameConst("Logo_Brisel");
// The suffix is part of the hashed text, so an In or Out hash cannot be computed from the base
// hash. Each needs a constant of its own.
inline constexpr uint32_t kLogoBriselIn = hashNameConst("Logo_Brisel_In");
inline constexpr uint32_t kLogoBriselOut = hashNameConst("Logo_Brisel_Out");
inline constexpr uint32_t kLogoUnder = hashNameConst("Logo_Under");
inline constexpr uint32_t kLogoUnderIn = hashNameConst("Logo_Under_In");
inline constexpr uint32_t kLogoUnderOut = hashNameConst("Logo_Under_Out");

// Pause menu.
inline constexpr uint32_t kLayoutPause = hashNameConst("Layout_Pause");
// The number belongs to the element's name and the suffix follows it, as in "Pause_Base01_In". The
// three bases are separate families, and each brings its own appear and disappear labels.
inline constexpr uint32_t kPauseBase01 = hashNameConst("Pause_Base01");
inline constexpr uint32_t kPauseBase01In = hashNameConst("Pause_Base01_In");
inline constexpr uint32_t kPauseBase01Out = hashNameConst("Pause_Base01_Out");
inline constexpr uint32_t kPauseBase02 = hashNameConst("Pause_Base02");
inline constexpr uint32_t kPauseBase02In = hashNameConst("Pause_Base02_In");
inline constexpr uint32_t kPauseBase02Out = hashNameConst("Pause_Base02_Out");
inline constexpr uint32_t kPauseBase03 = hashNameConst("Pause_Base03");
inline constexpr uint32_t kPauseBase03In = hashNameConst("Pause_Base03_In");
inline constexpr uint32_t kPauseBase03Out = hashNameConst("Pause_Base03_Out");
// The text begins with a digit, which a C++ identifier cannot, so the constant spells the number
// out. Search for the quoted text when matching it to the data.
inline constexpr uint32_t kOneUpGaugeOn = hashNameConst("1Up_Gauge_On");
inline constexpr uint32_t kOneUpGaugeOnIn = hashNameConst("1Up_Gauge_On_In");
inline constexpr uint32_t kOneUpGaugeOnOut = hashNameConst("1Up_Gauge_On_Out");
inline constexpr uint32_t kWp = hashNameConst("Wp");
inline constexpr uint32_t kWpIn = hashNameConst("Wp_In");
inline constexpr uint32_t kWpOut = hashNameConst("Wp_Out");

// Shared by several screens.
inline constexpr uint32_t kMugen = hashNameConst("Mugen");
inline constexpr uint32_t kMugenIn = hashNameConst("Mugen_In");
inline constexpr uint32_t kMugenOut = hashNameConst("Mugen_Out");
// The cursors have a push variant in place of an In and Out pair, so they cannot fill a look that
// needs hold, in and out labels.
inline constexpr uint32_t kCursor = hashNameConst("Cursor");
inline constexpr uint32_t kCursorPush = hashNameConst("Cursor_Push");
inline constexpr uint32_t kCursorLR = hashNameConst("Cursor_LR");
inline constexpr uint32_t kCursorLRPush = hashNameConst("Cursor_LR_Push");

// Option screen.
inline constexpr uint32_t kLayoutOptionMain = hashNameConst("Layout_Option_Main");
inline constexpr uint32_t kLayoutOptionOther = hashNameConst("Layout_Option_Other");
inline constexpr uint32_t kLayoutOptionSteam = hashNameConst("Layout_Option_Steam");
// The On and Off forms are two families, each with its own In and Out. The state comes before the
// suffix: "Choice_Long_Off_In" is the appearance of the off form, not a step from on to off.
inline constexpr uint32_t kChoiceLongOff = hashNameConst("Choice_Long_Off");
inline constexpr uint32_t kChoiceLongOffIn = hashNameConst("Choice_Long_Off_In");
inline constexpr uint32_t kChoiceLongOffOut = hashNameConst("Choice_Long_Off_Out");
inline constexpr uint32_t kChoiceShortOff = hashNameConst("Choice_Short_Off");
inline constexpr uint32_t kChoiceShortOffIn = hashNameConst("Choice_Short_Off_In");
inline constexpr uint32_t kChoiceShortOffOut = hashNameConst("Choice_Short_Off_Out");
inline constexpr uint32_t kChoiceLongOn = hashNameConst("Choice_Long_On");
inline constexpr uint32_t kChoiceLongOnIn = hashNameConst("Choice_Long_On_In");
inline constexpr uint32_t kChoiceLongOnOut = hashNameConst("Choice_Long_On_Out");
inline constexpr uint32_t kChoiceShortOn = hashNameConst("Choice_Short_On");
inline constexpr uint32_t kChoiceShortOnIn = hashNameConst("Choice_Short_On_In");
inline constexpr uint32_t kChoiceShortOnOut = hashNameConst("Choice_Short_On_Out");
inline constexpr uint32_t kKeySelectOff = hashNameConst("Key_Select_Off");
inline constexpr uint32_t kKeySelectOffIn = hashNameConst("Key_Select_Off_In");
inline constexpr uint32_t kKeySelectOffOut = hashNameConst("Key_Select_Off_Out");
inline constexpr uint32_t kKeySelectOn = hashNameConst("Key_Select_On");
inline constexpr uint32_t kKeySelectOnIn = hashNameConst("Key_Select_On_In");
inline constexpr uint32_t kKeySelectOnOut = hashNameConst("Key_Select_On_Out");
// Each player's controller has a plain, an Off and an On family, so the state must be chosen
// before the In or Out label. The 1P and 2P texts differ in the player number alone.
inline constexpr uint32_t kKeyController1P = hashNameConst("Key_Controller_1P");
inline constexpr uint32_t kKeyController1PIn = hashNameConst("Key_Controller_1P_In");
inline constexpr uint32_t kKeyController1POut = hashNameConst("Key_Controller_1P_Out");
inline constexpr uint32_t kKeyController2P = hashNameConst("Key_Controller_2P");
inline constexpr uint32_t kKeyController2PIn = hashNameConst("Key_Controller_2P_In");
inline constexpr uint32_t kKeyController2POut = hashNameConst("Key_Controller_2P_Out");
inline constexpr uint32_t kKeyController1POff = hashNameConst("Key_Controller_1P_Off");
inline constexpr uint32_t kKeyController1POffIn = hashNameConst("Key_Controller_1P_Off_In");
inline constexpr uint32_t kKeyController1POffOut = hashNameConst("Key_Controller_1P_Off_Out");
inline constexpr uint32_t kKeyController2POff = hashNameConst("Key_Controller_2P_Off");
inline constexpr uint32_t kKeyController2POffIn = hashNameConst("Key_Controller_2P_Off_In");
inline constexpr uint32_t kKeyController2POffOut = hashNameConst("Key_Controller_2P_Off_Out");
inline constexpr uint32_t kKeyController1POn = hashNameConst("Key_Controller_1P_On");
inline constexpr uint32_t kKeyController1POnIn = hashNameConst("Key_Controller_1P_On_In");
inline constexpr uint32_t kKeyController1POnOut = hashNameConst("Key_Controller_1P_On_Out");
inline constexpr uint32_t kKeyController2POn = hashNameConst("Key_Controller_2P_On");
inline constexpr uint32_t kKeyController2POnIn = hashNameConst("Key_Controller_2P_On_In");
inline constexpr uint32_t kKeyController2POnOut = hashNameConst("Key_Controller_2P_On_Out");
// The Input labels stand alone, with no In or Out beside them, unlike the other controller labels.
inline constexpr uint32_t kKeyController1PInput = hashNameConst("Key_Controller_1P_Input");
inline constexpr uint32_t kKeyController2PInput = hashNameConst("Key_Controller_2P_Input");

// File select.
inline constexpr uint32_t kLayoutFileSelect = hashNameConst("Layout_FileSelect");
// As on the pause menu, the numbered bases are independent families, so a screen that shows both
// has to fade each with its own labels.
inline constexpr uint32_t kFileSelectBase01 = hashNameConst("FileSelect_Base01");
inline constexpr uint32_t kFileSelectBase01In = hashNameConst("FileSelect_Base01_In");
inline constexpr uint32_t kFileSelectBase01Out = hashNameConst("FileSelect_Base01_Out");
inline constexpr uint32_t kFileSelectBase02 = hashNameConst("FileSelect_Base02");
inline constexpr uint32_t kFileSelectBase02In = hashNameConst("FileSelect_Base02_In");
inline constexpr uint32_t kFileSelectBase02Out = hashNameConst("FileSelect_Base02_Out");
// cHudFileListItem takes these three as the look of a focused slot row. The hold label is played
// as soon as the focus changes, while In and Out are handed to the row's sequence fade.
inline constexpr uint32_t kFileOn = hashNameConst("File_On");
inline constexpr uint32_t kFileOnIn = hashNameConst("File_On_In");
inline constexpr uint32_t kFileOnOut = hashNameConst("File_On_Out");
// The look of the same slot row without focus. Both looks need all three labels, since a row can
// be faded in or out in either state.
inline constexpr uint32_t kFileOff = hashNameConst("File_Off");
inline constexpr uint32_t kFileOffIn = hashNameConst("File_Off_In");
inline constexpr uint32_t kFileOffOut = hashNameConst("File_Off_Out");
// The copy row and the delete row below follow the slot row's pattern: the On trio for focus, the
// Off trio without it. They are distinct labels, so a change to the slot row's labels does not
// reach them.
inline constexpr uint32_t kFileCopyOn = hashNameConst("File_Copy_On");
inline constexpr uint32_t kFileCopyOnIn = hashNameConst("File_Copy_On_In");
inline constexpr uint32_t kFileCopyOnOut = hashNameConst("File_Copy_On_Out");
inline constexpr uint32_t kFileCopyOff = hashNameConst("File_Copy_Off");
inline constexpr uint32_t kFileCopyOffIn = hashNameConst("File_Copy_Off_In");
inline constexpr uint32_t kFileCopyOffOut = hashNameConst("File_Copy_Off_Out");
inline constexpr uint32_t kFileDeleteOn = hashNameConst("File_Delete_On");
inline constexpr uint32_t kFileDeleteOnIn = hashNameConst("File_Delete_On_In");
inline constexpr uint32_t kFileDeleteOnOut = hashNameConst("File_Delete_On_Out");
inline constexpr uint32_t kFileDeleteOff = hashNameConst("File_Delete_Off");
inline constexpr uint32_t kFileDeleteOffIn = hashNameConst("File_Delete_Off_In");
inline constexpr uint32_t kFileDeleteOffOut = hashNameConst("File_Delete_Off_Out");
// These are cursor labels, not row looks: the copy and delete rows take the File_Copy and
// File_Delete families above.
inline constexpr uint32_t kCursorCopy = hashNameConst("Cursor_Copy");
inline constexpr uint32_t kCursorDelete = hashNameConst("Cursor_Delete");
inline constexpr uint32_t kTub = hashNameConst("Tub");
inline constexpr uint32_t kTubIn = hashNameConst("Tub_In");
inline constexpr uint32_t kTubOut = hashNameConst("Tub_Out");

// Title screen.
inline constexpr uint32_t kLayoutTitle = hashNameConst("Layout_Title");
inline constexpr uint32_t kCursorLoop = hashNameConst("Cursor_Loop");
// This is a label hash, not a colour. It is easily confused with colour constants such as
// MenuParts::kWhite where a source uses this namespace unqualified.
inline constexpr uint32_t kBlack = hashNameConst("Black");
inline constexpr uint32_t kTitleLogo = hashNameConst("TitleLogo");
inline constexpr uint32_t kTitleLogoIn = hashNameConst("TitleLogo_In");
inline constexpr uint32_t kTitleLogoOut = hashNameConst("TitleLogo_Out");
// The push labels are separate texts for each direction, so a pressed cursor needs the label that
// matches its own direction.
inline constexpr uint32_t kCursorUp = hashNameConst("Cursor_Up");
inline constexpr uint32_t kCursorDown = hashNameConst("Cursor_Down");
inline constexpr uint32_t kCursorUpPush = hashNameConst("Cursor_Up_Push");
inline constexpr uint32_t kCursorDownPush = hashNameConst("Cursor_Down_Push");

// Every label above with its text, for the checks that the data carries them.
struct LabelText {
    // Carries the readable name beside the hash, so that a check can report which label it failed
    // to find.
    const char* text;
    uint32_t hash;
};
// The span only views the entries and does not own them. A label added above needs an entry in
// this list too, or the checks will not cover it.
std::span<const LabelText> allLabels();

} // namespace MenuLabels
