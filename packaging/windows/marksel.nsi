; The Windows installer of Marksel, made by scripts/build-windows.sh:
;   makensis -DVERSION=1.0.2 -DSOURCE=<source folder> -DBUILD=<build-windows>
;            -DQT=<Qt prefix> -DOUTFILE=<installer> packaging/windows/marksel.nsi
; It installs the program and Qt's Czech translations into Program Files, adds
; the Start menu entry "Marksel" (the competition folder Dokumenty\Marksel)
; and an uninstaller listed in Apps & features. The uninstaller removes what
; was installed and nothing else: the competitions in Dokumenty\Marksel and
; the settings in %APPDATA%\Marksel stay.

Unicode true
; A 64-bit installer: a 64-bit-only Windows (or Wine prefix) cannot run
; NSIS's 32-bit default.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Marksel"

Name "Marksel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Marksel"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1029 "ProductName" "Marksel"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Marksel"
VIAddVersionKey /LANG=1029 "CompanyName" "The Marksel developers"
VIAddVersionKey /LANG=1029 "LegalCopyright" "© The Marksel developers, GPL-3.0-or-later"

!define MUI_ICON "${SOURCE}/packaging/marksel.ico"
!define MUI_UNICON "${SOURCE}/packaging/marksel.ico"
; No "start Marksel now" on the last page: it would run as the administrator
; who installed it, with that user's Documents and settings.
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Section "Marksel"
    ; The Start menu entry is every user's.
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${BUILD}/marksel.exe"
    File "/oname=LICENSE.txt" "${SOURCE}/LICENSE"
    SetOutPath "$INSTDIR\translations"
    File "${QT}/translations/qtbase_cs.qm"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The program expands %DOCUMENTS% itself, for the user who starts it.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Marksel.lnk" "$INSTDIR\marksel.exe" \
        '--folder "%DOCUMENTS%\Marksel"' "$INSTDIR\marksel.exe" 0 SW_SHOWNORMAL "" \
        "Vyhodnocení terčů"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Marksel"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Marksel developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\marksel.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as Apps & features shows it.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Marksel.lnk"
    Delete "$INSTDIR\marksel.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\translations\qtbase_cs.qm"
    RMDir "$INSTDIR\translations"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else lies there is not ours to remove.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
