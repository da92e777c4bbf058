; The setup of Velmora Quindle: for the current user, without administrator rights.
;
;   makensis -DVERSION=1.0 -DSTAGE=<folder with Quindle.exe and Quindle.chm> -DOUTFILE=<setup.exe> Quindle.nsi
;
; scripts/release.sh runs it. The installed program keeps its settings in the registry
; (HKCU\Software\Velmora\Quindle) and its event files in %APPDATA%\Velmora\Quindle\; the setup
; leaves both alone, and the uninstaller deletes them only when the user says so.
;
; Exit codes: 0 done, 1 cancelled by the user, 2 stopped (a running copy did not end).

Unicode true
; The program is x86-64 only, and so is the setup: it runs wherever the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!ifndef VERSION | STAGE | OUTFILE
  !error "VERSION, STAGE and OUTFILE are defined on the command line (see the head of this file)"
!endif

!define PRODUCT "Velmora Quindle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Velmora\Quindle"
!define APP_CLASS "VelmoraQuindleApp"
!define CLOSE_MESSAGE "Velmora.Quindle.Close"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
; An installed copy is upgraded where it is; /D= on the command line wins over both.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

; Like the program's own version resource, without a copyright line.
!pragma warning disable 9100
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "CompanyName" "Velmora"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} – Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "InternalName" "Quindle-Setup"
VIAddVersionKey /LANG=1031 "OriginalFilename" "Quindle-${VERSION}-Setup.exe"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"

Var WasRunning   ; 1 when a running copy was ended before the files were replaced
Var FinishText

!define MUI_ICON "../resources/Quindle.ico"
!define MUI_UNICON "../resources/Quindle.ico"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert ${PRODUCT} ${VERSION} für Ihr Benutzerkonto. \
Administratorrechte sind dafür nicht nötig.$\r$\n$\r$\nIst ${PRODUCT} schon installiert, wird es \
an seinem Ort aktualisiert; Einstellungen, Feiertage, Geburtstage und Termine bleiben erhalten. \
Ein laufendes ${PRODUCT} wird dazu beendet und danach wieder gestartet.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quindle.exe"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} jetzt starten"
!define MUI_PAGE_CUSTOMFUNCTION_PRE FinishPre
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

; Asks a running copy to end the way its menu item "Schließen" ends it (the program saves its
; settings and removes its icon), and waits for it; never forces it. Sets $WasRunning. When it
; does not end, the user may retry or give up; a silent run gives up, and the run stops with exit
; code 2.
!macro CLOSE_RUNNING un
Function ${un}CloseRunning
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $WasRunning 0
  System::Call 'user32::RegisterWindowMessageW(w "${CLOSE_MESSAGE}") i .r1'
  again:
    FindWindow $0 "${APP_CLASS}" "${PRODUCT}"
    IntCmp $0 0 ended
    StrCpy $WasRunning 1
    DetailPrint "${PRODUCT} wird beendet …"
    ; The process, to wait for its end once the window is gone: its file is free only then.
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2)'
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3' ; SYNCHRONIZE
    SendMessage $0 $1 0 0 $2 /TIMEOUT=5000
    StrCpy $2 0
    poll:
      IsWindow $0 0 gone
      IntOp $2 $2 + 1
      IntCmp $2 50 stuck
      Sleep 100
      Goto poll
    gone:
    ${If} $3 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r3, i 5000) i'
    ${EndIf}
    stuck:
    ${If} $3 P<> 0
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
    IsWindow $0 0 again
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} läuft noch und konnte nicht beendet werden. \
Bitte beenden Sie das Programm über sein Menü im Infobereich („Schließen“) und wählen Sie „Wiederholen“." \
      /SD IDCANCEL IDRETRY again
    DetailPrint "${PRODUCT} läuft noch: abgebrochen."
    SetErrorLevel 2
    Abort
  ended:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

Section
  SetShellVarContext current
  Call CloseRunning
  SetOutPath "$INSTDIR"
  File "${STAGE}/Quindle.exe"
  File "${STAGE}/Quindle.chm"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The holidays of ten years, as the portable download has them, into the data folder; a file
  ; the user has there already, edited or not, stays as it is.
  SetOutPath "$APPDATA\Velmora\Quindle"
  SetOverwrite off
  File "${STAGE}/Daten/Feiertage.ini"
  SetOverwrite on
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Quindle.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quindle.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ${If} $WasRunning = 1
    Exec '"$INSTDIR\Quindle.exe"'
  ${EndIf}
SectionEnd

Function FinishPre
  ${If} $WasRunning = 1
    StrCpy $FinishText "${PRODUCT} ${VERSION} ist installiert und läuft wieder im Infobereich.$\r$\n$\r$\n\
Klicken Sie auf Fertigstellen, um den Assistenten zu schließen."
  ${Else}
    StrCpy $FinishText "${PRODUCT} ${VERSION} ist installiert. Sie finden es im Startmenü.$\r$\n$\r$\n\
Klicken Sie auf Fertigstellen, um den Assistenten zu schließen."
  ${EndIf}
FunctionEnd

; The program runs again already: no second start.
Function FinishShow
  ${If} $WasRunning = 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.CloseRunning
  Delete "$INSTDIR\Quindle.exe"
  Delete "$INSTDIR\Quindle.chm"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The autostart entry, when it starts this copy: quoted as the program writes it, or without
  ; quotes as older versions did (StrCmp ignores case).
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${If} $0 == '"$INSTDIR\Quindle.exe"'
  ${OrIf} $0 == "$INSTDIR\Quindle.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Sollen auch Ihre Einstellungen und Ihre Feiertage, \
Geburtstage und Termine gelöscht werden?$\r$\n$\r$\nWählen Sie „Nein“, bleiben sie für eine spätere \
Installation erhalten." /SD IDNO IDNO keep
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    Delete "$APPDATA\Velmora\Quindle\Feiertage.ini"
    Delete "$APPDATA\Velmora\Quindle\Geburtstage.ini"
    Delete "$APPDATA\Velmora\Quindle\Termine.ini"
    RMDir "$APPDATA\Velmora\Quindle"
    RMDir "$APPDATA\Velmora"
  keep:
SectionEnd
