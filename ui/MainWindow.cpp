#include "MainWindow.h"

#include "AboutDialog.h"
#include "ColumnArea.h"
#include "ColumnMenu.h"
#include "NetworksDialog.h"
#include "TargetsDialog.h"
#include "DebugLog.h"
#include "DeviceFilterBar.h"
#include "DeviceList.h"
#include "DiscoveryTask.h"
#include "Row.h"
#include "ScanFeedback.h"
#include "WhitePanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

DiscoveryTask* discoveryTask = nullptr;
QVBoxLayout* rowLayout = nullptr;
QLabel* searchLabel = nullptr;
DeviceList* deviceList = nullptr;

std::unique_ptr<QScrollArea> createMainWindow(Settings* settings)
{
    // White without a style sheet, which every row would pay for.
    auto* widget = new WhitePanel(nullptr);
    widget->setObjectName("mainwidget");

    rowLayout = new QVBoxLayout(widget);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // The column takes on the height of a new row at once; otherwise showing
    // a row squeezes every row above it until the scroll area catches up.
    rowLayout->setSizeConstraint(QLayout::SetMinimumSize);

    auto* label = newColumnNotice(QCoreApplication::translate("QObject", "No Brenk devices found, searching ..."));
    rowLayout->addWidget(label);
    searchLabel = label;
    addDiagnosisLabel(rowLayout, label, discoveryTask ? discoveryTask->status() : TransportStatus{});

    // Only its width is needed.
    auto* measuringRow = new Row(nullptr);

    rowLayout->addStretch(0);

    auto* license = new QPushButton(nullptr);
    license->setText("License Notice");
    license->setFlat(true);
    license->setStyleSheet("text-align:left;color:grey;");
    QObject::connect(license, &QAbstractButton::clicked, showLicenseNotice);
    rowLayout->addWidget(license);

    auto* list = new DeviceList(rowLayout);

    auto area = std::make_unique<ColumnArea>(nullptr);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(widget);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWindowTitle(QString("Brenk Discover ") + "5403");

    debugLine("widget->width() %u\r\n", static_cast<unsigned>(widget->width()));
    debugLine("area.width() %u\r\n", static_cast<unsigned>(area->width()));

    const auto width = measuringRow->width() + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    delete measuringRow;
    area->setMinimumWidth(width);
    area->setMaximumWidth(width);
    area->setMinimumHeight(200);
    area->resize(width, 400);

    auto* filter = new DeviceFilterBar(list, area.get());
    area->setTopBar(filter);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_F), area.get());
    QObject::connect(find, &QShortcut::activated, filter, &DeviceFilterBar::open);
    auto* menu = new ColumnMenu(list, widget, area.get(), settings);
    auto* window = area.get();
    QObject::connect(menu, &ColumnMenu::scanOtherNetworks, window, [window] {
        if (!discoveryTask)
            return;
        auto* dialog = new TargetsDialog(*discoveryTask, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
    QObject::connect(menu, &ColumnMenu::chooseNetworks, window, [window] {
        if (!discoveryTask)
            return;
        auto* dialog = new NetworksDialog(*discoveryTask, listLocalNetworks, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
    QObject::connect(menu, &ColumnMenu::about, window, [window] {
        auto* dialog = new AboutDialog(window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
    return area;
}

QLabel* newColumnNotice(const QString& text)
{
    auto* label = new QLabel(nullptr);
    label->setText(text);
    label->setStyleSheet("QWidget{font: 11pt \"MS Shell Dlg 2\";text-align:\"center\"}");
    label->setMargin(16);
    return label;
}

QString licenseNoticeText()
{
    QFile file(":/license_notice.txt");
    file.open(QIODevice::ReadOnly);
    auto bytes = file.readAll();
    const auto end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

void showLicenseNotice()
{
    auto* notice = new QTextEdit(nullptr);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setText(licenseNoticeText());
    notice->show();
}
