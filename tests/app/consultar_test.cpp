// "Consultar" from the main window: the viewer over the window on its current
// shift, shown modally and destroyed; a missing data folder told and
// survived; the services the program gives the viewer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <boost/filesystem.hpp>
#include <functional>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/principal.h"
#include "platform/dialogosguionados.h"
#include "platform/documentos.h"
#include "platform/listadesplegable.h"
#include "resources/recursos.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/ordenacionvoraz.h"
#include "viewer/TFConsulta.h"
#include "viewer/servicios.h"

namespace {

using plataforma::Llamada;

template <class Formulario>
Formulario* Visible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<Formulario*>(w); f && f->isVisible()) return f;
  return nullptr;
}

class Consultar : public prueba::Conventana {
 protected:
  void SetUp() override {
    Conventana::SetUp();
    // Shift 2: "Zapata, Eva" gives Dibujo to 3º "C" on Friday 6th.
    const tarvelo::Archivosdeturno& tarde = tarvelo::Archivosdelturno(2);
    prueba::Escribirregistros(datos + tarde.profesores, std::vector{prueba::Hacerprofesor(u"Zapata", u"Eva", 1)});
    std::vector<tarvelo::Asignatura> asignaturas{prueba::Hacerasignatura(u"Dibujo", 1, 1, 3, u"C")};
    std::vector<std::int32_t> celdas(tarvelo::kCeldas, tarvelo::kCeldalibre);
    celdas[4 * tarvelo::kHoras + 5] = 0;
    prueba::Ajustaraordenacion(asignaturas, celdas);
    prueba::Escribirregistros(datos + tarde.asignaturas, asignaturas);
    prueba::Escribirregistros(datos + tarde.ordenacion, celdas);
    f->SetCaption(QStringLiteral("Tarvelo 1.0 - Escuela"));
    f->show();
  }
  void TearDown() override { tarvelo::Establecerserviciosdeconsulta({}); }

  // Runs the check on the viewer once it is on the screen, then closes it.
  void Mientrasseve(std::function<void(TFConsulta&)> comprobar) {
    QTimer::singleShot(0, f.get(), [this, comprobar = std::move(comprobar)] {
      TFConsulta* consulta = Visible<TFConsulta>();
      if (!consulta) return;
      ++vistas;
      comprobar(*consulta);
      consulta->Cerrar1->trigger();
    });
  }
  int vistas = 0;
};

TEST_F(Consultar, ElMenuYElBotonAbrenLaConsultaEnElTurnoActual) {
  const struct {
    std::int32_t turno;
    bool boton;
    int radio;  // the viewer's shift button that is on
  } casos[] = {{1, false, 1}, {2, false, 2}, {3, true, 3}, {2, true, 2}, {7, false, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.turno);
    prueba::Campos(*f).turno = c.turno;
    vistas = 0;
    Mientrasseve([&](TFConsulta& consulta) {
      EXPECT_EQ(consulta.Owner(), f.get());
      EXPECT_TRUE(consulta.isModal());
      QRadioButton* radios[] = {consulta.RadioButton1, consulta.RadioButton2, consulta.RadioButton3};
      for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->isChecked(), i + 1 == c.radio) << i;
      EXPECT_EQ(consulta.turno, c.radio);
      EXPECT_TRUE(consulta.Caption().startsWith(QStringLiteral("Tarvelo 1.0 - Escuela")));
      if (c.radio == 2) {
        ASSERT_EQ(consulta.ComboBox1->count(), 1);
        EXPECT_EQ(consulta.ComboBox1->itemText(0), QStringLiteral("Zapata, Eva"));
      }
    });
    if (c.boton)
      f->BitBtn5->click();
    else
      f->Tarvelos1->trigger();
    EXPECT_EQ(vistas, 1);
    // Destroyed when the command ends; the window is as it was.
    EXPECT_EQ(f->findChildren<TFConsulta*>().size(), 0u);
    EXPECT_EQ(prueba::Campos(*f).turno, c.turno);
  }
  // Shifts 1 and 3 have no timetable: whatever the viewer makes of that,
  // nothing reached the standard error display.
  for (const Llamada& l : dialogos.llamadas) EXPECT_NE(l.cuadro.icono, plataforma::Icono::error);
}

// The pages' save dialog of a viewer opened from the main window starts
// where the set dialogs start: here the open set's folder. The folder of the
// page saved is then where the run's next file dialog starts, a set's too.
TEST_F(Consultar, LasPaginasEmpiezanDondeLosDialogosDeLosConjuntos) {
  plataforma::Documentosanotados documentos;
  const std::string conjuntos = entorno.Raiz() + "/conjuntos/";
  const std::string paginas = entorno.Raiz() + "/paginas/";
  ASSERT_EQ(mkdir(paginas.c_str(), 0700), 0);
  prueba::Campos(*f).archivoconjunto = conjuntos + "Escuela.tvl";
  prueba::Campos(*f).turno = 2;
  dialogos.Elegirarchivo(paginas + "grupos.html");
  Mientrasseve([](TFConsulta& consulta) { consulta.Cursos2->trigger(); });
  f->Tarvelos1->trigger();
  ASSERT_EQ(vistas, 1);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  ASSERT_EQ(dialogos.llamadas[0].tipo, Llamada::guardararchivo);
  EXPECT_EQ(dialogos.llamadas[0].archivo.carpetainicial, conjuntos);
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{paginas + "grupos.html"});

  dialogos.Elegirarchivo(std::nullopt);
  f->Guardarcomo1->trigger();
  ASSERT_EQ(dialogos.llamadas.back().tipo, Llamada::guardararchivo);
  EXPECT_EQ(dialogos.llamadas.back().archivo.carpetainicial, paginas);
}

TEST_F(Consultar, SinCarpetaDeDatosLoDiceYElProgramaSigue) {
  boost::filesystem::remove_all(datos);
  vistas = 0;
  Mientrasseve([](TFConsulta&) {});
  f->Tarvelos1->trigger();
  f->BitBtn5->click();
  EXPECT_EQ(vistas, 0);
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  for (const Llamada& l : dialogos.llamadas) {
    EXPECT_EQ(l.tipo, Llamada::mensaje);
    EXPECT_EQ(l.cuadro.titulo, u"Error");  // the viewer's own message, nothing more
    EXPECT_EQ(l.cuadro.propietario, f.get());
    EXPECT_EQ(l.cuadro.texto.rfind(u"No es posible acceder al directorio de trabajo:\n", 0), 0u);
  }
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->findChildren<TFConsulta*>().size(), 0u);
}

TEST_F(Consultar, LaConsultaAlcanzaLaCajaAcercaDeDelPrograma) {
  tarvelo::Establecerserviciosdeconsulta(Serviciosdeconsultadelprograma());
  prueba::Campos(*f).turno = 2;
  QWidget* duenodelacaja = nullptr;
  Mientrasseve([&](TFConsulta& consulta) {
    EXPECT_FALSE(consulta.Contenido1->icon().isNull());  // the image list's picture
    QTimer::singleShot(0, &consulta, [&] {
      if (TAboutBox* caja = Visible<TAboutBox>()) {
        duenodelacaja = caja->Owner();
        caja->OKButton->click();
      }
    });
    consulta.Acercade1->trigger();
  });
  f->Tarvelos1->trigger();
  EXPECT_EQ(vistas, 1);
  EXPECT_NE(duenodelacaja, nullptr);
  EXPECT_NE(duenodelacaja, f.get());  // the viewer owns it
  EXPECT_EQ(Visible<TAboutBox>(), nullptr);
}

TEST(Serviciosdeconsulta, ElProgramaLosDaAlPrepararse) {
  tarvelo::Establecerserviciosdeconsulta({});
  const QFont fuente = QApplication::font();
  Prepararaplicacion(*qApp);
  QApplication::setFont(fuente);
  qApp->setQuitOnLastWindowClosed(true);
  const tarvelo::Serviciosdeconsulta& s = tarvelo::Serviciosdelaconsulta();
  EXPECT_TRUE(s.acercade);
  EXPECT_TRUE(s.haylectorpdf);
  ASSERT_TRUE(s.imagen);
  for (int n : {0, 5, 11})
    EXPECT_EQ(s.imagen(n).pixmap(16).toImage(), recursos::Icono(n).pixmap(16).toImage()) << n;
  tarvelo::Establecerserviciosdeconsulta({});
}

}  // namespace
