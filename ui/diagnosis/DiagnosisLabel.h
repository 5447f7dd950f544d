#pragma once

#include "TransportStatus.h"

#include <QElapsedTimer>
#include <QLabel>

// The line under the searching placeholder that says why nothing is found.
// Hidden while there is nothing to say; counts the silence from its creation.
class DiagnosisLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DiagnosisLabel(QWidget* parent = nullptr);

    void refresh(const TransportStatus& status);

private:
    QElapsedTimer searching;
};
