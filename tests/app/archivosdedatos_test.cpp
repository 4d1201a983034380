// Saving from the main window when a data file is not a plain file of the
// data folder: a link to a file elsewhere is saved with that file's bytes
// and nothing is lost on the reopen; a data file that cannot be read refuses
// "Guardar", "Guardar como..." and the save offered on closing, naming it,
// and leaves the window, its set files and the data folder as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <functional>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "durable/intercambio.h"
#include "platform/dialogosguionados.h"
#include "sets/nota.h"
#include "store/indice.h"
#include "store/ordenacion.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/app/datos.h"
#include "tests/support/llamadas.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/procesos.h"

namespace {

using plataforma::Llamada;
using plataforma::Respuesta;
using prueba::kProfesores1;
using tarvelo::Lineadeindice;
using Bytes = std::vector<unsigned char>;

const std::vector<Lineadeindice> kArbol = {
    {0, u"1 - Turno mañana"}, {1, u"Núñez, Begoña"}, {2, u"Matemática 3º \"A\""},
    {0, u"2 - Turno tarde"},  {1, u"Pérez, Ana"},    {2, u"Señales 10º \"1\""},
    {0, u"3 - Turno noche"}};

class Archivosdedatos : public prueba::Conescuela {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  // Shift 1 and shift 2 each with a teacher and a subject, their timetables
  // and the tree they give; a folder for set files.
  void Preparar() {
    datos = prueba::Carpetadedatos();
    fuera = entorno.Raiz() + "/fuera/";
    conjuntos = entorno.Raiz() + "/Conjuntos/";
    ASSERT_EQ(mkdir(fuera.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(conjuntos.c_str(), 0700), 0);
    prueba::Escribirregistros(datos + kProfesores1,
                              std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    prueba::Escribirregistros(datos + "actarde.dat",
                              std::vector{prueba::Hacerprofesor(u"Pérez", u"Ana", 1)});
    // Each shift's timetable true of its subject (a start keeps no other).
    const auto turno = [this](const char* archivo, const char* ordenacion, tarvelo::Asignatura a, int celda) {
      std::vector<tarvelo::Asignatura> asignaturas{a};
      std::vector<std::int32_t> celdas(tarvelo::kCeldas, tarvelo::kCeldalibre);
      celdas[std::size_t(celda)] = celdas[std::size_t(celda + 1)] = 0;
      prueba::Ajustaraordenacion(asignaturas, celdas);
      prueba::Escribirregistros(datos + archivo, asignaturas);
      prueba::Escribirregistros(datos + ordenacion, celdas);
    };
    turno("mat1.dat", "tarvelo1.dat", prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A"), 0);
    turno("mat2.dat", "tarvelo2.dat", prueba::Hacerasignatura(u"Señales", 1, 1, 10, u"1"), 12);
    prueba::Escribirtexto(datos + "indice.dat",
                          tarvelo::Textodeindice(kArbol, tarvelo::Codificacion::utf8));
  }
  // The window closed and every folder of the case gone, for the next one.
  void Limpiar() {
    TearDown();
    f.reset();
    dialogos.llamadas.clear();
    boost::filesystem::remove_all(entorno.Raiz() + "/datos");
    boost::filesystem::remove_all(fuera);
    boost::filesystem::remove_all(conjuntos);
  }
  // The file's place in the data folder taken by a link to a copy of it
  // elsewhere, as a user may have set it up.
  void Enlazar(const std::string& nombre) {
    ASSERT_EQ(std::rename((datos + nombre).c_str(), (fuera + nombre).c_str()), 0) << nombre;
    ASSERT_EQ(symlink((fuera + nombre).c_str(), (datos + nombre).c_str()), 0) << nombre;
  }
  std::vector<std::u16string> Mensajes() const { return prueba::Mensajessimples(dialogos); }
  std::vector<Llamada::Tipo> Tipos() const { return prueba::Tiposdellamadas(dialogos); }
  std::u16string Titulo() const { return f->Caption().toStdU16String(); }

  std::string fuera;      // files the data folder links to, "/" at the end
  std::string conjuntos;  // set files, "/" at the end
};

// Any data file may be a link: the set carries what the program reads
// through it, so the reopen that follows "Guardar como..." brings back every
// teacher and subject, with no word about the index.
TEST_F(Archivosdedatos, UnEnlaceAUnArchivoSeGuardaYNadaSePierde) {
  for (const char* nombre :
       {"mat2.dat", kProfesores1, "actarde.dat", "mat1.dat", "indice.dat", "tarvelo1.dat"}) {
    SCOPED_TRACE(nombre);
    ASSERT_NO_FATAL_FAILURE(Preparar());
    ASSERT_NO_FATAL_FAILURE(Enlazar(nombre));
    Abrir();
    ASSERT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kArbol);
    const auto antes = prueba::Instantanea(datos);  // through the link
    const auto enlazado = prueba::Leerbytes(fuera + nombre);
    const Bytes profesores = prueba::Bytesde(prueba::Campos(*f).profesores.registros);
    const Bytes asignaturas = prueba::Bytesde(prueba::Campos(*f).asignaturas.registros);

    dialogos.Elegirarchivo(conjuntos + "Escuela.tvl");
    f->Guardarcomo1->trigger();

    EXPECT_EQ(Tipos(), std::vector{Llamada::guardararchivo});  // nothing told
    EXPECT_EQ(Titulo(), tarvelo::Titulodeprograma() + u" - Escuela");
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kArbol);
    EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).profesores.registros), profesores);
    EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).asignaturas.registros), asignaturas);
    // Reopened from the set: every file with the bytes it had, the linked
    // one now a file of the data folder, and the set's note beside them;
    // the file it led to untouched.
    auto reabierto = prueba::Instantanea(datos);
    int error = 0;
    EXPECT_EQ(tarvelo::Leernota(datos, error), tarvelo::Utf8aUtf16(conjuntos + "Escuela.tvl"));
    EXPECT_EQ(error, 0);
    reabierto.erase(tarvelo::kNotadeconjunto);
    EXPECT_EQ(reabierto, antes);
    EXPECT_EQ(prueba::Leerbytes(fuera + nombre), enlazado);
    Limpiar();
  }
}

// A data file that cannot be read: whichever command saves, the refusal
// names it and why, and nothing changes: the window's set, title, saved
// flag, tree and tables, its set file and the chosen one, the data folder.
// Closing with unsaved changes and "Sí" keeps the window open and the
// working files in place.
TEST_F(Archivosdedatos, UnArchivoIlegibleRechazaElGuardadoSinCambiarNada) {
  enum Comando { guardar, guardarcomo, cerrar };
  struct Caso {
    const char* que;
    Comando comando;
    const char* nombre;
    std::function<void(const std::string& ruta)> poner;
    std::u16string motivo;
  };
  const Caso casos[] = {
      {"Guardar, el índice una carpeta", guardar, "indice.dat",
       [](const std::string& ruta) {
         ASSERT_EQ(std::remove(ruta.c_str()), 0);
         ASSERT_EQ(mkdir(ruta.c_str(), 0700), 0);
       },
       u"Es una carpeta, no un archivo de datos."},
      {"Guardar como, las asignaturas de la tarde un enlace roto", guardarcomo, "mat2.dat",
       [&](const std::string& ruta) {
         ASSERT_EQ(std::remove(ruta.c_str()), 0);
         ASSERT_EQ(symlink((fuera + "no-esta.dat").c_str(), ruta.c_str()), 0);
       },
       u"Es un vínculo simbólico a un archivo que no existe."},
      {"Guardar como, un horario una tubería", guardarcomo, "tarvelo1.dat",
       [](const std::string& ruta) {
         ASSERT_EQ(std::remove(ruta.c_str()), 0);
         ASSERT_EQ(mkfifo(ruta.c_str(), 0600), 0);
       },
       u"Es una tubería con nombre, no un archivo de datos."},
      {"Cerrar, los profesores de la noche un enlace a /dev/null", cerrar, "acnoche.dat",
       [](const std::string& ruta) { ASSERT_EQ(symlink("/dev/null", ruta.c_str()), 0); },
       u"Es un dispositivo, no un archivo de datos."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_NO_FATAL_FAILURE(Preparar());
    Abrir();
    ASSERT_NO_FATAL_FAILURE(c.poner(datos + c.nombre));
    const std::string actual = conjuntos + "Escuela.tvl", otro = conjuntos + "Otro.tvl";
    prueba::Escribirtexto(actual, "anterior");
    prueba::Escribirtexto(otro, "otro anterior");
    prueba::Campos(*f).archivoconjunto = actual;
    f->SetCaption(QString::fromStdU16String(tarvelo::Titulodeprograma() + u" - Escuela"));
    prueba::Campos(*f).guardado = false;
    const auto carpeta = prueba::Instantaneasinseguir(datos);
    const Bytes profesores = prueba::Bytesde(prueba::Campos(*f).profesores.registros);
    const Bytes asignaturas = prueba::Bytesde(prueba::Campos(*f).asignaturas.registros);
    auto ejecutar = [&] {
      switch (c.comando) {
        case guardar:
          f->Guardar1->trigger();
          break;
        case guardarcomo:
          dialogos.Elegirarchivo(otro);
          f->Guardarcomo1->trigger();
          break;
        case cerrar:
          dialogos.Responder(Respuesta::si);
          f->close();
          break;
      }
    };
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar(ejecutar));
    ejecutar();

    // Named with the set file it was to go into, then the data file.
    const std::string destino = c.comando == guardarcomo ? otro : actual;
    EXPECT_EQ(Mensajes(),
              std::vector<std::u16string>{u"No se pudo guardar el conjunto\n" + tarvelo::Utf8aUtf16(destino) +
                                          u"\nNo se puede leer el archivo de datos\n" +
                                          tarvelo::Utf8aUtf16(datos + c.nombre) + u"\n" + c.motivo});
    EXPECT_EQ(Titulo(), tarvelo::Titulodeprograma() + u" - Escuela");
    EXPECT_EQ(prueba::Campos(*f).archivoconjunto, actual);
    EXPECT_FALSE(prueba::Campos(*f).guardado);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kArbol);
    EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).profesores.registros), profesores);
    EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).asignaturas.registros), asignaturas);
    EXPECT_EQ(prueba::Leerbytes(actual), Bytes({'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'}));
    const std::string texto = "otro anterior";
    EXPECT_EQ(prueba::Leerbytes(otro), Bytes(texto.begin(), texto.end()));
    EXPECT_EQ(prueba::Instantaneasinseguir(datos), carpeta);
    Limpiar();
  }
}

}  // namespace
