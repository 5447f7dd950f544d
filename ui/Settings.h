#pragma once

#include "ListChoice.h"
#include "ScanTargets.h"

#include <QMargins>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the window remembers from one run to the next, through QSettings: the
// registry under HKEY_CURRENT_USER\Software\Brenk\Brenk Discover on Windows,
// an ini file under the user's config folder on Linux
// (~/.config/Brenk/Brenk Discover.conf). A value that is missing, of the
// wrong type or out of range is ignored with one debug line, and the default
// is used; a store that cannot be written is said once, and the program goes
// on with what it has.
class Settings
{
public:
    using View = ListChoice::View;

    // The user's own store.
    Settings();
    // Another store: a test's ini file.
    explicit Settings(std::unique_ptr<QSettings> store);

    // Forgets everything: the next reads give the defaults.
    void reset();

    // Where the window was (its frame's corner and the size inside it), moved
    // onto its screen at this display scale where it would stick out, with
    // room for `frame`, its title bar and borders; a null rectangle when it
    // was on no screen that exists now.
    QRect windowPlace(const QMargins& frame = {}) const;
    void setWindowPlace(const QRect& place);

    // The scan targets beyond the local networks, by the dialog's rule; none
    // by default.
    std::vector<ScanTarget> targets() const;
    void setTargets(const std::vector<ScanTarget>& targets);

    // The folder where the last CSV was saved, while it exists; the user's
    // documents folder by default.
    QString csvFolder() const;
    static QString defaultCsvFolder();
    void setCsvFolder(const QString& folder);

    // The device view; cards by default.
    View view() const;
    void setView(View view);

    // The column the list is sorted by, of `columns`; -1, the order of first
    // answer, by default.
    int sortColumn(int columns) const;
    Qt::SortOrder sortOrder() const;
    void setSort(int column, Qt::SortOrder order);

    // The networks not to scan, each by the key of its adapter and network;
    // none by default.
    QStringList uncheckedNetworks() const;
    void setUncheckedNetworks(const QStringList& keys);

private:
    QVariant read(const char* key) const;
    bool readInt(const char* key, int lowest, int highest, int* value) const;
    QStringList readTexts(const char* key) const;
    void ignored(const char* key, const char* why) const;
    void write(const char* key, const QVariant& value);
    void writeTexts(const char* key, const QStringList& texts);

    std::unique_ptr<QSettings> store;
    bool writeFailureSaid = false;
};
