#pragma once

#include <QWidget>

// A plain widget with a white background of its own. Its children keep the
// palette they would have anywhere else, so buttons on it look as they do
// on any window.
class WhitePanel : public QWidget
{
public:
    explicit WhitePanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
