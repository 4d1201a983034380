/*
 * Line breaks in a hint stay in its tooltip but become blanks in its status tip.
 */
#include "app/diseno.h"

#include <QWidget>

void Ponerhint(QWidget* control, const QString& hint) {
  control->setToolTip(hint);
  control->setStatusTip(QString(hint).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}
