#pragma once

#include "DeviceRecords.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

// Asks for a file name, starting at `fileName` in the user's documents, and
// writes the table that `table` gives in the CSV form of this user's
// regional settings, whole or not at all. False if the user cancelled or the
// file could not be written (the user is told, under `title`).
bool saveSpreadsheetFile(QWidget* parent, const QString& title, const QString& fileName,
                         const std::function<std::string(RecordFormat)>& table);
