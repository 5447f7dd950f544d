#include "DeviceTable.h"

#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "ListChoice.h"
#include "RowLook.h"
#include "RowText.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

DeviceTable::DeviceTable(DeviceSortFilter* shown, ListChoice* choice, QWidget* parent)
    : QTableView(parent), shown(shown), choice(choice)
{
    setObjectName("detailsView");
    setModel(shown);
    setFont(RowLook::font(10));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setTabKeyNavigation(false);
    // Lines of one height, known without asking each device: a thousand
    // devices are listed without measuring a thousand lines.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsMovable(false);

    // Each column as wide as its header or a typical value, whichever is wider.
    const QStringList typical{"BDS 4 Remote I/O", "60-00184", "255.255.255.255", "255.255.255.255",
                              RowText::onOff(false), "00:11:22:33:44:55", RowText::silentFor(59 * 60),
                              "00:00:00", "255.255.255.255/24",
                              "planned 255.255.255.255 / 255.255.255.255"};
    const auto headerFont = horizontalHeader()->fontMetrics();
    for (int column = 0; column < DeviceModel::ColumnCount; ++column) {
        const auto header = shown->headerData(column, Qt::Horizontal).toString();
        // The header's room for the sort indicator; a little air beside the value.
        const auto width = std::max(fontMetrics().horizontalAdvance(typical[column]) + 2 * fontMetrics().averageCharWidth(),
                                    headerFont.horizontalAdvance(header) + headerFont.height());
        setColumnWidth(column, width);
    }

    // No indicator: the order of first answer, until a header is clicked.
    horizontalHeader()->setSortIndicator(ListChoice::unsorted, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, choice, &ListChoice::setSort);
    connect(choice, &ListChoice::sortChanged, this, &DeviceTable::showSort);
    showSort();
}

void DeviceTable::showSort()
{
    horizontalHeader()->setSortIndicator(choice->sortColumn(), choice->sortOrder());
    shown->sort(choice->sortColumn(), choice->sortOrder());
}

QVector<int> DeviceTable::selectedDevices() const
{
    auto lines = selectionModel()->selectedRows();
    std::sort(lines.begin(), lines.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QVector<int> devices;
    for (const auto& line : lines)
        devices.append(shown->mapToSource(line).row());
    return devices;
}

int DeviceTable::wantedWidth() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < DeviceModel::ColumnCount; ++column)
        width += columnWidth(column);
    return width;
}
