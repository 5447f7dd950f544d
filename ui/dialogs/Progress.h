#pragma once

#include <QWidget>

#include <memory>

struct ProgressForm;

// A panel saying, in German, that the search is running, above a busy bar.
class Progress : public QWidget
{
    Q_OBJECT

public:
    explicit Progress(QWidget* parent = nullptr);
    ~Progress() override;

private:
    std::unique_ptr<ProgressForm> form;
};
