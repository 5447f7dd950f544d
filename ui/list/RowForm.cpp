#include "RowForm.h"

#include "RowLook.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Every row shares one decoded gear image. Found by a key of its own, which
// costs less than loading the file, even from the pixmap cache, for each row.
QPixmap gearImage()
{
    const QString path = QStringLiteral(":/config.png");
    QPixmap image;
    if (!QPixmapCache::find(path, &image)) {
        image.load(path);
        QPixmapCache::insert(path, image);
    }
    return image;
}

// Device texts come from the network: never let a label guess rich text.
QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void RowForm::setupUi(QWidget* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName("Row");
    row->resize(480, 100);
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->setMinimumSize(QSize(480, 100));
    row->setMaximumSize(QSize(480, 102));
    // Before its items are made, which take it on as they are made.
    row->setFont(RowLook::font(11));

    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName("horizontalLayout");

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    // The margins of a layout on a widget inside a window: those of a
    // nested layout would be none.
    const auto* style = row->style();
    horizontalLayout_2->setContentsMargins(
        style->pixelMetric(QStyle::PM_LayoutLeftMargin), style->pixelMetric(QStyle::PM_LayoutTopMargin),
        style->pixelMetric(QStyle::PM_LayoutRightMargin), style->pixelMetric(QStyle::PM_LayoutBottomMargin));

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    devicetype = plainLabel(row, "devicetype");
    devicetype->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(devicetype);

    serialno = plainLabel(row, "serialno");
    verticalLayout->addWidget(serialno);

    ip = plainLabel(row, "ip");
    ip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(ip);

    // The lines take the width the buttons leave, and keep their own height,
    // centred, also when a fourth line makes them closer.
    horizontalLayout_2->addLayout(verticalLayout, 1);
    horizontalLayout_2->setAlignment(verticalLayout, Qt::AlignVCenter);

    openweb = new QPushButton(row);
    openweb->setObjectName("openweb");
    openweb->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    openweb->setCursor(QCursor(Qt::PointingHandCursor));
    // Grey under the mouse: the row follows it.
    RowLook::setTextColour(openweb, RowLook::link());
    openweb->setFlat(true);
    horizontalLayout_2->addWidget(openweb);

    changeip = new QPushButton(row);
    changeip->setObjectName("changeip");
    changeip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    changeip->setCursor(QCursor(Qt::PointingHandCursor));
    QIcon gear;
    gear.addPixmap(gearImage(), QIcon::Normal, QIcon::Off);
    changeip->setIcon(gear);
    changeip->setIconSize(QSize(64, 40));
    horizontalLayout_2->addWidget(changeip);

    // At its own height, centred, as a fourth line needs less than the row.
    horizontalLayout->addLayout(horizontalLayout_2);
    horizontalLayout->setAlignment(horizontalLayout_2, Qt::AlignVCenter);

    retranslateUi();

    QMetaObject::connectSlotsByName(row);
}

void RowForm::retranslateUi()
{
    devicetype->setText(QCoreApplication::translate("Row", "Device type"));
    serialno->setText(QCoreApplication::translate("Row", "Serial No."));
    ip->setText(QCoreApplication::translate("Row", "IP: 255.255.255.255"));
    openweb->setText(QCoreApplication::translate("Row", "Open webinterface"));
    changeip->setText(QCoreApplication::translate("Row", ""));
}
