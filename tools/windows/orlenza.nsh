; SPDX-License-Identifier: GPL-3.0-or-later
; What the installer (orlenza.nsi) and the uninstaller (uninstall.nsi) of Orlenza share: the
; product's names, the key Windows lists installed programs under, and the wait for a running
; Orlenza. Both are made by tools/windows.sh with makensis.

; 64-bit programs for the 64-bit program: they also run where only 64-bit Wine is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Orlenza"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define GUIDE_SHORTCUT "${PRODUCT} User Guide"

Name "${PRODUCT} ${VERSION}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "${PRODUCT} developers, under the GNU GPL 3 or later"

; Waits until no Orlenza runs from the program's folder, asking the player to close it: Windows
; keeps a running program's files, so removing or replacing them beside it would leave them
; behind. A running program's file cannot be opened for writing. Cancel, and /S while Orlenza
; runs, end with exit status 2 and nothing changed.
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
