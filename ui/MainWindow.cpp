#include "MainWindow.h"

#include "AboutDialog.h"
#include "AssignDialog.h"
#include "CardSelection.h"
#include "ColumnArea.h"
#include "ColumnMenu.h"
#include "NetworksDialog.h"
#include "TargetsDialog.h"
#include "DebugLog.h"
#include "DetailsNotices.h"
#include "DeviceCountsLine.h"
#include "DeviceFilterBar.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "DeviceTable.h"
#include "DiscoveryTask.h"
#include "ListChoice.h"
#include "OpenPlan.h"
#include "PlanApply.h"
#include "PlanApplyWindow.h"
#include "PlanFileDrop.h"
#include "Row.h"
#include "ScanFeedback.h"
#include "Settings.h"
#include "WhitePanel.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The cards keep the column's fixed width; the details view may take the
// width its columns want, up to the screen's.
void showView(ColumnArea* area, QWidget* details, DeviceTable* table, DeviceList* list, ListChoice::View view,
              int cardsWidth)
{
    list->setInView(view == ListChoice::View::Cards);
    // The column's scroll bar would show beside the table.
    area->setVerticalScrollBarPolicy(view == ListChoice::View::Cards ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (view == ListChoice::View::Cards) {
        details->hide();
        area->setMinimumWidth(cardsWidth);
        area->setMaximumWidth(cardsWidth);
        area->widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    area->setMaximumWidth(QWIDGETSIZE_MAX);
    details->show();
    auto* screen = area->windowHandle() ? area->windowHandle()->screen() : QGuiApplication::primaryScreen();
    const auto frameExtra = area->frameGeometry().width() - area->width();
    const auto available = screen ? screen->availableGeometry() : QRect();
    const auto room = screen ? available.width() - frameExtra : table->wantedWidth();
    area->resize(std::max(area->width(), std::min(table->wantedWidth(), room)), area->height());
    // Widened, the window would reach past the screen's right edge: it moves in.
    const auto overshoot = area->x() + area->width() + frameExtra - 1 - available.right();
    if (screen && overshoot > 0)
        area->move(std::max(available.left(), area->x() - overshoot), area->y());
    table->setFocus(Qt::OtherFocusReason);
}

void openPlanFile(OpenPlan* plan, const QString& name, QWidget* window)
{
    QString error;
    if (!plan->open(name, &error))
        QMessageBox::warning(window, QCoreApplication::translate("QObject", "Open address plan"),
                             QCoreApplication::translate("QObject", "The address plan %1 could not be read: %2")
                                 .arg(QDir::toNativeSeparators(name), error));
}

// "Apply plan...": the window in which the plan is being applied, or a new
// one beside the list, whose rows tell each device's outcome.
void showPlanApply(OpenPlan* plan, DeviceList* list, QScrollArea* window)
{
    if (!plan->usable())
        return;
    for (auto* open : window->findChildren<PlanApplyWindow*>()) {
        if (open->pending()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* apply = new PlanApply(discoveryTask, list->model(), *plan, nullptr);
    auto* applying = new PlanApplyWindow(apply, plan, window);
    // Placed before it shows, so that the window system puts its frame
    // there; its frame is not known yet, the main window's tells how much
    // one adds.
    applying->adjustSize();
    const auto frame = window->frameGeometry().size() - window->size();
    applying->move(
        besideWindow(window->frameGeometry(), applying->size() + frame, window->screen()->availableGeometry()));
    applying->show();
}

// The address plan open in the window: opened from the menu or by dropping
// its file, shown in the cards, the details view and the lines below the cards.
void addAddressPlan(DeviceList* list, DeviceTable* table, ColumnMenu* menu, QScrollArea* window)
{
    auto* plan = new OpenPlan(list->model(), window);
    plan->setObjectName("openPlan");
    menu->setPlan(plan);
    table->setColumnHidden(DeviceModel::PlanColumn, true);
    QObject::connect(plan, &OpenPlan::changed, list, [plan, list, table] {
        list->setPlanNotice(plan->noticeText());
        table->setColumnHidden(DeviceModel::PlanColumn, !plan->usable());
    });
    QObject::connect(menu, &ColumnMenu::openAddressPlan, plan, [plan, window] {
        const auto name = QFileDialog::getOpenFileName(
            window, QCoreApplication::translate("QObject", "Open address plan"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QCoreApplication::translate("ColumnMenu", "CSV files (*.csv)"));
        if (!name.isEmpty())
            openPlanFile(plan, name, window);
    });
    QObject::connect(menu, &ColumnMenu::closeAddressPlan, plan, &OpenPlan::close);
    const auto applyPlan = [plan, list, window] { showPlanApply(plan, list, window); };
    QObject::connect(menu, &ColumnMenu::applyAddressPlan, plan, applyPlan);
    // An assigned plan is opened as a file's is, and goes on to its summary.
    QObject::connect(menu, &ColumnMenu::assignAddresses, plan, [plan, list, window, applyPlan](const QVector<int>& devices) {
        auto* dialog = new AssignDialog(list->model(), devices, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &AssignDialog::assigned, plan, [plan, applyPlan](const AddressPlan& assigned) {
            plan->openAssigned(assigned);
            applyPlan();
        });
        dialog->show();
    });
    auto* drop = new PlanFileDrop(window);
    QObject::connect(drop, &PlanFileDrop::dropped, plan,
                     [plan, window](const QString& name) { openPlanFile(plan, name, window); });
}

} // namespace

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

    auto* model = new DeviceModel(discoveryTask, widget);
    auto* shown = new DeviceSortFilter(model, widget);
    auto* list = new DeviceList(rowLayout, model, shown);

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

    auto* choice = new ListChoice(area.get());
    choice->setObjectName("listChoice");
    // The details view, and below it the column's lines that it covers.
    auto* details = new QWidget(area.get());
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setSpacing(0);
    auto* table = new DeviceTable(shown, choice, details);
    detailsLayout->addWidget(table, 1);
    detailsLayout->addWidget(new DetailsNotices(widget, details));
    details->hide();
    area->setOtherView(details);
    // The cards follow the order chosen in either view.
    QObject::connect(choice, &ListChoice::sortChanged, list, [shown, list](int column, Qt::SortOrder order) {
        shown->sort(column, order);
        list->arrange();
    });
    QObject::connect(choice, &ListChoice::viewChanged, table,
                     [area = area.get(), details, table, list, width](ListChoice::View view) {
                         showView(area, details, table, list, view, width);
                     });
    for (const auto& [key, view] : {std::pair(Qt::Key_1, ListChoice::View::Cards),
                                    std::pair(Qt::Key_2, ListChoice::View::Details)}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL + key), area.get());
        QObject::connect(shortcut, &QShortcut::activated, choice, [choice, view = view] { choice->setView(view); });
    }

    if (settings) {
        // As the user left it last time, and kept as it changes.
        choice->setSort(settings->sortColumn(DeviceModel::ColumnCount), settings->sortOrder());
        choice->setView(settings->view());
        QObject::connect(choice, &ListChoice::viewChanged, area.get(),
                         [settings](ListChoice::View view) { settings->setView(view); });
        QObject::connect(choice, &ListChoice::sortChanged, area.get(),
                         [settings](int column, Qt::SortOrder order) { settings->setSort(column, order); });
    }

    auto* filter = new DeviceFilterBar(list, area.get());
    area->setTopBar(filter);
    area->setBottomBar(new DeviceCountsLine(model, area.get()));
    auto* find = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_F), area.get());
    QObject::connect(find, &QShortcut::activated, filter, &DeviceFilterBar::open);
    auto* menu = new ColumnMenu(list, widget, table, choice, area.get(), settings);
    menu->setCardSelection(new CardSelection(list, area.get()));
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
    addAddressPlan(list, table, menu, window);
    return area;
}

QLabel* newColumnNotice(const QString& text)
{
    // Has no parent until a layout of a widget adopts it; a caller that does not add it must
    // delete it.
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

ListChoice* listChoiceOf(QScrollArea* window)
{
    return window->findChild<ListChoice*>("listChoice", Qt::FindDirectChildrenOnly);
}
