; The installer of the application: a per-user install (no administrator rights)
; into %LOCALAPPDATA%\Programs\RMChart demo, the program with rmchart.dll,
; rmcrender, the sample charts and pictures beside it (the program opens them
; from its working folder, which the Start-menu shortcut sets to that folder),
; the documents, and an uninstaller that removes every file it installed.
; The program saves the user's charts into that working folder too, under any
; name, samples' names included: a sample is put down only where no file of its
; name is, and removed only while it holds what was installed, so that
; installing again, upgrading and uninstalling keep every chart of the user.
; Built by dist/CMakeLists.txt (target "installer"):
;   makensis -DVERSION=1.1.0 -DSTAGE=<the application's folder> -DFILES=<files.nsh>
;            -DICON=<the program's icon> -DOUTFILE=<setup.exe> chartdemo.nsi
; Its pages are English or Russian, as the user's Windows language is.
Unicode true
!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef STAGE
  !error "STAGE is not defined"
!endif
!ifndef ICON
  !error "ICON is not defined"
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
BrandingText "${APPNAME} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APPNAME}"
VIAddVersionKey "CompanyName" "Numbra"
VIAddVersionKey "FileDescription" "${APPNAME} setup"
VIAddVersionKey "FileVersion" "${VERSION}.0"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!include "MUI2.nsh"
!include "FileFunc.nsh"

; The program's own icon for the installer and the uninstaller.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to start the program, ticked.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION NuStartProgram
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for a Windows language that has none here; of
; these, the installer takes the user's (GetUserDefaultUILanguage).
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString NuKeptSample ${LANG_ENGLISH} "Kept (a file of that name is there):"
LangString NuKeptSample ${LANG_RUSSIAN} "Оставлен (файл с таким именем уже есть):"
LangString NuKeptChanged ${LANG_ENGLISH} "Kept (changed since it was installed):"
LangString NuKeptChanged ${LANG_RUSSIAN} "Оставлен (изменён после установки):"

; The program as the Start-menu shortcut starts it: in its own folder, where
; its samples are.
Function NuStartProgram
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\chartdemo.exe"'
FunctionEnd

!include "LogicLib.nsh"

; A sample chart or picture, put down unless a file of that name is there:
; that file is the user's chart saved under the sample's name, or the sample
; put down before.
!macro NU_INSTALL_SAMPLE name
  ${If} ${FileExists} "$INSTDIR\${name}"
    DetailPrint "$(NuKeptSample) ${name}"
  ${Else}
    File "${STAGE}/${name}"
  ${EndIf}
!macroend

; Removes a sample only while it holds the bytes that were installed, which
; the uninstaller carries: a chart the user saved over it stays.
!macro NU_UNINSTALL_SAMPLE name
  File "/oname=$PLUGINSDIR\installed.tmp" "${STAGE}/${name}"
  StrCpy $0 "$INSTDIR\${name}"
  StrCpy $1 "$PLUGINSDIR\installed.tmp"
  Call un.NuSameFile
  ${If} $2 == 1
    Delete "$INSTDIR\${name}"
  ${ElseIf} ${FileExists} "$INSTDIR\${name}"
    DetailPrint "$(NuKeptChanged) ${name}"
  ${EndIf}
  Delete "$PLUGINSDIR\installed.tmp"
!macroend

; NU_INSTALL_FILES and NU_UNINSTALL_FILES, written by dist/CMakeLists.txt from the file list.
!include "${FILES}"

; $2 := 1 when the files $0 and $1 hold the same bytes, else 0 (also when one
; cannot be read). The samples are a few kilobytes: byte by byte is quick enough.
Function un.NuSameFile
  StrCpy $2 0
  ClearErrors
  FileOpen $3 "$0" r
  IfErrors nu_same_done
  FileOpen $4 "$1" r
  IfErrors nu_same_close
  FileSeek $3 0 END $5
  FileSeek $4 0 END $6
  ${If} $5 == $6
    FileSeek $3 0 SET
    FileSeek $4 0 SET
    StrCpy $2 1
    ${DoWhile} $5 > 0
      FileReadByte $3 $7
      FileReadByte $4 $8
      ${If} $7 != $8
        StrCpy $2 0
        ${Break}
      ${EndIf}
      IntOp $5 $5 - 1
    ${Loop}
  ${EndIf}
  FileClose $4
nu_same_close:
  FileClose $3
nu_same_done:
FunctionEnd

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro NU_INSTALL_FILES
  ; What an earlier version installed and this one no longer ships: its
  ; uninstaller, replaced below, was the one that knew them.
  Delete "$INSTDIR\docs\text-encoding.md"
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
  ; The product has no web site: help and "about" are its README, opened from the entry.
  WriteRegStr HKCU "${UNINSTKEY}" "HelpLink" "$INSTDIR\README.txt"
  WriteRegStr HKCU "${UNINSTKEY}" "URLInfoAbout" "$INSTDIR\README.txt"
  WriteRegStr HKCU "${UNINSTKEY}" "Readme" "$INSTDIR\README.txt"
  ; What the folder holds now, in KiB, as Settings shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTKEY}" "EstimatedSize" "$0"
SectionEnd

; Removes what the installer put there, file by file, and the folder when that
; leaves it empty: charts the user saved there stay (samples the user saved
; over among them), and so does a folder chosen by the user that held other
; files before.
Section "Uninstall"
  SetShellVarContext current
  InitPluginsDir
  !insertmacro NU_UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\docs\images"
  RMDir "$INSTDIR\docs"
  RMDir "$INSTDIR"
  ; The folder of per-user programs, when the install made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  DeleteRegKey HKCU "${UNINSTKEY}"
SectionEnd
