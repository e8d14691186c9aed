; The installer of the application: a per-user install (no administrator rights)
; into %LOCALAPPDATA%\Programs\RMChart demo, the program with rmchart.dll,
; rmcrender, the sample charts and pictures beside it (the program opens them
; from its working folder, which the Start-menu shortcut sets to that folder),
; the documents, and an uninstaller that removes every file it installed.
; Built by dist/CMakeLists.txt (target "installer"):
;   makensis -DVERSION=1.1.0 -DSTAGE=<the application's folder> -DOUTFILE=<setup.exe> chartdemo.nsi
Unicode true
!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef STAGE
  !error "STAGE is not defined"
!endif
!define APPNAME "RMChart demo"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RMChartDemo"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
; asInvoker: the installer runs with the user's rights and writes only the user's
; folders and HKCU.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APPNAME}"
InstallDirRegKey HKCU "${UNINSTKEY}" "InstallLocation"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APPNAME}"
VIAddVersionKey "CompanyName" "Numbra"
VIAddVersionKey "FileDescription" "${APPNAME} setup"
VIAddVersionKey "FileVersion" "${VERSION}.0"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

LicenseData "${STAGE}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; NU_INSTALL_FILES and NU_UNINSTALL_FILES, written by dist/CMakeLists.txt from the file list.
!include "${FILES}"

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro NU_INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts in $INSTDIR (the output path), where the samples are.
  CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\chartdemo.exe" "" "$INSTDIR\chartdemo.exe" 0
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTKEY}" "Publisher" "Numbra"
  WriteRegStr HKCU "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\chartdemo.exe"
  WriteRegStr HKCU "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file, and the folder when that
; leaves it empty: charts the user saved there stay, and so does a folder chosen
; by the user that held other files before.
Section "Uninstall"
  SetShellVarContext current
  !insertmacro NU_UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\docs"
  RMDir "$INSTDIR"
  ; The folder of per-user programs, when the install made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  DeleteRegKey HKCU "${UNINSTKEY}"
SectionEnd
