// Confirmed writes into an open record file: kept only when written, flushed
// and read back equal; otherwise the old bytes and size come back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "store/escritura.h"
#include "tests/support/carpetas.h"
#include "tests/support/escriturafallida.h"

namespace {

class Escritura : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    ruta = entorno.Raiz() + "/a.dat";
    prueba::Escribirtexto(ruta, "abcdefgh");
    fd = open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override { close(fd); }
  std::string Texto() {
    auto b = prueba::Leerbytes(ruta);
    return std::string(b.begin(), b.end());
  }
  std::string ruta;
  int fd = -1;
};

TEST_F(Escritura, EnMedioAlFinalYFueraDelArchivo) {
  EXPECT_EQ(tarvelo::Escribirconfirmado(tarvelo::Accesodelsistema(), fd, 2, "XY", 2), 0);
  EXPECT_EQ(Texto(), "abXYefgh");
  EXPECT_EQ(tarvelo::Escribirconfirmado(tarvelo::Accesodelsistema(), fd, 6, "1234", 4), 0);
  EXPECT_EQ(Texto(), "abXYef1234");
  // Past the end would leave a hole: refused, nothing written.
  EXPECT_EQ(tarvelo::Escribirconfirmado(tarvelo::Accesodelsistema(), fd, 11, "z", 1), EINVAL);
  EXPECT_EQ(Texto(), "abXYef1234");
}

TEST_F(Escritura, UnFalloDevuelveLosBytesYElTamano) {
  const struct {
    int escritura, sincronizacion;
    bool parcial, persistente;
  } casos[] = {{1, 0, false, false}, {1, 0, true, false}, {0, 1, false, false}, {1, 0, true, true}};
  for (const auto& c : casos) {
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.parcial = c.parcial;
    disco.persistente = c.persistente;
    EXPECT_EQ(tarvelo::Escribirconfirmado(disco, fd, 6, "123456", 6), c.sincronizacion ? EIO : ENOSPC) << &c - casos;
    if (c.persistente) {
      // The old bytes could not be written back; the old size still was.
      EXPECT_EQ(Texto().size(), 8u);
    } else {
      EXPECT_EQ(Texto(), "abcdefgh") << &c - casos;
    }
    prueba::Escribirtexto(ruta, "abcdefgh");
  }
}

TEST_F(Escritura, VaciarConfirmado) {
  prueba::Escriturafallida truncado;
  truncado.fallartruncado = 1;
  EXPECT_NE(tarvelo::Vaciarconfirmado(truncado, fd), 0);
  EXPECT_EQ(Texto(), "abcdefgh");
  prueba::Escriturafallida sincronizacion;
  sincronizacion.fallarsincronizacion = 1;  // after the cut: the bytes come back
  EXPECT_NE(tarvelo::Vaciarconfirmado(sincronizacion, fd), 0);
  EXPECT_EQ(Texto(), "abcdefgh");
  EXPECT_EQ(tarvelo::Vaciarconfirmado(tarvelo::Accesodelsistema(), fd), 0);
  EXPECT_EQ(Texto(), "");
  EXPECT_EQ(tarvelo::Vaciarconfirmado(tarvelo::Accesodelsistema(), fd), 0);
  EXPECT_EQ(tarvelo::Vaciarconfirmado(tarvelo::Accesodelsistema(), -1), EBADF);
}

}  // namespace
