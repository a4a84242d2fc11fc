; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Orlenza, made by tools/windows.sh with makensis, which defines:
;   VERSION         the version, as project() in CMakeLists.txt gives it ("0.3")
;   FILE_VERSION    the same in the four numbers of a file's version ("0.3.0.0")
;   INSTALL_LIST    the File commands of the program's folder
;   UNINSTALLER     Uninstall.exe, made from uninstall.nsi
;   INSTALLED_KB    the size of the installed folder, shown by Windows' list of programs
;   ICON            the program's icon
;   OUTFILE         the installer to write
; The installer puts Orlenza in the user's own programs folder, so that it needs no administrator
; rights, with Start menu entries for the program and its user guide and an uninstaller that
; Windows lists under the user's programs. Run with /S it installs without asking.
!include "${__FILEDIR__}/orlenza.nsh"

OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "OriginalFilename" "${PRODUCT}-${VERSION}-setup.exe"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Short lines: the page's text box is cut at its right edge where the system's font is wider
; than the one the page was drawn for, as under Wine.
!define MUI_DIRECTORYPAGE_TEXT_TOP \
    "Setup will install ${PRODUCT} ${VERSION} in the folder below.$\r$\n$\r$\nTo install it in another folder, click Browse and choose one.$\r$\nClick Install to start the installation."
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orlenza.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

!insertmacro WAIT_FOR_ORLENZA_CLOSED ""

Section "Orlenza"
    Call waitForOrlenzaClosed
    ; The line above the bar names what is done in short; "Show details" lists each file, as the
    ; folder's path would not fit the line.
    DetailPrint "Installing Orlenza's files..."
    SetDetailsPrint listonly
    !include "${INSTALL_LIST}"
    SetOutPath "$INSTDIR"
    File "/oname=Uninstall.exe" "${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Orlenza.exe" "" "$INSTDIR\Orlenza.exe" 0
    CreateShortcut "$SMPROGRAMS\${GUIDE_SHORTCUT}.lnk" "$INSTDIR\user-guide.html"
    SetDetailsPrint both

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orlenza.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
SectionEnd
