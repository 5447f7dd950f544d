/*
 * Stacks a centred label above a progress bar that shows activity without a percentage; the panel,
 * as Qt parent, owns both.
 */
#include "ProgressForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

void ProgressForm::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName("Progress");
    panel->resize(327, 75);

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName("verticalLayout");

    label = new QLabel(panel);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(label);

    progressBar = new QProgressBar(panel);
    progressBar->setObjectName("progressBar");
    progressBar->setStyleSheet(
        "QProgressBar::chunk{\n"
        "background-color: qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(57, 0, 255, 255), stop:1 rgba(255, 255, 255, 255));\n"
        "}");
    // With the minimum left at 0, a maximum of 0 gives an empty range, which Qt draws as a busy
    // indicator. Any larger maximum would turn it into an ordinary bar standing at 0.
    progressBar->setMaximum(0);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    verticalLayout->addWidget(progressBar);

    // Comes after the label exists, because it writes through that pointer.
    retranslateUi(panel);

    QMetaObject::connectSlotsByName(panel);
}

void ProgressForm::retranslateUi(QWidget* panel)
{
    // Visible only if the panel is shown as a window of its own.
    panel->setWindowTitle(QCoreApplication::translate("Progress", "Form"));
    label->setText(QCoreApplication::translate("Progress", "Suche Brenk Geräte..."));
}
