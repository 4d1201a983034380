/*
 * Makes assistive tools see a Grupo as a grouping, through a factory that returns null for other
 * classes so that Qt keeps looking.
 */
#include "platform/grupo.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace plataforma {
namespace {

QAccessibleInterface* Interfazdegrupo(const QString& clase, QObject* objeto) {
  if (clase != QLatin1String(Grupo::staticMetaObject.className()) || !objeto || !objeto->isWidgetType())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::Grouping);
}

}  // namespace

Grupo::Grupo(const QString& nombre, QWidget* padre) : QFrame(padre) {
  // The static makes the installation run once, with the first group built.
  static const bool instalada = (QAccessible::installFactory(&Interfazdegrupo), true);
  (void)instalada;
  setAccessibleName(nombre);
}

}  // namespace plataforma
