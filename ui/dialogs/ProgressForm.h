#pragma once

class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;

// The items of the search progress panel.
struct ProgressForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
