; The installer's texts: NSIS's own for its pages, and those of this
; installer, in English and German. The installer shows those of the user's
; Windows display language, as the program does, and English for any other.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"

LangString EarlierCopy ${LANG_ENGLISH} "Removing the copy installed earlier in $R0"
LangString EarlierCopy ${LANG_GERMAN} "Die früher installierte Kopie in $R0 wird entfernt"
LangString EarlierCopyFailed ${LANG_ENGLISH} "The earlier copy's uninstaller ended with exit code $R1"
LangString EarlierCopyFailed ${LANG_GERMAN} "Das Deinstallationsprogramm der früheren Kopie endete mit dem Exit-Code $R1"

LangString FirewallAdding ${LANG_ENGLISH} "Windows Firewall: letting replies on UDP port 50502 through to $INSTDIR\${PROGRAM}"
LangString FirewallAdding ${LANG_GERMAN} "Windows-Firewall: Antworten auf UDP-Port 50502 werden zu $INSTDIR\${PROGRAM} durchgelassen"
LangString FirewallRefused ${LANG_ENGLISH} "Windows Firewall: the rule could not be added (netsh: $0)"
LangString FirewallRefused ${LANG_GERMAN} "Windows-Firewall: Die Regel konnte nicht hinzugefügt werden (netsh: $0)"
LangString FirewallRefusedBox ${LANG_ENGLISH} "Windows Firewall could not be told to let replies through to ${PRODUCT} (netsh: $0).$\r$\n$\r$\nDevices that answer by broadcast may not be found. Allow the program in Windows Security (Firewall & network protection, Allow an app through firewall), or run this installer again as an administrator."
LangString FirewallRefusedBox ${LANG_GERMAN} "Die Windows-Firewall konnte nicht angewiesen werden, Antworten an ${PRODUCT} durchzulassen (netsh: $0).$\r$\n$\r$\nGeräte, die per Broadcast antworten, werden dann womöglich nicht gefunden. Lassen Sie das Programm in Windows-Sicherheit zu (Firewall- & Netzwerkschutz, Zugriff von App durch Firewall zulassen), oder führen Sie dieses Installationsprogramm erneut als Administrator aus."
