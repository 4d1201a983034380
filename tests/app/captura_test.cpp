// The main window, the notice and the About box at their design sizes:
// every control lies inside its page, and pictures of them are kept for
// looking at (build/artefactos).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/TFPuntero.h"
#include "app/ayuda.h"
#include "app/principal.h"
#include "platform/dialogosguionados.h"
#include "tests/support/carpetas.h"

namespace {

void Guardar(QWidget& w, const char* nombre) {
  QDir().mkpath(QStringLiteral(TARVELO_ARTEFACTOS));
  ASSERT_TRUE(w.grab().save(QStringLiteral(TARVELO_ARTEFACTOS "/") + nombre));
}

class Captura : public prueba::ConEntorno {
 protected:
  plataforma::Dialogosguionados dialogos;
};

TEST_F(Captura, VentanaPrincipalConTodoDentroDeSusPaginas) {
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  f->show();
  QApplication::processEvents();
  const char* nombres[] = {"ventana_profesores.png", "ventana_asignaturas.png",
                           "ventana_tarvelos.png"};
  for (int pagina = 0; pagina < 3; ++pagina) {
    SCOPED_TRACE(pagina);
    f->PageControl1->setCurrentIndex(pagina);
    QApplication::processEvents();
    QWidget* hoja = f->PageControl1->currentWidget();
    for (QWidget* w : hoja->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || !w->isVisible()) continue;
      QRect r(w->mapTo(hoja, QPoint(0, 0)), w->size());
      EXPECT_TRUE(hoja->rect().contains(r)) << w->objectName().toStdString();
    }
    Guardar(*f, nombres[pagina]);
  }
  EXPECT_EQ(f->width(), 928);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Captura, AvisoYAcercaDe) {
  QWidget dueno;
  TFPuntero aviso(&dueno);
  aviso.SetCaption(QStringLiteral("Archivo de ayuda"));
  // With the guide where an installation in a home folder puts it, its
  // folders' names long enough to fill a line: every line of the notice is
  // inside the label's box.
  aviso.Ponermensaje(
      Textodeavisosinlector("/home/maria.fernandez.garcia/.local/share/programas/tarvelo/Ayuda de Tarvelo.pdf"));
  aviso.show();
  QApplication::processEvents();
  Guardar(aviso, "aviso.png");
  QLabel* l = aviso.Label1;
  EXPECT_LE(l->heightForWidth(l->width()), l->height());
  // No line is wider than the box: the path breaks where a folder ends, as
  // the label's word wrap breaks it.
  QTextDocument lineas;
  lineas.setDocumentMargin(0);
  lineas.setDefaultFont(l->font());
  QTextOption ajuste;
  ajuste.setWrapMode(QTextOption::WordWrap);
  lineas.setDefaultTextOption(ajuste);
  lineas.setPlainText(l->text());
  lineas.setTextWidth(l->width());
  EXPECT_LE(lineas.idealWidth(), l->width());

  TAboutBox acercade(&dueno);
  acercade.show();
  QApplication::processEvents();
  Guardar(acercade, "acercade.png");
}

}  // namespace
