; The installer of Zaubertafel for Windows. makensis is given:
;   VERSION  the project's version       AUSGABE  the setup file to write
;   PROGRAMM the folder with the two stripped programs
;   DATEN    the game's data folder      SYMBOL   the program's icon
;   BILD     the picture of the welcome and finish pages (164 x 314)
;   LIZENZ   the text of the licence page
; A 64-bit installer for the 64-bit game (Windows itself turns it away elsewhere).
Target amd64-unicode
!include "MUI2.nsh"

!define NAME "Zaubertafel"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "${NAME}"
OutFile "${AUSGABE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "Software\${NAME}" "Installationsordner"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "${NAME} ${VERSION}"

!define MUI_ICON "${SYMBOL}"
!define MUI_UNICON "${SYMBOL}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BILD}"

!insertmacro MUI_PAGE_WELCOME
; Free licences ask for no consent to play, only to pass on and change.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Zum Spielen müssen Sie keine der Lizenzen annehmen; sie regeln, wie Sie Zaubertafel weitergeben und verändern dürfen."
!insertmacro MUI_PAGE_LICENSE "${LIZENZ}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${NAME}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "© 2026 ${NAME}, GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation von ${NAME} ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"

; Start-menu entry and desktop icon for every user of the computer.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; The game reads its installed data from "daten" beside the program and
; plays in each player's %APPDATA%\Zaubertafel, seeded from there.
Section "${NAME}" SpielAbschnitt
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${PROGRAMM}/Zaubertafel.exe"
  File "${PROGRAMM}/zauber-raetsel.exe"
  File "${PROGRAMM}/LICENSE.txt"
  File "${PROGRAMM}/LICENSE.data.txt"
  SetOutPath "$INSTDIR\daten"
  File "${DATEN}/*.*"
  ; The word lists for checking own puzzles.
  File "${DATEN}/raetsel/erlaubt.txt"
  File "${DATEN}/raetsel/kategorien.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\Zaubertafel.exe"
  WriteRegStr HKLM "Software\${NAME}" "Installationsordner" "$INSTDIR"
  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${DEINSTALLATION}" "Publisher" "${NAME}"
  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\Zaubertafel.exe,0"
  WriteRegStr HKLM "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${DEINSTALLATION}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKLM "${DEINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${DEINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${DEINSTALLATION}" "NoRepair" 1
  SectionGetSize ${SpielAbschnitt} $0
  WriteRegDWORD HKLM "${DEINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section /o "Symbol auf dem Desktop" DesktopAbschnitt
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\Zaubertafel.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SpielAbschnitt} "Das Spiel, das Rätselwerkzeug und die Spieldaten. Eigene Einstellungen, Bestenliste und Rätsel kommen in den Ordner jedes Spielers (%APPDATA%\${NAME})."
  !insertmacro MUI_DESCRIPTION_TEXT ${DesktopAbschnitt} "Ein Symbol für ${NAME} auf dem Desktop."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Everything in the program folder goes; each player's own folder stays.
Section "Uninstall"
  Delete "$INSTDIR\Zaubertafel.exe"
  Delete "$INSTDIR\zauber-raetsel.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LICENSE.data.txt"
  RMDir /r "$INSTDIR\daten"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  DeleteRegKey HKLM "${DEINSTALLATION}"
  DeleteRegKey HKLM "Software\${NAME}"
SectionEnd
