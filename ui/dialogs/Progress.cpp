/*
 * Fills the panel with ProgressForm's items and keeps their pointers.
 */
#include "Progress.h"

#include "ProgressForm.h"

Progress::Progress(QWidget* parent)
    : QWidget(parent), form(new ProgressForm)
{
    form->setupUi(this);
}

// Defined here, where ProgressForm is complete, as unique_ptr needs for deleting it.
Progress::~Progress() = default;
