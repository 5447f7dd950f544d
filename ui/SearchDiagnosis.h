#pragma once

#include "TransportStatus.h"

#include <QCoreApplication>
#include <QString>

// Why no device has answered yet, as far as the transport can tell: the most
// specific cause first, or an empty text while there is nothing to say.
class SearchDiagnosis
{
    Q_DECLARE_TR_FUNCTIONS(SearchDiagnosis)

public:
    // How long scans may go unanswered before the silence itself is a hint.
    static constexpr qint64 silenceMs = 10000;

    static QString describe(const TransportStatus& status, qint64 unansweredMs);
};
