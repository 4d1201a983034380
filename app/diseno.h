#pragma once
// Small helpers the forms' designs share.
#include <QString>

class QWidget;

// A control's hint: its tooltip, and the status bar's text while the mouse is
// over it (on one line there).
void Ponerhint(QWidget* control, const QString& hint);
