#pragma once

#include "DeviceRecords.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

// Asks for a file name, starting at the path `fileName`, and writes the
// table that `table` gives in the CSV form of this user's regional settings,
// whole or not at all. Returns the file written; empty if the user cancelled
// or the file could not be written (the user is told, under `title`).
QString saveSpreadsheetFile(QWidget* parent, const QString& title, const QString& fileName,
                         const std::function<std::string(RecordFormat)>& table);
