// Each shift's timetable in the data folder judged against its records as
// the loads and the save read them, the ones that do not fit deleted through
// the seam with the folder synced, and the one notice that tells of them.
#include "durable/es.h"
#include "store/descarte.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "durable/sistema.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/texto.h"
#include "store/vigencia.h"
#include "tests/engine/registros.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Materia;

// Two groups (codes 0 and 1): one subject each, teacher 1, one hour, placed
// in slot 0 of group 0 and slot 1 of group 1.
std::vector<Asignatura> Asignaturas() {
  return {Materia(0, 1, 1, 1, kDeseable, {0}), Materia(1, 1, 1, 1, kDeseable, {1})};
}
std::vector<std::int32_t> Celdas() {
  std::vector<std::int32_t> c(2 * kCeldas, kCeldalibre);
  c[0] = 0;
  c[kCeldas + 1] = 1;
  return c;
}
std::vector<unsigned char> Bytes(const std::vector<std::int32_t>& celdas) {
  std::vector<unsigned char> b(celdas.size() * 4);
  if (!b.empty()) std::memcpy(b.data(), celdas.data(), b.size());
  return b;
}
// The same cells with the teacher's two classes in one period.
std::vector<std::int32_t> Celdasconchoque() {
  std::vector<std::int32_t> c(2 * kCeldas, kCeldalibre);
  c[0] = 0;
  c[kCeldas + 0] = 1;
  return c;
}

class Descarte : public prueba::ConEntorno {
 protected:
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  std::string Ruta(std::int32_t turno) const { return datos + Archivosdelturno(turno).ordenacion; }
  void Escribirturno(std::int32_t turno, const std::vector<Asignatura>& asignaturas) {
    prueba::Escribirregistros(datos + Archivosdelturno(turno).profesores, prueba::Profesores(1));
    prueba::Escribirregistros(datos + Archivosdelturno(turno).asignaturas, asignaturas);
  }
  bool Hay(std::int32_t turno) const {
    struct stat st;
    return lstat(Ruta(turno).c_str(), &st) == 0;
  }
  std::string datos;
};

TEST_F(Descarte, ElJuicioDeCadaOrdenacion) {
  struct Caso {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    std::vector<unsigned char> ordenacion;  // what tarvelo2.dat holds
    bool hay;                               // whether there is one at all
    Vigencia vigencia;
  };
  std::vector<unsigned char> impar = Bytes(Celdas());
  impar.push_back(0);
  const Caso casos[] = {
      {"ninguna", Asignaturas(), {}, false, Vigencia::sinordenacion},
      {"la vacía de una corrida sin resultado", Asignaturas(), {}, true, Vigencia::sinordenacion},
      {"la que corresponde", Asignaturas(), Bytes(Celdas()), true, Vigencia::corresponde},
      {"un profesor en dos grupos a la vez", Asignaturas(), Bytes(Celdasconchoque()), true,
       Vigencia::nocorresponde},
      {"filas de otros grupos", Asignaturas(), Bytes(std::vector<std::int32_t>(kCeldas, -1)), true,
       Vigencia::nocorresponde},
      {"un byte de más", Asignaturas(), impar, true, Vigencia::nocorresponde},
      {"sin asignaturas", {}, Bytes(Celdas()), true, Vigencia::nocorresponde},
  };
  for (const Caso& caso : casos) {
    Escribirturno(2, caso.asignaturas);
    std::remove(Ruta(2).c_str());
    if (caso.hay) prueba::Escribirbytes(Ruta(2), caso.ordenacion);
    const Registrosdelacarpeta registros = Leerregistros(datos);
    const Juiciodeordenacion j = Juzgarordenacion(datos, 2, registros[1]);
    EXPECT_EQ(j.vigencia, caso.vigencia) << caso.nombre;
    EXPECT_EQ(j.error, 0) << caso.nombre;
  }
}

// Records that could not be read say nothing of the timetable; a timetable
// that does not open or read whole is not known either.
TEST_F(Descarte, LoQueNoSePuedeLeerNoSeJuzga) {
  Escribirturno(2, Asignaturas());
  prueba::Escribirbytes(Ruta(2), Bytes(Celdasconchoque()));
  Registrosdeturno ilegible = Leerregistros(datos)[1];
  ilegible.ilegibles.push_back({datos + "mat2.dat", EIO});
  Juiciodeordenacion j = Juzgarordenacion(datos, 2, ilegible);
  EXPECT_EQ(j.vigencia, Vigencia::sinjuzgar);
  EXPECT_EQ(j.error, 0);

  const Registrosdeturno registros = Leerregistros(datos)[1];
  prueba::Accesofallido lectura("tarvelo2.dat", prueba::Accesofallido::leer, EIO);
  j = (lectura.Instalar(), Juzgarordenacion(datos, 2, registros));
  EXPECT_EQ(j.vigencia, Vigencia::sinjuzgar);
  EXPECT_EQ(j.error, EIO);
  // A file that ends early while it is read has changed under the read.
  prueba::Accesofallido corta("tarvelo2.dat", prueba::Accesofallido::corta, 0, 300);
  j = (corta.Instalar(), Juzgarordenacion(datos, 2, registros));
  EXPECT_EQ(j.vigencia, Vigencia::sinjuzgar);
  EXPECT_EQ(j.error, EIO);

  std::remove(Ruta(2).c_str());
  ASSERT_EQ(mkdir(Ruta(2).c_str(), 0700), 0);
  j = Juzgarordenacion(datos, 2, registros);
  EXPECT_EQ(j.vigencia, Vigencia::sinjuzgar);
  EXPECT_EQ(j.error, tarvelo::es::kNoregular);
}

// The calls the seam saw, and the ones to fail.
std::vector<std::string> vistas;
std::string fallar;     // the call's name
int fallarnumero = 0;   // the n-th of them from now, 1 the next one; -1 every one
int Mirar(const char* llamada) {
  vistas.emplace_back(llamada);
  return llamada == fallar && (fallarnumero < 0 || --fallarnumero == 0) ? EIO : 0;
}

// The calls seen that change something.
std::vector<std::string> Cambios() {
  std::vector<std::string> c;
  for (const std::string& v : vistas)
    if (v != "open") c.push_back(v);
  return c;
}

class Vigilado {
 public:
  explicit Vigilado(std::string llamada = "", int numero = 0) {
    vistas.clear();
    fallar = std::move(llamada);
    fallarnumero = numero;
  }
  prueba::Vigilanciacon vigilante{[](sistema::Llamada& l) { return l.cambia ? Mirar(l.nombre) : 0; }};
};

// Shift 1 fits, 2 has a clash, 3 has rows of other groups: 2 and 3 go, the
// folder is synced once after both, and shift 1 stays untouched.
TEST_F(Descarte, LasQueNoCorrespondenSeBorranYLaCarpetaSeSincroniza) {
  for (std::int32_t t : {1, 2, 3}) Escribirturno(t, Asignaturas());
  prueba::Escribirbytes(Ruta(1), Bytes(Celdas()));
  prueba::Escribirbytes(Ruta(2), Bytes(Celdasconchoque()));
  prueba::Escribirbytes(Ruta(3), Bytes(std::vector<std::int32_t>(kCeldas, -1)));
  std::vector<Ordenaciondescartada> d;
  {
    Vigilado vigilado;
    d = Descartarordenacionesajenas(datos, Leerregistros(datos));
    EXPECT_EQ(Cambios(), (std::vector<std::string>{"unlink", "unlink", "fsync-carpeta"}));
  }
  EXPECT_EQ(d, (std::vector<Ordenaciondescartada>{{2, Ruta(2), 0}, {3, Ruta(3), 0}}));
  EXPECT_TRUE(Hay(1));
  EXPECT_FALSE(Hay(2));
  EXPECT_FALSE(Hay(3));
  EXPECT_EQ(prueba::Leerbytes(Ruta(1)), Bytes(Celdas()));

  // Nothing left to discard: nothing is deleted, nothing synced.
  Vigilado vigilado;
  EXPECT_TRUE(Descartarordenacionesajenas(datos, Leerregistros(datos)).empty());
  EXPECT_EQ(Cambios(), std::vector<std::string>{});
}

// A shift whose records could not be read keeps its timetable; so does one
// whose timetable is empty or cannot be read.
TEST_F(Descarte, LoQueNoSeJuzgaSeConserva) {
  for (std::int32_t t : {1, 2, 3}) Escribirturno(t, Asignaturas());
  prueba::Escribirbytes(Ruta(1), {});
  prueba::Escribirbytes(Ruta(2), Bytes(Celdasconchoque()));
  prueba::Escribirbytes(Ruta(3), Bytes(Celdasconchoque()));
  // Shift 2's subject file is a folder: it cannot be read.
  std::remove((datos + "mat2.dat").c_str());
  ASSERT_EQ(mkdir((datos + "mat2.dat").c_str(), 0700), 0);
  prueba::Accesofallido lectura("tarvelo3.dat", prueba::Accesofallido::leer, EIO);
  EXPECT_TRUE((lectura.Instalar(), Descartarordenacionesajenas(datos, Leerregistros(datos))).empty());
  EXPECT_TRUE(Hay(1) && Hay(2) && Hay(3));
}

// A deletion that fails is given with its errno and the file stays; the
// others still go. A sync that fails leaves every deletion unsure.
TEST_F(Descarte, UnBorradoOUnaSincronizacionQueFallan) {
  const auto preparar = [this] {
    for (std::int32_t t : {1, 2, 3}) {
      Escribirturno(t, Asignaturas());
      prueba::Escribirbytes(Ruta(t), Bytes(Celdasconchoque()));
    }
  };
  preparar();
  {
    Vigilado vigilado("unlink", 2);
    const std::vector<Ordenaciondescartada> d = Descartarordenacionesajenas(datos, Leerregistros(datos));
    EXPECT_EQ(d, (std::vector<Ordenaciondescartada>{{1, Ruta(1), 0}, {2, Ruta(2), EIO}, {3, Ruta(3), 0}}));
    EXPECT_EQ(Cambios(), (std::vector<std::string>{"unlink", "unlink", "unlink", "fsync-carpeta"}));
  }
  EXPECT_FALSE(Hay(1));
  EXPECT_TRUE(Hay(2));
  EXPECT_FALSE(Hay(3));

  preparar();
  {
    Vigilado vigilado("fsync-carpeta", 1);
    const std::vector<Ordenaciondescartada> d = Descartarordenacionesajenas(datos, Leerregistros(datos));
    EXPECT_EQ(d, (std::vector<Ordenaciondescartada>{{1, Ruta(1), EIO}, {2, Ruta(2), EIO}, {3, Ruta(3), EIO}}));
  }

  // Every deletion failing: nothing was deleted, so nothing is synced.
  preparar();
  Vigilado vigilado("unlink", -1);
  const std::vector<Ordenaciondescartada> d = Descartarordenacionesajenas(datos, Leerregistros(datos));
  EXPECT_EQ(d, (std::vector<Ordenaciondescartada>{{1, Ruta(1), EIO}, {2, Ruta(2), EIO}, {3, Ruta(3), EIO}}));
  EXPECT_EQ(Cambios(), (std::vector<std::string>{"unlink", "unlink", "unlink"}));
}

// A timetable that is a symbolic link to a file that does not fit is judged
// by that file, and left: no file of ours to delete (nor is the file it
// leads to). It is told as such.
TEST_F(Descarte, UnVinculoEnLugarDeUnaOrdenacionNoSeBorra) {
  for (std::int32_t t : {1, 2}) Escribirturno(t, Asignaturas());
  const std::string fuera = datos + "../fuera.dat";
  prueba::Escribirbytes(fuera, Bytes(Celdasconchoque()));
  ASSERT_EQ(symlink(fuera.c_str(), Ruta(1).c_str()), 0);
  prueba::Escribirbytes(Ruta(2), Bytes(Celdasconchoque()));
  const std::vector<Ordenaciondescartada> d = Descartarordenacionesajenas(datos, Leerregistros(datos));
  EXPECT_EQ(d, (std::vector<Ordenaciondescartada>{{1, Ruta(1), es::kNoregular}, {2, Ruta(2), 0}}));
  EXPECT_TRUE(Hay(1));
  EXPECT_FALSE(Hay(2));
  EXPECT_EQ(prueba::Leerbytes(fuera), Bytes(Celdasconchoque()));
  EXPECT_NE(Avisodeordenacionesdescartadas(d).find(Textodeultimoerror(es::kNoregular)), std::u16string::npos);
  std::remove(Ruta(1).c_str());
  std::remove(fuera.c_str());
}

TEST(Avisodedescarte, NombraLosTurnosYLosArchivosQueQuedaron) {
  EXPECT_EQ(Avisodeordenacionesdescartadas({}), u"");
  EXPECT_EQ(Avisodeordenacionesdescartadas({{2, "/d/tarvelo2.dat", 0}}),
            u"El tarvelo generado para el turno Tarde no corresponde a sus profesores y asignaturas, y se "
            u"descart\u00F3.\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_EQ(Avisodeordenacionesdescartadas({{1, "/d/tarvelo1.dat", 0}, {3, "/d/tarvelo3.dat", 0}}),
            u"Los tarvelos generados para los turnos Ma\u00F1ana y Noche no corresponden a sus profesores y "
            u"asignaturas, y se descartaron.\nGenere cada tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_EQ(Avisodeordenacionesdescartadas(
                {{1, "/d/tarvelo1.dat", 0}, {2, "/d/tarvelo2.dat", EIO}, {3, "/d/ñ/tarvelo3.dat", EACCES}}),
            u"Los tarvelos generados para los turnos Ma\u00F1ana, Tarde y Noche no corresponden a sus "
            u"profesores y asignaturas, y se descartaron.\nGenere cada tarvelo de nuevo antes de consultarlo o "
            u"imprimirlo.\n\nNo se pudo borrar el archivo:\n/d/tarvelo2.dat\nError de entrada/salida.\nMientras "
            u"siga all\u00ED, Tarvelo no lo mostrar\u00E1 ni lo guardar\u00E1 en el conjunto.\n\nNo se pudo "
            u"borrar el archivo:\n/d/\u00F1/tarvelo3.dat\nAcceso denegado.\nMientras siga all\u00ED, Tarvelo no "
            u"lo mostrar\u00E1 ni lo guardar\u00E1 en el conjunto.");
}

}  // namespace
}  // namespace tarvelo
