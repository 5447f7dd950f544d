; The Windows installer of Brenk Discover, made by scripts/build-windows
; (through scripts/lib/make-installer) with Debian's makensis from the folder
; that also goes into the zip:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3 -DBITS=32|64 -DSOURCE=<folder>
;            -DREMOVE=<nsh> -DICON=<ico> -DOUTFILE=<setup.exe> installer.nsi
; REMOVE lists the folder's files and subfolders for the uninstaller, which
; removes only what was installed.
; A per-machine install under Program Files, a Start-menu entry, an entry in
; Apps & Features, and inbound allow rules of Windows Firewall for the
; installed program and its command line on UDP port 50502, where devices
; send their replies.
; The 32-bit and the 64-bit build each have their own of all of these, named
; with their bitness, so that either can be installed and removed beside the
; other. An earlier copy of the same bitness is removed first, wherever it
; is. Texts in English and German, as the user's Windows display language
; is; English for any other.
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
; The name of this build's rule, Start-menu entry and Apps & Features entry.
!define BUILD_NAME "${PRODUCT} (${BITS}-bit)"
!define RULE "${BUILD_NAME}"
!define SHORTCUT "$SMPROGRAMS\${BUILD_NAME}.lnk"
; Windows keeps the keys of 32-bit programs apart from those of 64-bit ones,
; so each build has a key of its own under the same name.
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

; After the pages: NSIS loads each language's texts for the pages declared.
!include "installer-texts.nsh"

Function .onInit
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; A copy installed earlier, in this folder or another, is removed by its own
; uninstaller, silently: left in place, its uninstaller would later delete
; this copy's rule, Start-menu entry and key, and the files that this
; version no longer ships would stay. Its folder is kept while the
; uninstaller runs from it, then removed once empty.
Function RemoveEarlierCopy
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 == ""
    ${OrIfNot} ${FileExists} "$R0\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "$(EarlierCopy)"
    ExecWait '"$R0\uninstall.exe" /S _?=$R0' $R1
    ${If} $R1 != "0"
        DetailPrint "$(EarlierCopyFailed)"
    ${EndIf}
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
FunctionEnd

Section
    Call RemoveEarlierCopy
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${BUILD_NAME}"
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
    DetailPrint "$(FirewallAdding)"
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
        DetailPrint "$(FirewallRefused)"
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(FirewallRefusedBox)" /SD IDOK
        SetErrorLevel 3
    ${EndIf}
SectionEnd

Section Uninstall
    nsExec::ExecToLog '${NETSH} delete rule name="${RULE}"'
    Pop $0
    nsExec::ExecToLog '${NETSH} delete rule name="${CLI_RULE}"'
    Pop $0
    Delete "${SHORTCUT}"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
