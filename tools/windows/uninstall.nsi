; SPDX-License-Identifier: GPL-3.0-or-later
; Uninstall.exe, which the installer puts beside Orlenza.exe; made by tools/windows.sh with
; makensis, which defines VERSION, FILE_VERSION, ICON and OUTFILE as for orlenza.nsi, and
;   UNINSTALL_LIST  the Delete and RMDir commands that remove the installed files
;
; An uninstaller of NSIS's own copies itself to the temporary folder, starts the copy and ends
; at once with exit status 0, whatever the copy then does, so that "Uninstall.exe /S", the quiet
; command Windows is given, could not tell that Orlenza was running and nothing was removed.
; Uninstall.exe is therefore a program that waits: it writes the uninstaller into its temporary
; folder, runs it on the program's folder (_?=), which keeps its exit status, and ends with that
; status. The uninstaller removes every installed file but Uninstall.exe itself, which runs; once
; it has, Uninstall.exe moves its own file out of the folder into the temporary one (Windows lets
; a running program's file be moved, not deleted), so that the folder goes too.
;
; Exit status: 0 when everything was removed; 1 when a file could not be removed; 2 when Orlenza
; runs, with /S or after Cancel, or when the player cancels, and nothing was removed.
!include "${__FILEDIR__}/orlenza.nsh"

OutFile "${OUTFILE}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Uninstall"
VIAddVersionKey "OriginalFilename" "Uninstall.exe"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
    StrCpy $INSTDIR $EXEDIR
    ; Out of the program's folder, which cannot go while a program works in it.
    SetOutPath "$TEMP"
    InitPluginsDir
    WriteUninstaller "$PLUGINSDIR\Uninstall.exe"
    StrCpy $1 ""
    IfSilent 0 +2
        StrCpy $1 "/S "
    ClearErrors
    ExecWait '"$PLUGINSDIR\Uninstall.exe" $1_?=$INSTDIR' $0
    IfErrors 0 +2
        StrCpy $0 2
    StrCmp $0 0 0 done
        ; The temporary folder goes when this program ends, or, with this running file in it,
        ; once Windows may delete it.
        ClearErrors
        Rename "$EXEPATH" "$PLUGINSDIR\Orlenza-Uninstall.exe"
        IfErrors 0 moved
            ; The temporary folder is on another drive, where the file cannot move: a hidden
            ; command deletes it and the folder once this program has ended.
            ExecShell "open" "$SYSDIR\cmd.exe" \
                '/c for /l %i in (1,1,30) do (if exist "$EXEPATH" (del /f /q "$EXEPATH" & ping -n 2 127.0.0.1 >nul)) & rmdir "$INSTDIR"' \
                SW_HIDE
            Goto done
        moved:
        RMDir "$INSTDIR"
    done:
    SetErrorLevel $0
    Quit
FunctionEnd

; Never run: Uninstall.exe does its work before any page would show.
Section
SectionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

!insertmacro WAIT_FOR_ORLENZA_CLOSED "un."

; Removes what the installer put there and nothing else: the player's scripts stay, and so, unless
; the player chooses otherwise, do the settings and the recent list in %APPDATA%\Orlenza. Should a
; file stay all the same, the entries stay too, so that the player can run Uninstall.exe again,
; and it says so instead of reporting success.
Section "Uninstall"
    Call un.waitForOrlenzaClosed
    ; The line above the bar names what goes in short; "Show details" lists each file, as the
    ; folder's path would not fit the line.
    DetailPrint "Removing Orlenza's files..."
    SetDetailsPrint listonly
    ClearErrors
    !include "${UNINSTALL_LIST}"
    IfErrors 0 removed
        SetErrorLevel 1
        MessageBox MB_OK|MB_ICONSTOP "Some of Orlenza's files in $INSTDIR could not be removed.$\r$\nClose every program that uses them, then uninstall again." /SD IDOK
        Abort "Some files could not be removed."
    removed:
    SetDetailsPrint both
    DetailPrint "Removing the Start menu entries..."
    SetDetailsPrint listonly
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${GUIDE_SHORTCUT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Remove Orlenza's settings and its list of recent scripts too?$\r$\n$\r$\nThey are in $APPDATA\${PRODUCT}. Choose No to keep them for a later Orlenza; your scripts stay either way." \
        /SD IDNO IDNO kept
        Delete "$APPDATA\${PRODUCT}\Orlenza.ini"
        Delete "$APPDATA\${PRODUCT}\Orlenza-recent.txt"
        Delete "$APPDATA\${PRODUCT}\Orlenza-view.txt"
        RMDir "$APPDATA\${PRODUCT}"
    kept:
    ; The folder of the copies of unsaved work goes when it is empty; a copy left by a crash stays.
    RMDir "$LOCALAPPDATA\${PRODUCT}"
    SetDetailsPrint both
SectionEnd
