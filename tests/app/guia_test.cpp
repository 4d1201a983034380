// The user's guide against the main window: its table of the menus names
// every command the menus hold, under its menu and in their order, and each
// shortcut as the menu shows it (with Qt's Spanish texts, "Control+N").
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "tests/app/datos.h"

namespace {

// "Menu | Command | Shortcut" for each row of the table under the heading;
// a row with no menu belongs to the menu of the row before it.
std::vector<std::string> Filasdelaguia(const QString& ruta, const QString& titulo) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no se puede leer " << ruta.toStdString();
    return {};
  }
  const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'));
  const qsizetype inicio = lineas.indexOf(titulo);
  if (inicio < 0) {
    ADD_FAILURE() << "la guía no tiene el título " << titulo.toStdString();
    return {};
  }
  std::vector<std::string> filas;
  QString menu;
  bool cabecera = true;
  for (qsizetype i = inicio + 1; i < lineas.size() && !lineas[i].startsWith(QLatin1Char('#')); ++i) {
    if (!lineas[i].startsWith(QLatin1Char('|'))) continue;
    const QStringList celdas = lineas[i].split(QLatin1Char('|'));
    if (cabecera || celdas.value(1).trimmed().startsWith(QLatin1String("---"))) {
      cabecera = false;
      continue;
    }
    if (!celdas.value(1).trimmed().isEmpty()) menu = celdas.value(1).trimmed();
    filas.push_back((menu + " | " + celdas.value(2).trimmed() + " | " + celdas.value(3).trimmed()).toStdString());
  }
  return filas;
}

// The same rows as the window's menu bar shows them.
std::vector<std::string> Filasdelaventana(const QMenuBar& barra) {
  std::vector<std::string> filas;
  for (const QAction* a : barra.actions()) {
    const QMenu* menu = a->menu();
    if (!menu) continue;
    const QString titulo = QString(menu->title()).remove(QLatin1Char('&'));
    for (const QAction* orden : menu->actions()) {
      if (orden->isSeparator()) continue;
      filas.push_back((titulo + " | " + QString(orden->text()).remove(QLatin1Char('&')) + " | " +
                       orden->shortcut().toString(QKeySequence::NativeText))
                          .toStdString());
    }
  }
  return filas;
}

class Guia : public prueba::Conventana {};

TEST_F(Guia, LaTablaDeMenusEsLaDeLaVentana) {
  const std::vector<std::string> ventana = Filasdelaventana(*f->MainMenu1);
  // The menus are there and shortcuts are shown translated, as the program
  // shows them (qt6-translations-l10n): the comparison below means something.
  ASSERT_GE(ventana.size(), 12u);
  EXPECT_EQ(ventana.front(), "Archivo | Nuevo | Control+N");
  EXPECT_EQ(Filasdelaguia(QStringLiteral(TARVELO_GUIA), QString::fromUtf8("## 2.2 Menús")), ventana);
}

}  // namespace
