/*
 * Names the Windows virtual-key codes that key handling compares against; they identify keys, not
 * typed characters.
 */
#pragma once

namespace forms {

// Key codes as KeyDown/KeyUp report them.
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
// The Alt key.
constexpr int vbKeyMenu = 18;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
// Digit and letter keys share the code of their ASCII character, in upper case: '0' is 48, 'A' is
// 65.
constexpr int vbKey0 = 48;
constexpr int vbKeyA = 65;
constexpr int vbKeyC = 67;
constexpr int vbKeyV = 86;
constexpr int vbKeyX = 88;
// Function keys are consecutive, so F5 is 112 + 4 = 116.
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF8 = 119;
constexpr int vbKeyF9 = 120;
constexpr int vbKeyF12 = 123;

}  // namespace forms
