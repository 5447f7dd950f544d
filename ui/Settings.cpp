#include "Settings.h"

#include "DebugLog.h"
#include "WindowPlace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>

namespace {

const char placeLeft[] = "window/left";
const char placeTop[] = "window/top";
const char placeWidth[] = "window/width";
const char placeHeight[] = "window/height";
const char targetsKey[] = "scan/targets";
const char csvFolderKey[] = "export/csvFolder";
const char viewKey[] = "list/view";
const char sortColumnKey[] = "list/sortColumn";
const char sortOrderKey[] = "list/sortOrder";
const char uncheckedKey[] = "scan/uncheckedNetworks";

// Far beyond any desktop: a larger value is no place that a window had.
const int farthest = 1 << 20;

bool isText(const QVariant& value)
{
    return value.type() == QVariant::String || value.type() == QVariant::ByteArray;
}

} // namespace

Settings::Settings()
    : Settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Brenk", "Brenk Discover"))
{
}

Settings::Settings(std::unique_ptr<QSettings> store)
    : store(std::move(store))
{
}

void Settings::reset()
{
    store->clear();
    store->sync();
}

QVariant Settings::read(const char* key) const
{
    const auto value = store->value(key);
    if (!value.isValid())
        ignored(key, "missing");
    return value;
}

void Settings::ignored(const char* key, const char* why) const
{
    debugLine("setting %s %s, the default is used\r\n", key, why);
}

// A whole number: an ini file's text, or the registry's DWORD.
bool Settings::readInt(const char* key, int lowest, int highest, int* value) const
{
    const auto found = read(key);
    if (!found.isValid())
        return false;
    bool ok = false;
    qlonglong number = 0;
    if (isText(found))
        number = found.toString().trimmed().toLongLong(&ok);
    else if (found.type() == QVariant::Int || found.type() == QVariant::UInt || found.type() == QVariant::LongLong ||
             found.type() == QVariant::ULongLong)
        number = found.toLongLong(&ok);
    if (!ok) {
        ignored(key, "is no whole number");
        return false;
    }
    if (number < lowest || number > highest) {
        ignored(key, "is out of range");
        return false;
    }
    *value = int(number);
    return true;
}

// A list of texts: an ini file's comma-separated list or single text, or the
// registry's multi-string.
QStringList Settings::readTexts(const char* key) const
{
    const auto found = read(key);
    if (!found.isValid())
        return {};
    if (isText(found))
        return found.toString().isEmpty() ? QStringList() : QStringList{found.toString()};
    if (found.type() == QVariant::StringList)
        return found.toStringList();
    ignored(key, "is no list of texts");
    return {};
}

void Settings::write(const char* key, const QVariant& value)
{
    store->setValue(key, value);
    store->sync();
    if (store->status() == QSettings::AccessError && !writeFailureSaid) {
        writeFailureSaid = true;
        debugLine("cannot write the settings to %s: they are not kept\r\n", store->fileName().toUtf8().constData());
    }
}

// An ini file keeps an empty list as no value at all; an empty text is none
// that reads back as an empty list.
void Settings::writeTexts(const char* key, const QStringList& texts)
{
    write(key, texts.isEmpty() ? QVariant(QString()) : QVariant(texts));
}

// The corner in the screen's pixels, the size in the program's.
QRect Settings::windowPlace(const QMargins& frame) const
{
    int left, top, width, height;
    if (!readInt(placeLeft, -farthest, farthest, &left) || !readInt(placeTop, -farthest, farthest, &top) ||
        !readInt(placeWidth, 1, farthest, &width) || !readInt(placeHeight, 1, farthest, &height))
        return {};
    const auto place = placeOnScreens(QPoint(left, top), QSize(width, height), frame, screenAreas());
    if (place.isNull())
        ignored("window", "lies on no screen");
    return place;
}

void Settings::setWindowPlace(const QRect& place)
{
    const auto corner = toScreenPixels(place, screenAreas());
    write(placeLeft, corner.x());
    write(placeTop, corner.y());
    write(placeWidth, place.width());
    write(placeHeight, place.height());
}

std::vector<ScanTarget> Settings::targets() const
{
    std::vector<ScanTarget> targets;
    for (const auto& text : readTexts(targetsKey)) {
        if (addScanTarget(text.toStdString(), &targets) != TargetProblem::None)
            debugLine("setting %s: target \"%s\" ignored\r\n", targetsKey, text.toUtf8().constData());
    }
    return targets;
}

void Settings::setTargets(const std::vector<ScanTarget>& targets)
{
    QStringList texts;
    for (const auto& target : targets)
        texts << QString::fromStdString(target.text);
    writeTexts(targetsKey, texts);
}

QString Settings::defaultCsvFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Settings::csvFolder() const
{
    const auto documents = defaultCsvFolder();
    const auto found = read(csvFolderKey);
    if (!found.isValid())
        return documents;
    if (!isText(found)) {
        ignored(csvFolderKey, "is no text");
        return documents;
    }
    const QFileInfo folder(found.toString());
    if (!folder.isAbsolute() || !folder.isDir()) {
        ignored(csvFolderKey, "is no folder");
        return documents;
    }
    return folder.absoluteFilePath();
}

void Settings::setCsvFolder(const QString& folder)
{
    write(csvFolderKey, QDir::toNativeSeparators(folder));
}

Settings::View Settings::view() const
{
    const auto found = read(viewKey);
    if (found.isValid() && isText(found) && (found.toString() == "cards" || found.toString() == "details"))
        return found.toString() == "details" ? View::Details : View::Cards;
    if (found.isValid())
        ignored(viewKey, "is neither cards nor details");
    return View::Cards;
}

void Settings::setView(View view)
{
    write(viewKey, view == View::Details ? "details" : "cards");
}

int Settings::sortColumn(int columns) const
{
    int column = -1;
    return readInt(sortColumnKey, -1, columns - 1, &column) ? column : -1;
}

Qt::SortOrder Settings::sortOrder() const
{
    const auto found = read(sortOrderKey);
    if (found.isValid() && isText(found) &&
        (found.toString() == "ascending" || found.toString() == "descending"))
        return found.toString() == "descending" ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (found.isValid())
        ignored(sortOrderKey, "is neither ascending nor descending");
    return Qt::AscendingOrder;
}

void Settings::setSort(int column, Qt::SortOrder order)
{
    write(sortColumnKey, column);
    write(sortOrderKey, order == Qt::DescendingOrder ? "descending" : "ascending");
}

QStringList Settings::uncheckedNetworks() const
{
    QStringList keys;
    for (const auto& key : readTexts(uncheckedKey)) {
        if (key.trimmed().isEmpty())
            ignored(uncheckedKey, "holds an empty network");
        else if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

void Settings::setUncheckedNetworks(const QStringList& keys)
{
    writeTexts(uncheckedKey, keys);
}
