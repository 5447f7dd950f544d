#include "SpreadsheetFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QSaveFile>

QString saveSpreadsheetFile(QWidget* parent, const QString& title, const QString& fileName,
                         const std::function<std::string(RecordFormat)>& table)
{
    QFileDialog dialog(parent, title, fileName, QCoreApplication::translate("ColumnMenu", "CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const auto name = dialog.selectedFiles().first();

    // Split into columns by the spreadsheet of this user's regional settings.
    const auto bytes = table(spreadsheetCsvFormat(QLocale::system().decimalPoint().toLatin1()));
    // Written whole or not at all: an old file is not left half replaced.
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit())
        return name;
    QMessageBox::warning(parent, title,
                         QCoreApplication::translate("ColumnMenu", "The list could not be saved to %1: %2")
                             .arg(QDir::toNativeSeparators(name), file.errorString()));
    return {};
}
