#include "AboutDialog.h"

#include "BrenkVersion.h"
#include "MainWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About Brenk Discover"));
    auto* layout = new QVBoxLayout(this);

    auto* name = new QLabel(versionLine(), this);
    name->setObjectName("version");
    auto font = name->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    name->setFont(font);
    layout->addWidget(name);

    auto* what = new QLabel(tr("Finds Brenk network devices on every local IPv4 network and sets their IP "
                               "configuration."),
                            this);
    what->setWordWrap(true);
    layout->addWidget(what);

    // The Qt that the program was built with may differ from the one the
    // system lends it on Linux.
    auto* qt = new QLabel(tr("Qt %1 (built with Qt %2)").arg(qVersion(), QT_VERSION_STR), this);
    qt->setObjectName("qtVersion");
    qt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(qt);

    layout->addWidget(new QLabel(tr("License notice:"), this));
    auto* notice = new QPlainTextEdit(licenseNoticeText(), this);
    notice->setObjectName("licenseNotice");
    notice->setReadOnly(true);
    // The notice is laid out in lines of up to 78 characters.
    notice->setLineWrapMode(QPlainTextEdit::NoWrap);
    notice->setMinimumSize(notice->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('0'))),
                           notice->fontMetrics().lineSpacing() * 16);
    layout->addWidget(notice, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString AboutDialog::versionLine()
{
    return QStringLiteral("Brenk Discover " BRENK_VERSION);
}
