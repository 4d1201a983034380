// Escape and the window's close box on every question and notice the main
// window shows, on the boxes the program shows on screen, as a user meets
// them: a question whose "No" drops or deletes something is never answered
// by them (the command stops and nothing changes), and a notice closes as
// its one button closes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/TFPuntero.h"
#include "entry/analisisglobal.h"
#include "platform/arbol.h"
#include "platform/documentos.h"
#include "platform/edicion.h"
#include "sets/mensajes.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/app/invariantes.h"

namespace {

using plataforma::Salida;

// A modal window the user left, as it was shown.
struct Visto {
  std::string clase;  // "pregunta", "aviso" (a box of one button), "TFPuntero", "TAboutBox", other
  QString titulo;
  QString texto;
  bool quedoabierta = false;  // still open after Escape or its close box
};

// Leaves every modal window that opens as a user who presses Escape (the key
// goes to the control that has the focus) or the window's close box does,
// and notes what each one was. A window left open is closed by force, so
// that the test goes on to say so.
class Salidor {
 public:
  explicit Salidor(Salida como) : salida(como) {
    QObject::connect(&reloj, &QTimer::timeout, [this] { Mirar(); });
    reloj.start(1);
  }
  std::vector<Visto> vistos;

 private:
  void Mirar() {
    QWidget* ventana = QApplication::activeModalWidget();
    if (!ventana || !ventana->isVisible()) return;
    for (const QPointer<QWidget>& v : dejadas)
      if (v == ventana) return;  // left already, on its way out
    dejadas.emplace_back(ventana);
    Visto visto;
    auto* caja = qobject_cast<QMessageBox*>(ventana);
    auto* formulario = dynamic_cast<plataforma::Formulario*>(ventana);
    visto.titulo = ventana->windowTitle();
    if (caja) {
      visto.clase = caja->buttons().size() > 1 ? "pregunta" : "aviso";
      visto.texto = caja->text();
    } else if (auto* puntero = dynamic_cast<TFPuntero*>(ventana)) {
      visto.clase = "TFPuntero";
      visto.texto = puntero->Label1->text();
    } else if (dynamic_cast<TAboutBox*>(ventana)) {
      visto.clase = "TAboutBox";
    } else {
      visto.clase = ventana->metaObject()->className();
    }
    if (salida == Salida::escape) {
      QWidget* foco = ventana->focusWidget();
      QTest::keyClick(foco ? foco : ventana, Qt::Key_Escape);
    } else {
      ventana->close();
    }
    // A box ends at once; a form once its result is set.
    visto.quedoabierta = formulario ? formulario->ModalResult() == plataforma::mrNone : ventana->isVisible();
    if (visto.quedoabierta) {
      if (formulario) formulario->SetModalResult(plataforma::mrCancel);
      else if (auto* dialogo = qobject_cast<QDialog*>(ventana)) dialogo->done(QDialog::Rejected);
    }
    vistos.push_back(visto);
  }
  Salida salida;
  QTimer reloj;
  std::vector<QPointer<QWidget>> dejadas;
};

const char* Nombre(Salida s) { return s == Salida::escape ? "Escape" : "cierre"; }

class Escape : public prueba::Escuela {
 protected:
  void SetUp() override {
    Escuela::SetUp();
    plataforma::Establecerservicio(&pantalla);
  }
  void TearDown() override {
    plataforma::Establecerservicio(&dialogos);
    Escuela::TearDown();
  }
  // What a command that changes nothing leaves as it was.
  struct Estado {
    prueba::Fotografia archivos;
    std::vector<std::string> arbol;
    QString titulo;
    bool guardado;
    bool visible;
    QString elegido;
    QStringList paginas;
    bool operator==(const Estado&) const = default;
  };
  Estado Ahora() {
    plataforma::Nodo* n = f->TreeView1->Selected();
    QStringList paginas;
    for (plataforma::Edicion* e : {f->Edit6, f->Edit7, f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5})
      paginas << e->Text();
    return {prueba::Fotografiar(datos), Arbol(), f->Caption(), prueba::Campos(*f).guardado,
            f->isVisible(), n ? n->Text() : QString(), paginas};
  }
  Dialogosdeprograma pantalla;
};

// Every question the window asks before it drops or deletes something, left
// by Escape and by its close box: the question is the one it always is, it
// was not answered, and nothing changed: files, tree, title, the saved mark,
// the choice and the pages (a subject's edit still on its page).
TEST_F(Escape, NingunaPreguntaSeContestaConNo) {
  const struct {
    const char* que;
    std::function<void()> preparar;
    std::function<void()> hacer;
    std::u16string titulo;
    std::u16string texto;
  } casos[] = {
      {"Nuevo con cambios", [&] { prueba::Campos(*f).guardado = false; }, [&] { f->Nuevo1->trigger(); },
       tarvelo::kTitulodepregunta, tarvelo::kPreguntadecambios},
      {"Abrir con cambios", [&] { prueba::Campos(*f).guardado = false; }, [&] { f->Abrir1->trigger(); },
       tarvelo::kTitulodepregunta, tarvelo::kPreguntadecambios},
      {"cerrar con cambios", [&] { prueba::Campos(*f).guardado = false; }, [&] { f->close(); }, u"Tarvelo",
       u"¿Desea guardar los cambios hechos a <Sin título>?"},
      {"borrar un profesor", [&] { Elegir("Pérez, Ana"); }, [&] { f->Borrar1->trigger(); }, u"Borrar",
       u"¿Desea eliminar al profesor seleccionado, junto con todas sus asignaturas?\n\nPara eliminarlo "
       u"pulse \"Sí\""},
      {"borrar una asignatura", [&] { Elegir("Lengua 3º \"A\""); }, [&] { f->Borrar1->trigger(); },
       u"Borrar asignatura", u"Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?"},
      {"borrar un turno", [&] { Elegir("1 - Turno mañana"); }, [&] { f->Borrar1->trigger(); },
       u"Eliminar los profesores del Turno",
       u"Esta operación eliminará los datos de todos los profesores del turno seleccionado.\n\n¿Desea "
       u"continuar?"},
      {"cambiar una asignatura guardada",
       [&] {
         Elegir("Matemática 3º \"A\"");
         f->Edit4->SetText(QStringLiteral("1"));
       },
       [&] { QTest::mouseClick(f->BtnAplicar, Qt::LeftButton); }, std::u16string(tarvelo::kTitulodecambio),
       std::u16string(tarvelo::kPreguntadecambio)},
  };
  for (Salida salida : {Salida::escape, Salida::cierre})
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.que << ", " << Nombre(salida));
      c.preparar();
      const Estado antes = Ahora();
      Salidor salidor(salida);
      c.hacer();
      ASSERT_EQ(salidor.vistos.size(), 1u);  // the question, and no file dialog after it
      const Visto& v = salidor.vistos[0];
      EXPECT_EQ(v.clase, "pregunta");
      EXPECT_EQ(v.titulo.toStdU16String(), c.titulo);
      EXPECT_EQ(v.texto.toStdU16String(), c.texto);
      EXPECT_FALSE(v.quedoabierta);
      EXPECT_EQ(Ahora(), antes);
      prueba::Campos(*f).guardado = true;
    }
  // After all of it the records are the ones saved at the start.
  EXPECT_EQ(prueba::Fotografiar(datos), guardada);
}

// Every kind of notice the window shows, left by Escape and by its close
// box: it closes (Escape as its one button does), and the window is back.
TEST_F(Escape, CadaAvisoSeCierra) {
  plataforma::Documentosanotados escritorio;
  escritorio.Reiniciar("", false);  // no PDF reader, and nothing opens the guide: the help's notice
  const struct {
    const char* que;
    std::function<void()> hacer;
    const char* clase;
    std::u16string titulo;
  } casos[] = {
      {"borrar sin elegido", [&] { f->Borrar1->trigger(); }, "aviso", u"Borrar"},
      {"una comprobación de la página",
       [&] {
         Elegir("Pérez, Ana");
         f->PageControl1->setCurrentWidget(f->TabSheet2);
         f->Edit1->SetText(QString());
         QTest::mouseClick(f->BtnAplicar, Qt::LeftButton);
       },
       "TFPuntero", u"Nombre de la asignatura"},
      {"el archivo de ayuda", [&] { f->Contenido1->trigger(); }, "TFPuntero", u"Archivo de ayuda"},
      {"acerca de", [&] { f->Acercade1->trigger(); }, "TAboutBox", u"Acerca de Tarvelo"},
  };
  for (Salida salida : {Salida::escape, Salida::cierre})
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.que << ", " << Nombre(salida));
      f->TreeView1->Restaurarseleccion(nullptr);
      Salidor salidor(salida);
      c.hacer();
      ASSERT_EQ(salidor.vistos.size(), 1u);
      const Visto& v = salidor.vistos[0];
      EXPECT_EQ(v.clase, c.clase);
      EXPECT_EQ(v.titulo.toStdU16String(), c.titulo);
      EXPECT_FALSE(v.quedoabierta);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
  EXPECT_EQ(prueba::Fotografiar(datos), guardada);
}

}  // namespace
