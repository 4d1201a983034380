// A named pipe where the data folder holds a file: the start and the
// commands tell it as they tell a folder there, and never wait for another
// process to open the pipe's other end. A wait would hang the start; each
// test first runs its steps in a child with an alarm, so that a wait fails
// the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "app/TFormOrdenar.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "app/progreso.h"
#include "durable/es.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/procesos.h"

namespace {

using prueba::kProfesores1;
using tarvelo::Lineadeindice;

const std::vector<Lineadeindice> kEscuela = {{0, u"1 - Turno mañana"},
                                             {1, u"Núñez, Begoña"},
                                             {2, u"Matemática 3º \"A\""},
                                             {0, u"2 - Turno tarde"},
                                             {0, u"3 - Turno noche"}};

enum class Enlugar { tuberia, carpeta };

class Tuberias : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    datos = prueba::Carpetadedatos();
    Escuela();
  }
  // Shift 1: one teacher with one subject, and the index they give.
  void Escuela() {
    prueba::Escribirregistros(datos + kProfesores1,
                              std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    prueba::Escribirregistros(datos + "mat1.dat",
                              std::vector{prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A")});
    prueba::Escribirtexto(datos + "indice.dat", tarvelo::Textodeindice(kEscuela, tarvelo::Codificacion::utf8));
  }
  std::unique_ptr<TFEdit> Arrancar() {
    std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
    f->Establecerprincipal(false);  // no application to end in a test
    return f;
  }
  // The file's name taken by a named pipe or a folder.
  void Poner(const std::string& nombre, Enlugar en) {
    std::remove((datos + nombre).c_str());
    if (en == Enlugar::tuberia) ASSERT_EQ(mkfifo((datos + nombre).c_str(), 0600), 0) << nombre;
    else ASSERT_EQ(mkdir((datos + nombre).c_str(), 0700), 0) << nombre;
  }
  // The code an open gives for a folder, a pipe or any other file that is
  // not a regular file.
  static int Codigo(Enlugar) { return tarvelo::es::kNoregular; }
  std::u16string Ruta(const std::string& nombre) const { return tarvelo::Utf8aUtf16(datos + nombre); }
  // Each entry of the data folder as it is, nothing followed and nothing but
  // a small regular file read (a file refused for its size is tens of
  // megabytes, sparse): its kind and size, and those bytes.
  std::map<std::string, std::string> Entradas() const {
    std::map<std::string, std::string> r;
    for (const std::string& n : prueba::Archivosde(datos)) {
      struct stat st;
      if (lstat((datos + n).c_str(), &st) != 0) {
        r[n] = "?";
        continue;
      }
      std::string& e = r[n] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
      if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
        const std::vector<unsigned char> b = prueba::Leerbytes(datos + n);
        e += " " + std::string(b.begin(), b.end());
      }
    }
    return r;
  }
  plataforma::Dialogosguionados dialogos;
  std::string datos;
};

// The index cannot be read and is told; the records rebuild the tree, which
// replaces the pipe as it replaces a damaged file.
TEST_F(Tuberias, UnIndiceQueEsUnaTuberiaSeInformaYSeReemplaza) {
  Poner("indice.dat", Enlugar::tuberia);
  ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] { Arrancar(); }));
  std::unique_ptr<TFEdit> f = Arrancar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(),
                   u"No se pudo leer el índice de profesores y asignaturas (\"indice.dat\"):\nNo se "
                   u"puede abrir el archivo " + Ruta("indice.dat") + u".\n" +
                       u"Es una tubería con nombre, no un archivo de datos." +
                       u"\n\nSe reconstruirá a partir de los archivos de profesores y asignaturas.",
                   u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::aviso);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(tarvelo::Leerarchivodeindice(datos + "indice.dat").lineas, kEscuela);
  f.reset();
  dialogos.llamadas.clear();
  Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// A record file of the shift the start opens (shift 1), a named pipe, a
// folder or a file larger than any shift's: no start could ever read it, so
// the start does not stop over it (every later start would stop the same
// way). The window opens with that shift blocked as any other shift is: the
// file named with what it is, nothing of the shift open, the tree as the
// index shows it, and nothing in the folder changed. The other shifts work;
// going back to the blocked one tells the file again. With a pipe for the
// log too, nothing waits.
TEST_F(Tuberias, UnArchivoDelTurnoDelInicioQueNoEsDeRegistrosSoloBloqueaEseTurno) {
  enum class Que { tuberia, carpeta, grande };
  const struct {
    const char* archivo;
    std::u16string_view texto;
    Que que;
  } casos[] = {
      {kProfesores1, tarvelo::kAperturaprofesores, Que::tuberia},
      {kProfesores1, tarvelo::kAperturaprofesores, Que::carpeta},
      {kProfesores1, tarvelo::kAperturaprofesores, Que::grande},
      {"mat1.dat", tarvelo::kAperturaasignaturas, Que::tuberia},
      {"mat1.dat", tarvelo::kAperturaasignaturas, Que::carpeta},
      {"mat1.dat", tarvelo::kAperturaasignaturas, Que::grande},
  };
  Poner("Tarvelo_Log.log", Enlugar::tuberia);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) +
                 (c.que == Que::tuberia ? " tubería" : c.que == Que::carpeta ? " carpeta" : " demasiado grande"));
    Escuela();
    const std::string ruta = datos + c.archivo;
    const std::uint64_t grande = tarvelo::Tamanomaximo(c.archivo) + 1;
    if (c.que == Que::grande) ASSERT_EQ(truncate(ruta.c_str(), off_t(grande)), 0);
    else ASSERT_NO_FATAL_FAILURE(Poner(c.archivo, c.que == Que::tuberia ? Enlugar::tuberia : Enlugar::carpeta));
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] {
      Ejecutarprincipal([&] {
        Arrancar();
        return 0;
      });
    }));
    const std::u16string motivo =
        c.que == Que::tuberia   ? u"Es una tubería con nombre, no un archivo de datos."
        : c.que == Que::carpeta ? u"Es una carpeta, no un archivo de datos."
                                : tarvelo::Motivodearchivo(ruta, EFBIG, grande);
    // Every start the same: open, the file told once.
    for (int inicio = 0; inicio < 2; ++inicio) {
      const std::map<std::string, std::string> antes = Entradas();
      dialogos.llamadas.clear();
      std::unique_ptr<TFEdit> f;
      EXPECT_EQ(Ejecutarprincipal([&] {
                  f = Arrancar();
                  return 0;
                }),
                0);
      ASSERT_TRUE(f);
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, prueba::Avisodeunilegible(ruta, motivo));
      EXPECT_EQ(prueba::Campos(*f).turno, 1);
      EXPECT_TRUE(f->RadioButton1->isChecked());
      EXPECT_EQ(prueba::Campos(*f).archivoprofesores, -1);
      EXPECT_EQ(prueba::Campos(*f).archivoasignaturas, -1);
      EXPECT_TRUE(prueba::Campos(*f).profesores.liberada);
      EXPECT_TRUE(prueba::Campos(*f).asignaturas.liberada);
      EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
      EXPECT_EQ(Entradas(), antes);
      // Another shift opens; the blocked one is told again, and the window
      // stays on the shift it was on.
      dialogos.llamadas.clear();
      f->RadioButton2->click();
      EXPECT_TRUE(dialogos.llamadas.empty());
      EXPECT_EQ(prueba::Campos(*f).turno, 2);
      EXPECT_GE(prueba::Campos(*f).archivoprofesores, 0);
      f->RadioButton1->click();
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
                c.que == Que::grande ? tarvelo::Mensajedeapertura(EFBIG, c.texto, ruta, grande)
                                     : tarvelo::Mensajedeapertura(tarvelo::es::kNoregular, c.texto, ruta));
      EXPECT_EQ(prueba::Campos(*f).turno, 2);
      EXPECT_TRUE(f->RadioButton2->isChecked());
      prueba::Campos(*f).guardado = true;
      f.reset();
      // Nothing of shift 1 was written, made or removed.
      EXPECT_EQ(Entradas().at(c.archivo), antes.at(c.archivo));
    }
    boost::filesystem::remove_all(ruta);
  }
}

// Another shift's record file: the start reads it for the tree, names it as
// a file it cannot read and keeps its shift as the index shows it; choosing
// the shift tells it again and stays.
TEST_F(Tuberias, UnArchivoDeOtroTurnoSeDiceAlElegirElTurno) {
  for (Enlugar en : {Enlugar::tuberia, Enlugar::carpeta}) {
    SCOPED_TRACE(en == Enlugar::tuberia ? "tubería" : "carpeta");
    Escuela();
    ASSERT_NO_FATAL_FAILURE(Poner("actarde.dat", en));
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] {
      std::unique_ptr<TFEdit> f = Arrancar();
      f->RadioButton2->click();
    }));
    dialogos.llamadas.clear();
    std::unique_ptr<TFEdit> f = Arrancar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
              prueba::Avisodeunilegible(datos + "actarde.dat", en == Enlugar::tuberia
                                                                    ? u"Es una tubería con nombre, no un archivo de datos."
                                                                    : u"Es una carpeta, no un archivo de datos."));
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
    dialogos.llamadas.clear();
    f->RadioButton2->click();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
              tarvelo::Mensajedeapertura(Codigo(en), tarvelo::kAperturaprofesores, datos + "actarde.dat"));
    EXPECT_EQ(prueba::Campos(*f).turno, 1);
    EXPECT_TRUE(f->RadioButton1->isChecked());
    EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
    f.reset();
    std::remove((datos + "actarde.dat").c_str());
  }
}

// The generation reads the shift's records again, read-only: a pipe there
// is a file that does not open.
TEST_F(Tuberias, LaGeneracionNoEsperaUnaTuberia) {
  const struct {
    const char* archivo;
    bool profesores;
    std::u16string_view texto;
  } casos[] = {{kProfesores1, true, tarvelo::kAperturaprofesoresorden},
               {"mat1.dat", false, tarvelo::kAperturaasignaturasorden}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    Escuela();
    ASSERT_NO_FATAL_FAILURE(Poner(c.archivo, Enlugar::tuberia));
    auto leer = [&] {
      TFormOrdenar o(nullptr);
      o.turno = 1;
      return c.profesores ? o.Leerprofesores() : o.Leerprofesores() && o.Leerasignaturas();
    };
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] { leer(); }));
    dialogos.llamadas.clear();
    EXPECT_FALSE(leer());
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    // The file, and what it is instead of a data file.
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, std::u16string(c.texto) + u"\n" + tarvelo::Utf8aUtf16(datos + c.archivo) +
                                                     u"\nEs una tubería con nombre, no un archivo de datos.");
    std::remove((datos + c.archivo).c_str());
  }
}

}  // namespace
