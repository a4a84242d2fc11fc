// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The control names (objectName strings) that more than one folder looks up. They are the
// controls' names, spelled exactly as they are, since players' notes, the finder and the tests
// know the controls by them.
namespace names {

// The frames of the main window's client area.
inline constexpr char kEmotesFrame[] = "fEmotes";
inline constexpr char kChatVariablesFrame[] = "fChatVar";
inline constexpr char kPetCommandsFrame[] = "frmPetCom";
inline constexpr char kTargetingFrame[] = "Frame5";
inline constexpr char kChatCommandsFrame[] = "Frame6";
inline constexpr char kCommMenuFrame[] = "Frame9";
inline constexpr char kOrgPanel[] = "fmOrg";
inline constexpr char kSystemPanel[] = "fmSys";
inline constexpr char kVoicePanel[] = "fVoice";
inline constexpr char kColoursFrame[] = "fColor";

// Controls that one folder makes and another reads or arranges.
inline constexpr char kPetNameBox[] = "txtPetName";
inline constexpr char kCharacterNameButton[] = "cmdCharName";
inline constexpr char kDelayButton[] = "cmdDelay";
inline constexpr char kDelayBox[] = "txtDelay";

// The buttons that stand beyond the right edge of the main window.
inline constexpr const char* kOffScreenButtons[] = {"cmdLogChat", "Command1", kCharacterNameButton,
                                                    "cmdTargetName"};

} // namespace names
