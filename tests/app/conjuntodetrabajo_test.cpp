// Whose work the data folder holds: after a run that never closed (killed,
// or a close that could not clear the folder), the next start names the set
// the window had open, as if it had been opened, still unsaved, and closing
// offers to save into that set's file. A working set that belongs to no set
// file ("Nuevo", the clear at closing) starts untitled, as does one whose
// note cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <cerrno>
#include <functional>
#include <optional>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "durable/intercambio.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"
#include "tests/support/llamadas.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Llamada;
using plataforma::Respuesta;
using prueba::kProfesores1;

class Conjuntodetrabajo : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    datos = prueba::Carpetadedatos();
    conjuntos = entorno.Raiz() + "/Conjuntos/";
    ASSERT_EQ(mkdir(conjuntos.c_str(), 0700), 0);
    // "Escuela.tvl": one teacher with a subject in shift 1.
    prueba::Escribirregistros(datos + kProfesores1, std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    prueba::Escribirregistros(datos + "mat1.dat", std::vector{prueba::Hacerasignatura(u"Física", 1, 1, 3, u"A")});
    prueba::Escribirtexto(datos + "indice.dat", tarvelo::Textodeindice(tarvelo::Indicedesderegistros(datos),
                                                                       tarvelo::Codificacion::utf8));
    escuela = tarvelo::Utf8aUtf16(conjuntos + "Escuela.tvl");
    prueba::Guardaryvaciar(datos, escuela);
  }
  // The program's start, over whatever the data folder holds.
  std::unique_ptr<TFEdit> Arrancar() { return prueba::Arrancarventana(); }
  // A run that ends without its window closing, as a kill ends it: its
  // working files stay as they are.
  static void Abandonar(std::unique_ptr<TFEdit>& f) { f.reset(); }
  void Abrir(TFEdit& f, const std::u16string& archivo) {
    if (!prueba::Campos(f).guardado) dialogos.Responder(Respuesta::no);
    dialogos.Elegirarchivo(tarvelo::Utf16aUtf8(archivo));
    f.Abrir1->trigger();
  }
  void Profesor(TFEdit& f, const char* apellido, const char* nombre) {
    f.TreeView1->SetSelected(f.TreeView1->Item(0));
    f.TreeView1->Vaciarcambio();
    f.Edit6->SetText(QString::fromUtf8(apellido));
    f.Edit7->SetText(QString::fromUtf8(nombre));
    f.Button1Click(nullptr);
  }
  std::u16string Titulo(const char* nombre) const { return tarvelo::Titulodeprograma() + u" - " + tarvelo::Utf8aUtf16(nombre); }

  plataforma::Dialogosguionados dialogos;
  std::string datos, conjuntos;
  std::u16string escuela;
};

// What the run did before it ended without closing, and what the next start
// shows: the title, the set file, whether it counts as saved, the teachers.
TEST_F(Conjuntodetrabajo, UnaEjecucionQueNoSeCerroVuelveConElNombreDeSuConjunto) {
  struct Caso {
    const char* que;
    std::function<void(TFEdit&)> hacer;
    std::optional<const char*> conjunto;  // the set the start names; none: untitled
    bool guardado;
    int profesores;
  };
  const Caso casos[] = {
      {"abierto", [](TFEdit&) {}, "Escuela", false, 1},
      {"un profesor más", [&](TFEdit& f) { Profesor(f, "Vega", "Olga"); }, "Escuela", false, 2},
      {"guardado como otro", [&](TFEdit& f) {
         dialogos.Elegirarchivo(conjuntos + "Otra.tvl");
         f.Guardarcomo1->trigger();
       }, "Otra", false, 1},
      {"un conjunto nuevo", [&](TFEdit& f) {
         dialogos.Responder(Respuesta::no);
         f.Nuevo1->trigger();
       }, std::nullopt, true, 0},
      {"un conjunto nuevo con un profesor", [&](TFEdit& f) {
         dialogos.Responder(Respuesta::no);
         f.Nuevo1->trigger();
         Profesor(f, "Vega", "Olga");
       }, std::nullopt, false, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::unique_ptr<TFEdit> f = Arrancar();
    Abrir(*f, escuela);
    c.hacer(*f);
    Abandonar(f);
    dialogos.llamadas.clear();
    f = Arrancar();
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_EQ(f->Caption().toStdU16String(), c.conjunto ? Titulo(*c.conjunto) : tarvelo::Titulodeprograma());
    EXPECT_EQ(prueba::Campos(*f).archivoconjunto, c.conjunto ? conjuntos + *c.conjunto + ".tvl" : "");
    EXPECT_EQ(prueba::Campos(*f).guardado, c.guardado);
    EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, c.profesores);
    // Closed now, untouched, it leaves nothing behind for the next case.
    dialogos.Responder(Respuesta::no);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(prueba::Existe(datos + tarvelo::kNotadeconjunto));
    dialogos.respuestas.clear();
    dialogos.archivos.clear();
  }
}

// Closing the start that found the work of a set asks to save into that
// set's file, as for the set opened: Yes writes it there, no file dialog.
TEST_F(Conjuntodetrabajo, CerrarOfreceGuardarEnElArchivoDelConjunto) {
  std::unique_ptr<TFEdit> f = Arrancar();
  Abrir(*f, escuela);
  Profesor(*f, "Vega", "Olga");
  Abandonar(f);
  f = Arrancar();
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::si);
  f->close();
  EXPECT_FALSE(f->isVisible());
  ASSERT_EQ(prueba::Tiposdellamadas(dialogos), std::vector{Llamada::mensaje});
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"¿Desea guardar los cambios hechos a Escuela?");
  // The file holds the work: opened again, it has both teachers.
  f = Arrancar();
  Abrir(*f, escuela);
  EXPECT_EQ(f->Caption().toStdU16String(), Titulo("Escuela"));
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 2);
}

// A close whose clear of the data folder fails says which file and why, and
// leaves the work where it was: the next start shows it under its set.
TEST_F(Conjuntodetrabajo, UnCierreQueNoVaciaLaCarpetaDejaElTrabajoConSuNombre) {
  std::unique_ptr<TFEdit> f = Arrancar();
  Abrir(*f, escuela);
  Profesor(*f, "Vega", "Olga");
  const auto antes = prueba::Instantanea(datos);
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::no);
  {
    // The first file of the set that goes aside fails to move.
    int movidas = 0;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      return std::string_view(l.nombre) == "renameat2" && movidas++ == 0 ? EIO : 0;
    });
    f->close();
  }
  EXPECT_FALSE(f->isVisible());
  const std::vector<std::u16string> avisos = prueba::Mensajessimples(dialogos);
  ASSERT_EQ(avisos.size(), 1u);
  // What happened (not a new set: the clear at closing), the file that did
  // not move and why, and where the work is.
  const std::u16string& t = avisos[0];
  const std::u16string primera = u"No se pudieron borrar los datos de trabajo al cerrar Tarvelo.\n" +
                                 tarvelo::Utf8aUtf16(datos);
  const std::u16string final = u"\nError de entrada/salida.\nLos datos siguen en la carpeta de datos y se "
                               u"mostrarán la próxima vez que Tarvelo se inicie.";
  ASSERT_TRUE(t.starts_with(primera) && t.ends_with(final)) << tarvelo::Utf16aUtf8(t);
  EXPECT_EQ(t.find(u'\n', primera.size()), t.size() - final.size());
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  f = Arrancar();
  EXPECT_EQ(f->Caption().toStdU16String(), Titulo("Escuela"));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 2);
}

// "Guardar como..." saves, then reopens the set from its new file. A reopen
// that fails leaves the window on the working set under the new name, which
// the file now holds: a start after a run that never closed names it too.
TEST_F(Conjuntodetrabajo, UnaReaperturaFallidaTrasGuardarComoDejaElNombreNuevo) {
  std::unique_ptr<TFEdit> f = Arrancar();
  Abrir(*f, escuela);
  Profesor(*f, "Vega", "Olga");
  dialogos.llamadas.clear();
  dialogos.Elegirarchivo(conjuntos + "Otra.tvl");
  {
    // The reopen's first move fails: its swap is undone whole.
    int movidas = 0;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      return std::string_view(l.nombre) == "renameat2" && movidas++ == 0 ? EIO : 0;
    });
    f->Guardarcomo1->trigger();
  }
  ASSERT_EQ(prueba::Mensajessimples(dialogos).size(), 1u);
  // Saved, it says first; then why the reopen failed.
  EXPECT_EQ(prueba::Mensajessimples(dialogos)[0].rfind(
                u"El conjunto se guardó en su archivo, pero no se pudo volver a abrir desde él:\n" +
                    std::u16string(tarvelo::kErroralabrir),
                0),
            0u);
  EXPECT_EQ(f->Caption().toStdU16String(), Titulo("Otra"));
  Abandonar(f);
  f = Arrancar();
  EXPECT_EQ(f->Caption().toStdU16String(), Titulo("Otra"));
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjuntos + "Otra.tvl");
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 2);
}

// A note that does not read as the program's names nothing: the work starts
// untitled, as it always did.
TEST_F(Conjuntodetrabajo, UnaNotaQueNoSeLeeDejaElTrabajoSinTitulo) {
  std::unique_ptr<TFEdit> f = Arrancar();
  Abrir(*f, escuela);
  Abandonar(f);
  prueba::Escribirtexto(datos + tarvelo::kNotadeconjunto, "tarvelo-conjunto 1\nEscuela.tvl\n");
  f = Arrancar();
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
}

}  // namespace
