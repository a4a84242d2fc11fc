; The Windows installer of Orlenza, made by tools/windows.sh with makensis, which defines:
;   VERSION         the version, as project() in CMakeLists.txt gives it ("0.3")
;   FILE_VERSION    the same in the four numbers of a file's version ("0.3.0.0")
;   INSTALL_LIST    the File commands of the program's folder
;   UNINSTALL_LIST  the Delete and RMDir commands that remove those files again
;   INSTALLED_KB    the size of the installed folder, shown by Windows' list of programs
;   ICON            the program's icon
;   OUTFILE         the installer to write
; The installer puts Orlenza in the user's own programs folder, so that it needs no administrator
; rights, with a Start menu entry and an uninstaller that Windows lists under the user's programs.
; Run with /S it installs without asking; the uninstaller takes /S too.

; A 64-bit installer for the 64-bit program: it also runs where only 64-bit Wine is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Orlenza"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"

; What Explorer shows in the installer's properties.
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "${PRODUCT}"
VIAddVersionKey "OriginalFilename" "${PRODUCT}-${VERSION}-setup.exe"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orlenza.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

; Waits until no Orlenza runs from the program's folder, asking the player to close it: Windows
; keeps a running program's files, so removing or replacing them beside it would leave them
; behind. A running program's file cannot be opened for writing. Cancel, and /S while Orlenza
; runs, end the installer or uninstaller with exit status 2 and nothing changed.
!macro WAIT_FOR_ORLENZA_CLOSED UN
Function ${UN}waitForOrlenzaClosed
    retry:
        IfFileExists "$INSTDIR\Orlenza.exe" 0 closed
        ClearErrors
        FileOpen $0 "$INSTDIR\Orlenza.exe" a
        IfErrors running
        FileClose $0
        Goto closed
    running:
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Orlenza is running from $INSTDIR.$\r$\nClose it, then choose Retry." \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
    closed:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_ORLENZA_CLOSED ""
!insertmacro WAIT_FOR_ORLENZA_CLOSED "un."

Section "Orlenza"
    Call waitForOrlenzaClosed
    !include "${INSTALL_LIST}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Orlenza.exe" "" "$INSTDIR\Orlenza.exe" 0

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

; Removes what the installer put there and nothing else: the player's scripts and the settings in
; %APPDATA%\Orlenza stay. Should a file stay all the same, the uninstaller and its entries stay too,
; so that the player can run it again, and it says so instead of reporting success.
Section "Uninstall"
    Call un.waitForOrlenzaClosed
    ClearErrors
    !include "${UNINSTALL_LIST}"
    IfErrors 0 removed
        SetErrorLevel 1
        MessageBox MB_OK|MB_ICONSTOP "Some of Orlenza's files in $INSTDIR could not be removed.$\r$\nClose every program that uses them, then uninstall again." /SD IDOK
        Abort "Some files could not be removed."
    removed:
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
