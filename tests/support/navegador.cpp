/*
 * Runs headless chromium on a local page, either to dump its document or to take a screenshot, and
 * checks the screenshot's layout by its pixels. The runs of one Navegador share a profile folder
 * and a limit of 90 seconds each. Guardarcaptura builds on Captura and reports through test
 * assertions instead of a result.
 */
#include "tests/support/navegador.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <vector>

namespace prueba {
namespace {

std::vector<std::string> Base(const std::string& perfil) {
  return {kNavegador, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + perfil};
}

}  // namespace

Salidadeprograma Navegador::Documento(const std::string& pagina) const {
  std::vector<std::string> a = Base(perfil);
  a.insert(a.end(), {"--dump-dom", "file://" + pagina});
  return Ejecutarprograma(a, 90);
}

Salidadeprograma Navegador::Captura(const std::string& pagina, const std::string& imagen) const {
  // An image left by an earlier run would otherwise pass for this run's picture.
  std::filesystem::remove(imagen);
  std::vector<std::string> a = Base(perfil);
  a.insert(a.end(), {"--hide-scrollbars", "--window-size=840,1400", "--screenshot=" + imagen,
                     "file://" + pagina});
  return Ejecutarprograma(a, 90);
}

namespace {

bool Verde(QRgb p) { return qRed(p) < 60 && qGreen(p) >= 100 && qGreen(p) <= 160 && qBlue(p) < 60; }

}  // namespace

void Navegador::Guardarcaptura(const std::string& pagina, const std::string& imagen) const {
  std::filesystem::create_directories(std::filesystem::path(imagen).parent_path());
  const Salidadeprograma foto = Captura(pagina, imagen);
  ASSERT_FALSE(foto.agotado);
  const QImage captura(QString::fromStdString(imagen));
  ASSERT_FALSE(captura.isNull()) << foto.errores;
  EXPECT_EQ(captura.size(), QSize(840, 1400));
  // What the page's style sheet draws: the first timetable's title box, a
  // green frame 800 pixels wide (776 inside, padding and border) centred in
  // the window.
  int desde = -1, hasta = -1;
  // Finds the first row with a green run of at least 700 pixels, which shorter green marks do not
  // reach. The end is exclusive: a centred 800-pixel frame leaves (840 - 800) / 2 = 20 on the left
  // and ends at 820.
  for (int y = 0; y < captura.height() && desde < 0; ++y) {
    int x = 0;
    while (x < captura.width() && !Verde(captura.pixel(x, y))) ++x;
    int fin = x;
    while (fin < captura.width() && Verde(captura.pixel(fin, y))) ++fin;
    if (fin - x >= 700) desde = x, hasta = fin;
  }
  EXPECT_EQ(desde, 20);
  EXPECT_EQ(hasta, 820);
}

}  // namespace prueba
