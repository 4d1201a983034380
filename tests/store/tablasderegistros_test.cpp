#include "store/tablasderegistros.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "durable/es.h"
#include "store/errores.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/registros.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

Profesor Docente(std::int32_t numero, std::u16string_view apellido) {
  Profesor p;
  p.numero = numero;
  Ponercampo(p.apellido, apellido);
  Ponercampo(p.nombre, u"Ana");
  return p;
}

template <class R>
std::vector<unsigned char> Bytesde(const std::vector<R>& registros) {
  std::vector<unsigned char> b(registros.size() * sizeof(R));
  if (!b.empty()) std::memcpy(b.data(), registros.data(), b.size());
  return b;
}

class Tablas : public prueba::ConEntorno {
 protected:
  std::string Ruta(const char* nombre) { return entorno.Raiz() + "/" + nombre; }
  int Abrir(const std::string& ruta) { return Abrirarchivoderegistros(ruta, kAperturaprofesores); }
  int error = -1;
};

TEST_F(Tablas, CantidadPorRegistrosEnteros) {
  struct Caso {
    std::size_t bytes;
    std::int32_t cantidad;
  } casos[] = {{0, 0}, {123, 0}, {124, 1}, {250, 2}, {3 * 124 + 50, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bytes);
    std::vector<unsigned char> bytes(c.bytes, 0);
    std::string ruta = Ruta("acma\xC3\xB1" "ana.dat");
    prueba::Escribirbytes(ruta, bytes);
    int f = Abrir(ruta);
    Tabladeprofesores tabla;
    tabla.cantidad = -7;
    EXPECT_EQ(Leertabla(f, tabla, error), Lectura::completa);
    EXPECT_EQ(tabla.cantidad, c.cantidad);
    EXPECT_EQ(tabla.liberada, c.cantidad == 0);
    EXPECT_EQ(tabla.registros.size(), std::size_t(c.cantidad));
    Cerrararchivo(f);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(prueba::Leerbytes(ruta).size(), c.bytes);  // a trailing part stays untouched
  }
}

TEST_F(Tablas, LosHuecosConservanSuPosicion) {
  std::vector<Profesor> enarchivo = {Docente(1, u"García"), Profesor(), Docente(3, u"Peña")};
  std::string ruta = Ruta("actarde.dat");
  prueba::Escribirbytes(ruta, Bytesde(enarchivo));
  int f = Abrir(ruta);
  Tabladeprofesores tabla{{Docente(9, u"Viejo")}, 1, false};
  ASSERT_EQ(Leertabla(f, tabla, error), Lectura::completa);
  ASSERT_EQ(tabla.cantidad, 3);
  EXPECT_EQ(tabla.registros[1].numero, 0);
  EXPECT_EQ(Textodecampo(tabla.registros[2].apellido), u"Peña");
  EXPECT_EQ(tabla.registros[2].numero, 3);
  // A second read starts from nothing, at the start of the file.
  ASSERT_EQ(Leertabla(f, tabla, error), Lectura::completa);
  EXPECT_EQ(tabla.registros.size(), 3u);
  Cerrararchivo(f);
}

TEST_F(Tablas, SinArchivoNadaCambia) {
  Tabladeasignaturas tabla{std::vector<Asignatura>(2), 2, false};
  EXPECT_EQ(Leertabla(-1, tabla, error), Lectura::sinarchivo);
  EXPECT_EQ(tabla.registros.size(), 2u);
  EXPECT_EQ(tabla.cantidad, 2);
  EXPECT_FALSE(tabla.liberada);
  Liberartabla(tabla);
  EXPECT_TRUE(tabla.registros.empty());
  EXPECT_TRUE(tabla.liberada);
  EXPECT_EQ(tabla.cantidad, 2);  // the count keeps its value
  Liberartabla(tabla);
  EXPECT_TRUE(tabla.liberada);
}

TEST_F(Tablas, UnArchivoDeAsignaturasDe423BytesNoDaTabla) {
  std::string ruta = Ruta("mat1.dat");
  prueba::Escribirbytes(ruta, std::vector<unsigned char>(423, 1));
  int f = Abrirarchivoderegistros(ruta, kAperturaasignaturas);
  Tabladeasignaturas tabla;
  tabla.cantidad = 5;
  EXPECT_EQ(Leertabla(f, tabla, error), Lectura::completa);
  EXPECT_EQ(tabla.cantidad, 0);
  EXPECT_TRUE(tabla.liberada);
  Cerrararchivo(f);
}

TEST_F(Tablas, UnRegistroLeidoAMediasNoQuedaEnLaTabla) {
  // Three records on disk, but the file ends after one and a half while it is read.
  std::vector<Profesor> enarchivo = {Docente(1, u"García"), Docente(2, u"Peña"), Docente(3, u"Ruiz")};
  std::string ruta = Ruta("actarde.dat");
  prueba::Escribirbytes(ruta, Bytesde(enarchivo));
  prueba::Accesofallido corto("actarde.dat", prueba::Accesofallido::corta, 0, 124 + 60);
  corto.Instalar();
  int f = Abrirarchivoderegistros(ruta, kAperturaprofesores);
  Tabladeprofesores tabla;
  EXPECT_EQ(Leertabla(f, tabla, error), Lectura::fallida);
  EXPECT_EQ(error, 0);  // the file ended: no system error
  ASSERT_EQ(tabla.cantidad, 1);
  ASSERT_EQ(tabla.registros.size(), 1u);
  EXPECT_FALSE(tabla.liberada);
  EXPECT_EQ(Textodecampo(tabla.registros[0].apellido), u"García");
  // Nothing whole at all: no table.
  corto.Reiniciar(60);
  EXPECT_EQ(Leertabla(f, tabla, error), Lectura::fallida);
  EXPECT_EQ(tabla.cantidad, 0);
  EXPECT_TRUE(tabla.registros.empty());
  EXPECT_TRUE(tabla.liberada);
  Cerrararchivo(f);
  EXPECT_EQ(corto.abiertos, 0);
}

TEST_F(Tablas, UnaLecturaQueFallaDaElCodigoDelSistema) {
  std::string ruta = Ruta("mat1.dat");
  prueba::Escribirbytes(ruta, std::vector<unsigned char>(2 * sizeof(Asignatura), 0));
  prueba::Accesofallido roto("mat1.dat", prueba::Accesofallido::leer, EIO);
  roto.Instalar();
  int f = Abrirarchivoderegistros(ruta, kAperturaasignaturas);
  Tabladeasignaturas tabla;
  EXPECT_EQ(Leertabla(f, tabla, error), Lectura::fallida);
  EXPECT_EQ(error, EIO);
  EXPECT_TRUE(tabla.liberada);
  Cerrararchivo(f);
}

TEST_F(Tablas, UnArchivoQueFaltaSeCreaSoloParaElUsuario) {
  std::string ruta = Ruta("mat2.dat");
  int f = Abrirarchivoderegistros(ruta, kAperturaasignaturas);
  ASSERT_GE(f, 0);
  EXPECT_EQ(prueba::Permisos(ruta), 0600u);
  // Open for update: what is written can be read back.
  Asignatura a;
  Ponercampo(a.nombre, u"Física");
  ASSERT_EQ(write(f, &a, sizeof a), ssize_t(sizeof a));
  Cerrararchivo(f);
  EXPECT_EQ(prueba::Leerbytes(ruta).size(), sizeof(Asignatura));
}

TEST_F(Tablas, TextoDeUnaAperturaFallida) {
  std::string ruta = Ruta("mat3.dat");
  ASSERT_EQ(mkdir(ruta.c_str(), 0700), 0);  // a folder cannot be opened as a file, even by root
  std::u16string esperado =
      u"Es una carpeta, no un archivo de datos.\nError al intentar abrir el archivo de asignaturas.\nVerifique que su "
      u"usuario tiene permisos de acceso sobre\n" +
      std::u16string(ruta.begin(), ruta.end()) +
      u"\nDe no ser así, solicite esos permisos al Administrador del equipo.";
  try {
    Abrirarchivoderegistros(ruta, kAperturaasignaturas);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), esperado);
    EXPECT_EQ(e.Comosemuestra(), Error::Forma::cadena);
  }
  // Without a system error code the text starts with the side's own text.
  std::u16string sincodigo = Mensajedeapertura(0, kAperturaprofesores, "/d/acnoche.dat");
  EXPECT_EQ(sincodigo,
            u"Error al intentar abrir el archivo de profesores.\nVerifique que su usuario tiene "
            u"permisos de acceso sobre\n/d/acnoche.dat\nDe no ser así, solicite esos permisos al "
            u"Administrador del equipo.");
  // A relative path would be a file of the working folder: refused.
  EXPECT_THROW(Abrirarchivoderegistros("acnoche.dat", kAperturaprofesores), Error);
}

// A record file of more records than a shift can have (store/limites.h; a
// sparse file takes no room on the disk) is refused by name and size when
// it is opened, and a reader that meets one anyway fails with EFBIG before
// it reads or allocates anything. One record less is a table like any other.
TEST_F(Tablas, UnArchivoMayorQueLoQueUnTurnoPuedeTenerSeRechazaConSuTamano) {
  struct Caso {
    const char* nombre;
    std::u16string_view apertura;
    std::uint64_t registro;
  };
  const Caso casos[] = {{"acma\xC3\xB1" "ana.dat", kAperturaprofesores, sizeof(Profesor)},
                        {"mat2.dat", kAperturaasignaturas, sizeof(Asignatura)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = Ruta(c.nombre);
    const std::uint64_t tamano = std::uint64_t(kMaximoderegistros + 1) * c.registro;
    prueba::Escribirbytes(ruta, {});
    ASSERT_EQ(truncate(ruta.c_str(), off_t(tamano)), 0);
    {
      // Refused, it leaves no descriptor open.
      prueba::Accesofallido cuenta("", prueba::Accesofallido::ninguno);
      cuenta.Instalar();
      try {
        Abrirarchivoderegistros(ruta, c.apertura);
        ADD_FAILURE() << "a file larger than a shift's was opened";
      } catch (const Error& e) {
        EXPECT_EQ(e.Texto(), u"Ocupa " + Textodebytes(tamano) + u" bytes, más de los " + Textodebytes(tamano - 1) +
                                 u" que puede ocupar: ningún turno tiene tantos datos.\n" +
                                 Mensajedeapertura(0, c.apertura, ruta));
        EXPECT_EQ(e.Comosemuestra(), Error::Forma::cadena);
      }
      EXPECT_EQ(cuenta.abiertos, 0);
    }
    // Refused before a byte is read: a read would fail with EIO.
    prueba::Accesofallido roto(c.nombre, prueba::Accesofallido::leer, EIO);
    roto.Instalar();
    int f = tarvelo::es::Abrirdatos(ruta, false, error);
    ASSERT_GE(f, 0);
    if (c.registro == sizeof(Profesor)) {
      Tabladeprofesores tabla{{Docente(1, u"Viejo")}, 1, false};
      EXPECT_EQ(Leertabla(f, tabla, error), Lectura::fallida);
      EXPECT_EQ(tabla.cantidad, 0);
      EXPECT_TRUE(tabla.liberada);
      EXPECT_TRUE(tabla.registros.empty());
    } else {
      Tabladeasignaturas tabla;
      EXPECT_EQ(Leertabla(f, tabla, error), Lectura::fallida);
      EXPECT_EQ(tabla.cantidad, 0);
      EXPECT_TRUE(tabla.liberada);
    }
    EXPECT_EQ(error, EFBIG);
    Cerrararchivo(f);
    roto.Quitar();

    // One byte less: the last record is a trailing part, never read; the
    // file opens and reads as kMaximoderegistros records.
    ASSERT_EQ(truncate(ruta.c_str(), off_t(tamano - 1)), 0);
    f = Abrirarchivoderegistros(ruta, c.apertura);
    if (c.registro == sizeof(Profesor)) {
      Tabladeprofesores tabla;
      EXPECT_EQ(Leertabla(f, tabla, error), Lectura::completa);
      EXPECT_EQ(tabla.cantidad, kMaximoderegistros);
    } else {
      Tabladeasignaturas tabla;
      EXPECT_EQ(Leertabla(f, tabla, error), Lectura::completa);
      EXPECT_EQ(tabla.cantidad, kMaximoderegistros);
    }
    Cerrararchivo(f);
  }
}

}  // namespace
}  // namespace tarvelo
