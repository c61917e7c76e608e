; installer.nsi: the board's Windows installer (makensis, from scripts/windows). The same
; folder as the zip's: the programs, the data set and the papers, in Program Files\kxboard;
; a Start menu entry that opens the board in the players' folder (Documents\kxboard), .gmf
; files shown with the game files' icon and opened in the board, and an uninstaller that takes
; all of it away again (the players' folder stays). /S installs and uninstalls silently.
;   makensis -DVERSION=1.2.0 -DSOURCE=DIR -DOUTFILE=kxboard-1.2.0-setup.exe installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "x64.nsh"

Name "kxboard ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\kxboard"
InstallDirRegKey HKLM "Software\kxboard" "InstallDir"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "kxboard"
VIAddVersionKey "FileDescription" "kxboard ${VERSION} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define UNINSTALL "Software\Microsoft\Windows\CurrentVersion\Uninstall\kxboard"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "kxboard"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\kxboard" "InstallDir" "$INSTDIR"

  CreateShortCut "$SMPROGRAMS\kxboard.lnk" "$INSTDIR\kxboard.exe" "--home" "$INSTDIR\kxboard.exe" 0

  ; .gmf: a kxboard game file, with its icon, opened in the players' folder as the menu does.
  WriteRegStr HKLM "Software\Classes\.gmf" "" "kxboard.game"
  WriteRegStr HKLM "Software\Classes\kxboard.game" "" "kxboard game file"
  WriteRegStr HKLM "Software\Classes\kxboard.game\DefaultIcon" "" "$INSTDIR\kxboard.exe,1"
  WriteRegStr HKLM "Software\Classes\kxboard.game\shell\open\command" "" '"$INSTDIR\kxboard.exe" --home "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\kxboard.exe\SupportedTypes" ".gmf" ""

  WriteRegStr HKLM "${UNINSTALL}" "DisplayName" "kxboard"
  WriteRegStr HKLM "${UNINSTALL}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL}" "DisplayIcon" "$INSTDIR\kxboard.exe,0"
  WriteRegStr HKLM "${UNINSTALL}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL}" "NoRepair" 1
  ; Explorer shows the new icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "kxboard needs 64-bit Windows."
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\kxboard.lnk"
  ; Only the files the installer put there (a list of the installed tree), then the folder
  ; when nothing else is left in it.
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKLM "Software\Classes\.gmf" ""
  StrCmp $0 "kxboard.game" 0 +2
    DeleteRegKey HKLM "Software\Classes\.gmf"
  DeleteRegKey HKLM "Software\Classes\kxboard.game"
  DeleteRegKey HKLM "Software\Classes\Applications\kxboard.exe"
  DeleteRegKey HKLM "${UNINSTALL}"
  DeleteRegKey HKLM "Software\kxboard"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
