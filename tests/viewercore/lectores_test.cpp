#include "viewercore/lectores.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <unistd.h>

#include "store/archivosdeturno.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/ordenacion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"
#include "tests/viewercore/escuela.h"

namespace tarvelo {
namespace {

using prueba::Accesofallido;
using prueba::Escuela;

class Lectores : public prueba::ConEntorno {
 protected:
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  std::string Ruta(const char* archivo) const { return datos + archivo; }
  std::string datos;
};

void Esperarvacio(const Cargadeturno& c) {
  EXPECT_FALSE(c.completa);
  EXPECT_TRUE(c.tablas.profesores.registros.empty());
  EXPECT_TRUE(c.tablas.asignaturas.registros.empty());
  EXPECT_TRUE(c.tablas.grupos.empty());
  EXPECT_TRUE(c.tablas.ordenacion.empty());
  EXPECT_TRUE(c.tablas.listaprofesores.empty());
  EXPECT_TRUE(c.tablas.listagrupos.empty());
}

TEST_F(Lectores, UnTurnoCompletoGuardaCadaRegistroEnSuPosicion) {
  Escuela e = prueba::Escueladeprueba();
  prueba::Escribirescuela(datos, 2, e);
  Cargadeturno c = Cargarturno(datos, 2);
  ASSERT_TRUE(c.completa);
  EXPECT_TRUE(c.mensajes.empty());
  EXPECT_FALSE(c.cerrar);
  ASSERT_EQ(c.tablas.profesores.registros.size(), 3u);
  EXPECT_EQ(prueba::Bytesde(c.tablas.profesores.registros), prueba::Bytesde(e.profesores));
  ASSERT_EQ(c.tablas.asignaturas.registros.size(), 6u);
  EXPECT_EQ(prueba::Bytesde(c.tablas.asignaturas.registros), prueba::Bytesde(e.asignaturas));
  EXPECT_EQ(c.tablas.grupos, (std::vector<std::int32_t>{0, 27, 235}));
  EXPECT_EQ(c.tablas.ordenacion, e.ordenacion);
  EXPECT_EQ(c.tablas.listaprofesores, (std::vector<std::u16string>{u"\u00C1lvarez, Luis", u"P\u00E9rez, Ana"}));
  EXPECT_EQ(c.tablas.listagrupos,
            (std::vector<std::u16string>{u"10\u00BA \"1\"", u"1\u00BA \"A\"", u"2\u00BA \"B\""}));
}

TEST_F(Lectores, CualquierTurnoQueNoSeaUnoNiDosLeeLosArchivosDeLaNoche) {
  prueba::Escribirescuela(datos, 3, prueba::Escueladeprueba());
  for (int turno : {3, 0, 4, -1}) EXPECT_TRUE(Cargarturno(datos, turno).completa) << turno;
  EXPECT_FALSE(Cargarturno(datos, 1).completa);
}

TEST_F(Lectores, LosRestosDeUnRegistroIncompletoNoSonUnRegistro) {
  Escuela e = prueba::Escueladeprueba();
  prueba::Escribirescuela(datos, 1, e);
  // 250 bytes: two teachers and 2 bytes; 850 bytes: two subjects and 2 bytes.
  auto profesores = prueba::Bytesde(e.profesores);
  profesores.resize(250);
  prueba::Escribirbytes(Ruta("acma\xC3\xB1" "ana.dat"), profesores);
  auto asignaturas = prueba::Bytesde(std::vector<Asignatura>{e.asignaturas[0], e.asignaturas[3]});
  asignaturas.resize(850, 0x55);
  prueba::Escribirbytes(Ruta("mat1.dat"), asignaturas);
  // Their group's row, with Historia now at position 1.
  std::vector<std::int32_t> fila(e.ordenacion.begin(), e.ordenacion.begin() + kCeldas);
  fila[std::size_t(prueba::Celda(1, 0))] = 1;
  prueba::Escribirbytes(Ruta("tarvelo1.dat"), prueba::Bytesde(fila));
  Cargadeturno c = Cargarturno(datos, 1);
  ASSERT_TRUE(c.completa);
  EXPECT_TRUE(c.mensajes.empty());
  EXPECT_EQ(c.tablas.profesores.registros.size(), 2u);
  EXPECT_EQ(c.tablas.asignaturas.registros.size(), 2u);
  EXPECT_EQ(c.tablas.grupos, std::vector<std::int32_t>{0});
}

TEST_F(Lectores, UnArchivoDeProfesoresSinUnRegistroEnteroNoTieneProfesoresNiMensaje) {
  Escuela e = prueba::Escueladeprueba();
  for (std::size_t largo : {0u, 1u, 123u}) {
    prueba::Escribirescuela(datos, 1, e);
    prueba::Escribirbytes(Ruta("acma\xC3\xB1" "ana.dat"), std::vector<unsigned char>(largo, 0x41));
    Cargadeturno c = Cargarturno(datos, 1);
    EXPECT_TRUE(c.completa) << largo;
    EXPECT_TRUE(c.mensajes.empty());
    EXPECT_TRUE(c.tablas.profesores.registros.empty());
    EXPECT_TRUE(c.tablas.listaprofesores.empty());
    EXPECT_EQ(c.tablas.asignaturas.registros.size(), 6u);
  }
}

// The timetable must have exactly 216 bytes for each group of the shift: any
// other size was written for other data, and an empty file is what a run that
// found no timetable leaves. None of them is a system error.
TEST_F(Lectores, UnHorarioQueNoEsDeLosGruposDelTurnoNoSeLee) {
  Escuela e = prueba::Escueladeprueba();
  e.asignaturas.resize(2);  // two groups: 1º "A" and 2º "B"
  // Their two rows, without Historia, which is not among the records now.
  std::vector<std::int32_t> filas(e.ordenacion.begin(), e.ordenacion.begin() + 2 * kCeldas);
  filas[std::size_t(prueba::Celda(1, 0))] = kCeldalibre;
  struct Caso {
    std::size_t bytes;
    bool completa;
  } casos[] = {{432, true}, {431, false}, {648, false}, {0, false}, {433, false}, {216, false}};
  for (const Caso& caso : casos) {
    prueba::Escribirescuela(datos, 1, e);
    std::vector<unsigned char> horario(caso.bytes, 0xFF);
    if (caso.completa) horario = prueba::Bytesde(filas);
    prueba::Escribirbytes(Ruta("tarvelo1.dat"), horario);
    errno = EIO;  // left over from an earlier call: must not be shown
    Cargadeturno c = Cargarturno(datos, 1);
    EXPECT_EQ(c.completa, caso.completa) << caso.bytes;
    EXPECT_TRUE(c.mensajes.empty()) << caso.bytes;
    if (caso.completa) {
      EXPECT_EQ(c.tablas.ordenacion.size(), 2u * 54u);
    } else {
      Esperarvacio(c);
    }
  }
}

// A timetable of the right size whose cells are not true of the records (a
// subject's hours changed after it was made, a teacher's records blanked, a
// file from elsewhere) ends the load with its message: nothing of it is shown,
// printed or exported.
TEST_F(Lectores, UnHorarioQueNoCorrespondeASusRegistrosNoSeCarga) {
  struct Caso {
    const char* nombre;
    void (*cambio)(Escuela&);
  } casos[] = {
      {"horas bajadas", [](Escuela& e) { e.asignaturas[5].horassemanales = 1; }},
      {"un período quitado", [](Escuela& e) { e.asignaturas[4].disponibilidad[0][0] = 0; }},
      {"un registro borrado", [](Escuela& e) { e.asignaturas[3] = Asignatura(); }},
      {"un registro libre", [](Escuela& e) { e.ordenacion[std::size_t(prueba::Celda(5, 8))] = 2; }},
      {"fuera de la tabla", [](Escuela& e) { e.ordenacion[std::size_t(prueba::Celda(5, 8))] = INT32_MAX; }},
      {"un profesor en dos grupos a la vez",
       [](Escuela& e) { e.ordenacion[std::size_t(prueba::Celda(0, 1))] = 0; }},
  };
  for (const auto& caso : casos) {
    Escuela e = prueba::Escueladeprueba();
    caso.cambio(e);
    prueba::Escribirescuela(datos, 1, e);
    errno = 0;
    Cargadeturno c = Cargarturno(datos, 1);
    Esperarvacio(c);
    EXPECT_EQ(c.mensajes, std::vector<std::u16string>{std::u16string(kOrdenacionajena)}) << caso.nombre;
    EXPECT_FALSE(c.cerrar) << caso.nombre;
  }
  EXPECT_EQ(kOrdenacionajena,
            u"El tarvelo de este turno no corresponde a sus profesores y asignaturas, y no se mostrar\u00E1.\n"
            u"Genere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
}

TEST_F(Lectores, UnTurnoSinGruposNoTieneHorarioNiSiquieraVacio) {
  Escuela e = prueba::Escueladeprueba();
  e.asignaturas = {Asignatura(), Asignatura()};
  prueba::Escribirescuela(datos, 1, e);
  prueba::Escribirbytes(Ruta("tarvelo1.dat"), {});
  Cargadeturno c = Cargarturno(datos, 1);
  Esperarvacio(c);
  EXPECT_TRUE(c.mensajes.empty());
}

using Fallo = prueba::Fallodearchivo;

class Secuenciadefallos : public Lectores, public ::testing::WithParamInterface<Fallo> {};

// Whatever step fails, the load gives empty tables, with that step's message
// and nothing half-read of the new shift, and no file stays open (shift 1 is
// loaded whole first, so every descriptor count starts from a normal load).
// That the form then shows nothing of the shift it showed before is the
// form's own test.
TEST_P(Secuenciadefallos, DejaLaConsultaVaciaConSuMensaje) {
  const Fallo& f = GetParam();
  prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
  prueba::Escribirescuela(datos, 2, prueba::Escueladeprueba());
  int descriptores = prueba::Descriptoresabiertos();
  ASSERT_TRUE(Cargarturno(datos, 1).completa);

  prueba::Accesofallido acceso = prueba::Provocarfallo(f, datos);
  acceso.Instalar();
  errno = 0;
  Cargadeturno c = Cargarturno(datos, 2);
  Esperarvacio(c);
  EXPECT_EQ(c.mensajes, prueba::Mensajesesperados(f, datos));
  EXPECT_EQ(c.cerrar, f.cerrar);
  EXPECT_EQ(prueba::Descriptoresabiertos(), descriptores);
}

const std::u16string kLecturaprofesores =
    u"Error durante la lectura del archivo de datos de los profesores de este turno.";
const std::u16string kLecturaasignaturas =
    u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.";
// The file's path and why: a read that ended early, one that failed.
const std::u16string kRutacorta = u"\n{ruta}\nEl archivo termin\u00F3 antes de los registros que cuenta su tama\u00F1o.";
const std::u16string kRutaeio = u"\n{ruta}\nError de entrada/salida.";

INSTANTIATE_TEST_SUITE_P(
    Lectores, Secuenciadefallos,
    ::testing::Values(
        Fallo{"ProfesoresFaltan", "actarde.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"ProfesoresNoAbren", "actarde.dat", Fallo::abrir, EACCES, 0,
              {u"Fallo al abrir el archivo de profesores\n{ruta}\nAcceso denegado."}, false},
        // Record 1 of 3 is read halfway: nothing of the file is kept.
        Fallo{"ProfesorAMedias", "actarde.dat", Fallo::corta, 0, 124 + 60, {kLecturaprofesores + kRutacorta}, true},
        Fallo{"ProfesoresErrorDeLectura", "actarde.dat", Fallo::leer, EIO, 0,
              {kLecturaprofesores + kRutaeio}, true},
        Fallo{"AsignaturasFaltan", "mat2.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"AsignaturasNoAbren", "mat2.dat", Fallo::abrir, EACCES, 0,
              {u"Fallo al abrir el archivo de asignaturas\n{ruta}\nAcceso denegado."}, false},
        Fallo{"AsignaturaAMedias", "mat2.dat", Fallo::corta, 0, 5 * 424 + 10, {kLecturaasignaturas + kRutacorta},
              false},
        Fallo{"AsignaturasErrorDeLectura", "mat2.dat", Fallo::leer, EIO, 0, {kLecturaasignaturas + kRutaeio},
              false},
        Fallo{"HorarioFalta", "tarvelo2.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"HorarioNoAbre", "tarvelo2.dat", Fallo::abrir, EACCES, 0,
              {u"Fallo al abrir el archivo de Tarvelos\n{ruta}\nAcceso denegado."}, false},
        Fallo{"HorarioErrorDeLectura", "tarvelo2.dat", Fallo::leer, EIO, 0,
              {u"Error durante la lectura del archivo de Tarvelos." + kRutaeio}, false},
        Fallo{"HorarioCorto", "tarvelo2.dat", Fallo::corta, 0, 300, {}, false}),
    [](const ::testing::TestParamInfo<Fallo>& i) { return std::string(i.param.nombre); });

TEST_F(Lectores, SinCarpetaDeDatosNoSeLeeNadaDeUnaCarpetaRelativa) {
  prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
  Cargadeturno c = Cargarturno("", 1);
  Esperarvacio(c);
  EXPECT_TRUE(c.mensajes.empty());
}

TEST_F(Lectores, UnaCarpetaConElNombreDeUnArchivoCuentaComoArchivoQueFalta) {
  prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
  std::remove(Ruta("tarvelo1.dat").c_str());
  boost::filesystem::create_directory(Ruta("tarvelo1.dat"));
  Cargadeturno c = Cargarturno(datos, 1);
  Esperarvacio(c);
  EXPECT_TRUE(c.mensajes.empty());
}

// A record file of more records than a shift can have (store/limites.h; a
// sparse file) is refused before it is read: the load ends empty with the
// side's read failure, the file's path and why, with its size and the bound;
// the teacher file's closes a viewer on the screen. One record less loads.
TEST_F(Lectores, UnArchivoMayorQueUnTurnoSeRechazaNombradoConSuTamano) {
  struct Caso {
    const char* nombre;
    std::uint64_t registro;
    std::u16string texto;
    bool cerrar;
  };
  const Caso casos[] = {
      {"acma\xC3\xB1" "ana.dat", sizeof(Profesor),
       u"Error durante la lectura del archivo de datos de los profesores de este turno.", true},
      {"mat1.dat", sizeof(Asignatura), std::u16string(kLecturaasignaturas), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
    const std::uint64_t tamano = std::uint64_t(kMaximoderegistros + 1) * c.registro;
    ASSERT_EQ(truncate(Ruta(c.nombre).c_str(), off_t(tamano)), 0);
    Cargadeturno carga = Cargarturno(datos, 1);
    Esperarvacio(carga);
    EXPECT_EQ(carga.cerrar, c.cerrar);
    EXPECT_EQ(carga.mensajes,
              std::vector<std::u16string>{c.texto + u"\n" + Utf8aUtf16(Ruta(c.nombre)) + u"\nOcupa " +
                                          Textodebytes(tamano) + u" bytes, más de los " + Textodebytes(tamano - 1) +
                                          u" que puede ocupar: ningún turno tiene tantos datos."});
    // The most records a shift can have, the school's first and free slots
    // after them: the shift loads whole.
    ASSERT_EQ(truncate(Ruta(c.nombre).c_str(), off_t(tamano - c.registro)), 0);
    carga = Cargarturno(datos, 1);
    EXPECT_TRUE(carga.completa);
    EXPECT_TRUE(carga.mensajes.empty());
    EXPECT_EQ(c.registro == sizeof(Profesor) ? carga.tablas.profesores.registros.size()
                                             : carga.tablas.asignaturas.registros.size(),
              std::size_t(kMaximoderegistros));
  }
}

}  // namespace
}  // namespace tarvelo
