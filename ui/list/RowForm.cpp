#include "RowForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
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
    row->setStyleSheet("QWidget#widget{background-color: rgb(255, 170, 255);}\n"
                       "QWidget{font: 11pt \"MS Shell Dlg 2\";}");

    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName("horizontalLayout");

    background = new QWidget(row);
    background->setObjectName("background");
    background->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    background->setStyleSheet("QWidget#background{\nbackground-color: rgb(255, 255, 255);\n}");

    horizontalLayout_2 = new QHBoxLayout(background);
    horizontalLayout_2->setObjectName("horizontalLayout_2");

    verticalWidget = new QWidget(background);
    verticalWidget->setObjectName("verticalWidget");
    QSizePolicy columnPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    columnPolicy.setHorizontalStretch(1);
    verticalWidget->setSizePolicy(columnPolicy);

    verticalLayout = new QVBoxLayout(verticalWidget);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    devicetype = plainLabel(verticalWidget, "devicetype");
    devicetype->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(devicetype);

    serialno = plainLabel(verticalWidget, "serialno");
    verticalLayout->addWidget(serialno);

    ip = plainLabel(verticalWidget, "ip");
    ip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(ip);

    horizontalLayout_2->addWidget(verticalWidget);

    openweb = new QPushButton(background);
    openweb->setObjectName("openweb");
    openweb->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    openweb->setCursor(QCursor(Qt::PointingHandCursor));
    openweb->setStyleSheet("QPushButton{color: rgb(0, 48, 86);}\nQPushButton:hover{color:gray;}");
    openweb->setFlat(true);
    horizontalLayout_2->addWidget(openweb);

    changeip = new QPushButton(background);
    changeip->setObjectName("changeip");
    changeip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    changeip->setCursor(QCursor(Qt::PointingHandCursor));
    QIcon gear;
    gear.addPixmap(gearImage(), QIcon::Normal, QIcon::Off);
    changeip->setIcon(gear);
    changeip->setIconSize(QSize(64, 40));
    horizontalLayout_2->addWidget(changeip);

    horizontalLayout->addWidget(background);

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
