#include "store/tablasderegistros.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "store/errores.h"
#include "store/registros.h"
#include "tests/support/archivocorto.h"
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
  std::FILE* Abrir(const std::string& ruta) { return Abrirarchivoderegistros(ruta, kAperturaprofesores); }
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
    std::FILE* f = Abrir(ruta);
    std::vector<Profesor> tabla;
    std::int32_t cantidad = -7;
    bool liberada = true;
    EXPECT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::completa);
    EXPECT_EQ(cantidad, c.cantidad);
    EXPECT_EQ(liberada, c.cantidad == 0);
    EXPECT_EQ(tabla.size(), std::size_t(c.cantidad));
    Cerrararchivo(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(prueba::Leerbytes(ruta).size(), c.bytes);  // a trailing part stays untouched
  }
}

TEST_F(Tablas, LosHuecosConservanSuPosicion) {
  std::vector<Profesor> enarchivo = {Docente(1, u"García"), Profesor(), Docente(3, u"Peña")};
  std::string ruta = Ruta("actarde.dat");
  prueba::Escribirbytes(ruta, Bytesde(enarchivo));
  std::FILE* f = Abrir(ruta);
  std::vector<Profesor> tabla = {Docente(9, u"Viejo")};
  std::int32_t cantidad = 1;
  bool liberada = false;
  ASSERT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::completa);
  ASSERT_EQ(cantidad, 3);
  EXPECT_EQ(tabla[1].numero, 0);
  EXPECT_EQ(Textodecampo(tabla[2].apellido), u"Peña");
  EXPECT_EQ(tabla[2].numero, 3);
  // A second read starts from nothing.
  ASSERT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::completa);
  EXPECT_EQ(tabla.size(), 3u);
  Cerrararchivo(f);
}

TEST_F(Tablas, SinArchivoNadaCambia) {
  std::vector<Asignatura> tabla(2);
  std::int32_t cantidad = 2;
  bool liberada = false;
  EXPECT_EQ(Leertabla(nullptr, tabla, cantidad, liberada), Lectura::sinarchivo);
  EXPECT_EQ(tabla.size(), 2u);
  EXPECT_EQ(cantidad, 2);
  EXPECT_FALSE(liberada);
  Liberartabla(tabla, liberada);
  EXPECT_TRUE(tabla.empty());
  EXPECT_TRUE(liberada);
  EXPECT_EQ(cantidad, 2);  // the count keeps its value
  Liberartabla(tabla, liberada);
  EXPECT_TRUE(liberada);
}

TEST_F(Tablas, UnArchivoDeAsignaturasDe423BytesNoDaTabla) {
  std::string ruta = Ruta("mat1.dat");
  prueba::Escribirbytes(ruta, std::vector<unsigned char>(423, 1));
  std::FILE* f = Abrirarchivoderegistros(ruta, kAperturaasignaturas);
  std::vector<Asignatura> tabla;
  std::int32_t cantidad = 5;
  bool liberada = true;
  EXPECT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::completa);
  EXPECT_EQ(cantidad, 0);
  EXPECT_TRUE(liberada);
  Cerrararchivo(f);
}

TEST_F(Tablas, UnRegistroLeidoAMediasNoQuedaEnLaTabla) {
  std::vector<Profesor> enarchivo = {Docente(1, u"García"), Docente(2, u"Peña")};
  std::vector<unsigned char> b = Bytesde(enarchivo);
  prueba::Archivocorto corto(std::string(b.begin(), b.begin() + 124 + 60), 3 * 124);
  std::FILE* f = corto.Abrir();
  std::vector<Profesor> tabla;
  std::int32_t cantidad = 0;
  bool liberada = true;
  EXPECT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::fallida);
  ASSERT_EQ(cantidad, 1);
  ASSERT_EQ(tabla.size(), 1u);
  EXPECT_FALSE(liberada);
  EXPECT_EQ(Textodecampo(tabla[0].apellido), u"García");
  // Nothing whole at all: no table.
  corto.datos.resize(60);
  corto.declarado = 124;
  EXPECT_EQ(Leertabla(f, tabla, cantidad, liberada), Lectura::fallida);
  EXPECT_EQ(cantidad, 0);
  EXPECT_TRUE(tabla.empty());
  EXPECT_TRUE(liberada);
  std::fclose(f);
}

TEST_F(Tablas, UnArchivoQueFaltaSeCreaSoloParaElUsuario) {
  std::string ruta = Ruta("mat2.dat");
  std::FILE* f = Abrirarchivoderegistros(ruta, kAperturaasignaturas);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(prueba::Permisos(ruta), 0600u);
  // Open for update: what is written can be read back.
  Asignatura a;
  Ponercampo(a.nombre, u"Física");
  ASSERT_EQ(std::fwrite(&a, sizeof a, 1, f), 1u);
  Cerrararchivo(f);
  EXPECT_EQ(prueba::Leerbytes(ruta).size(), sizeof(Asignatura));
}

TEST_F(Tablas, TextoDeUnaAperturaFallida) {
  std::string ruta = Ruta("mat3.dat");
  ASSERT_EQ(mkdir(ruta.c_str(), 0700), 0);  // a folder cannot be opened as a file, even by root
  std::u16string esperado =
      u"Es un directorio.\nError al intentar abrir el archivo de asignaturas.\nVerifique que su "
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

}  // namespace
}  // namespace tarvelo
