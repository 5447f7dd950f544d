; The Windows installer of Brenk Discover, made by scripts/build-windows with
; Debian's makensis from the folder that also goes into the zip:
;   makensis -DVERSION=1.2.3 -DBITS=32|64 -DSOURCE=<folder> -DREMOVE=<nsh>
;            -DICON=<ico> -DOUTFILE=<setup.exe> installer.nsi
; REMOVE lists the folder's files and subfolders for the uninstaller, which
; removes only what was installed.
; A per-machine install under Program Files, a Start-menu entry, an entry in
; Apps & Features, and inbound allow rules of Windows Firewall for the
; installed program and its command line on UDP port 50502, where devices
; send their replies.
; Exit codes besides NSIS' own: 3 when the rule could not be added.

Unicode true
!if ${BITS} == 64
    ; The 64-bit program's installer is a 64-bit program itself.
    Target amd64-unicode
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Brenk Discover"
!define PUBLISHER "Brenk"
!define PROGRAM "brenk_discover.exe"
; One rule per build, so that a 32-bit and a 64-bit copy side by side keep
; theirs, and the firewall's list tells them apart.
!define RULE "Brenk Discover (${BITS}-bit)"
!define CLI "brenk-discover-cli.exe"
!define CLI_RULE "Brenk Discover command line (${BITS}-bit)"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\BrenkDiscover"
!define NETSH '"$SYSDIR\netsh.exe" advfirewall firewall'

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
!if ${BITS} == 64
    InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
    InstallDir "$PROGRAMFILES\${PRODUCT}"
!endif
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup (${BITS}-bit)"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; Without a rule, Windows drops replies that devices broadcast, and
    ; unicast ones that come late. A rule left by an earlier installation,
    ; perhaps for another folder, goes first; that there is none is fine.
    DetailPrint "Windows Firewall: letting replies on UDP port 50502 through to $INSTDIR\${PROGRAM}"
    nsExec::ExecToLog '${NETSH} delete rule name="${RULE}"'
    Pop $0
    nsExec::ExecToLog '${NETSH} add rule name="${RULE}" dir=in action=allow program="$INSTDIR\${PROGRAM}" protocol=udp localport=50502 profile=any enable=yes'
    Pop $0
    ; The command line, for commissioning from a plan, needs the replies too.
    nsExec::ExecToLog '${NETSH} delete rule name="${CLI_RULE}"'
    Pop $1
    nsExec::ExecToLog '${NETSH} add rule name="${CLI_RULE}" dir=in action=allow program="$INSTDIR\${CLI}" protocol=udp localport=50502 profile=any enable=yes'
    Pop $1
    ${If} $0 == "0"
        StrCpy $0 $1
    ${EndIf}
    ${If} $0 != "0"
        DetailPrint "Windows Firewall: the rule could not be added (netsh: $0)"
        MessageBox MB_OK|MB_ICONEXCLAMATION "Windows Firewall could not be told to let replies through to ${PRODUCT} (netsh: $0).$\r$\n$\r$\nDevices that answer by broadcast may not be found. Allow the program in Windows Security (Firewall & network protection, Allow an app through firewall), or run this installer again as an administrator." /SD IDOK
        SetErrorLevel 3
    ${EndIf}
SectionEnd

Section Uninstall
    nsExec::ExecToLog '${NETSH} delete rule name="${RULE}"'
    Pop $0
    nsExec::ExecToLog '${NETSH} delete rule name="${CLI_RULE}"'
    Pop $0
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
