// A named pipe where the data folder holds a file: every reader and writer of
// the store opens it without waiting for another process to open its other
// end, and refuses it as it refuses a folder. A reader that waited would
// hang the start; each test first runs its calls in a child with an alarm,
// so that such a wait fails the test instead of hanging it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "durable/es.h"
#include "durable/sistema.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "store/registro.h"
#include "store/texto.h"
#include "tests/support/procesos.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

class Tuberias : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    datos = prueba::Carpetadedatos();
  }
  void Tuberia(const std::string& nombre) {
    ASSERT_EQ(mkfifo((datos + nombre).c_str(), 0600), 0) << nombre;
  }
  bool Estuberia(const std::string& nombre) {
    struct stat st;
    return lstat((datos + nombre).c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }
  std::string datos;
};

TEST_F(Tuberias, ElAccesoALosRegistrosSoloAbreArchivosRegulares) {
  Tuberia(Archivosdelturno(1).profesores);
  ASSERT_EQ(mkdir((datos + Archivosdelturno(1).asignaturas).c_str(), 0700), 0);
  prueba::Escribirregistros(datos + Archivosdelturno(2).profesores,
                            std::vector{prueba::Hacerprofesor(u"Gil", u"Eva", 1)});
  struct Caso {
    const char* archivo;
    bool escritura;
    int error;  // 0: it opens
  };
  const Caso casos[] = {
      {Archivosdelturno(1).profesores, false, es::kNoregular}, {Archivosdelturno(1).profesores, true, es::kNoregular},
      {Archivosdelturno(1).asignaturas, false, es::kNoregular}, {Archivosdelturno(1).asignaturas, true, es::kNoregular},
      {Archivosdelturno(2).profesores, false, 0},       {Archivosdelturno(2).profesores, true, 0},
  };
  ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] {
    for (const Caso& c : casos) {
      int error = 0;
      const int fd = es::Abrirdatos(datos + c.archivo, c.escritura, error);
      if (fd >= 0) sistema::Cerrar(fd);
    }
  }));
  const int antes = prueba::Descriptoresabiertos();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) + (c.escritura ? " rw" : " r"));
    int error = -1;
    const int fd = es::Abrirdatos(datos + c.archivo, c.escritura, error);
    EXPECT_EQ(error, c.error);
    if (c.error) {
      EXPECT_EQ(fd, -1);
      continue;
    }
    ASSERT_GE(fd, 0);
    // A regular file reads and writes as it always did: waiting.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    sistema::Cerrar(fd);
  }
  EXPECT_EQ(prueba::Descriptoresabiertos(), antes);
}

// What the start reads before it shows the tree: the record files of every
// shift (a pipe holds no records), the sizes that tell work left unsaved,
// and the index file, whose failure to read is told as for a folder.
TEST_F(Tuberias, ElInicioNoEsperaNiUnaTuberiaDeRegistrosNiElIndice) {
  Tuberia(Archivosdelturno(2).profesores);
  Tuberia(Archivosdelturno(3).asignaturas);
  Tuberia(kArchivoindice);
  prueba::Escribirregistros(datos + Archivosdelturno(1).profesores,
                            std::vector{prueba::Hacerprofesor(u"Gil", u"Eva", 1)});
  const std::string indice = datos + kArchivoindice;
  ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] {
    Leerregistros(datos);
    Hayregistrosdetrabajo(datos);
    int error = 0;
    Tamanodearchivo(indice, error);
    Leerarchivodeindice(indice);
  }));
  const Registrosdelacarpeta r = Leerregistros(datos);
  EXPECT_EQ(r[0].profesores.size(), 1u);
  EXPECT_TRUE(r[1].profesores.empty());
  EXPECT_TRUE(r[2].asignaturas.empty());
  EXPECT_TRUE(Hayregistrosdetrabajo(datos).hay);  // shift 1's teacher
  int error = 0;
  EXPECT_EQ(Tamanodearchivo(datos + Archivosdelturno(2).profesores, error), -1);
  EXPECT_EQ(error, ESPIPE);
  EXPECT_EQ(Tamanodearchivo(indice, error), -1);
  try {
    Leerarchivodeindice(indice);
    ADD_FAILURE() << "a pipe was read as an index";
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), u"No se puede abrir el archivo " + Utf8aUtf16(indice) +
                             u".\nEs una tubería con nombre, no un archivo de datos.");
  }
  EXPECT_TRUE(Estuberia(kArchivoindice));
}

// The log is written by the top-level handlers, often on the way out of a
// failed start: a pipe of its name takes nothing and holds nothing up.
TEST_F(Tuberias, ElRegistroNoEscribeEnUnaTuberia) {
  Tuberia("Tarvelo_Log.log");
  ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([] { Escribirlog(u"Excepción. Sale."); }));
  // Even with a reader at its other end, nothing goes into it.
  const int lector = open((datos + "Tarvelo_Log.log").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(lector, 0);
  Escribirlog(u"Excepción. Sale.");
  char c;
  EXPECT_EQ(read(lector, &c, 1), 0);
  close(lector);
  EXPECT_TRUE(Estuberia("Tarvelo_Log.log"));
}

}  // namespace
}  // namespace tarvelo
