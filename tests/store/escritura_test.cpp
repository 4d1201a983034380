// Confirmed writes into an open record file: kept only when written, flushed
// and read back equal; otherwise the old bytes and size come back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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

// A disk that misbehaves once, as a real one may: the n-th write or read at a
// position is interrupted by a signal before it does anything (EINTR), the
// n-th write puts other bytes than it was given and says it wrote them all,
// or a cut says it was done and was not.
class Discoraro : public tarvelo::Accesoaarchivos {
 public:
  int interrumpirescritura = 0, interrumpirlectura = 0, alterarescritura = 0;
  bool cortefalso = false;
  int escrituras = 0, lecturas = 0;

  long Escribiren(int descriptor, const void* datos, std::size_t cantidad, std::int64_t posicion,
                  int& error) override {
    ++escrituras;
    if (escrituras == interrumpirescritura) {
      error = EINTR;
      return -1;
    }
    if (escrituras == alterarescritura && cantidad > 0) {
      const auto* b = static_cast<const unsigned char*>(datos);
      std::vector<unsigned char> otros(b, b + cantidad);
      otros[0] ^= 0x20;
      return Accesoaarchivos::Escribiren(descriptor, otros.data(), cantidad, posicion, error);
    }
    return Accesoaarchivos::Escribiren(descriptor, datos, cantidad, posicion, error);
  }
  long Leeren(int descriptor, void* datos, std::size_t cantidad, std::int64_t posicion,
              int& error) override {
    ++lecturas;
    if (lecturas == interrumpirlectura) {
      error = EINTR;
      return -1;
    }
    return Accesoaarchivos::Leeren(descriptor, datos, cantidad, posicion, error);
  }
  bool Truncar(int descriptor, std::int64_t tamano, int& error) override {
    if (!cortefalso) return Accesoaarchivos::Truncar(descriptor, tamano, error);
    error = 0;
    return true;
  }
};

// An interrupted call is made again: the old bytes' read, the write and the
// read-back alike.
TEST_F(Escritura, UnaLlamadaInterrumpidaSeRepite) {
  const struct {
    int escritura, lectura;
  } casos[] = {{1, 0}, {0, 1}, {0, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(&c - casos);
    prueba::Escribirtexto(ruta, "abcdefgh");
    Discoraro disco;
    disco.interrumpirescritura = c.escritura;
    disco.interrumpirlectura = c.lectura;
    EXPECT_EQ(tarvelo::Escribirconfirmado(disco, fd, 2, "XY", 2), 0);
    EXPECT_EQ(Texto(), "abXYefgh");
    EXPECT_EQ(disco.escrituras, c.escritura ? 2 : 1);
  }
}

// A write the disk says it made whole but that left other bytes is found by
// the read-back: refused, and the old bytes come back.
TEST_F(Escritura, LoQueSeLeeDistintoDeLoEscritoSeDeshace) {
  Discoraro disco;
  disco.alterarescritura = 1;
  EXPECT_EQ(tarvelo::Escribirconfirmado(disco, fd, 6, "123456", 6), EIO);
  EXPECT_EQ(Texto(), "abcdefgh");
  EXPECT_EQ(disco.escrituras, 2);  // the change, then the old bytes back
}

// A cut the disk says it made but that left the file as it was: not taken
// for an empty file.
TEST_F(Escritura, UnCorteQueNoVaciaNoCuenta) {
  Discoraro disco;
  disco.cortefalso = true;
  EXPECT_EQ(tarvelo::Vaciarconfirmado(disco, fd), EIO);
  EXPECT_EQ(Texto(), "abcdefgh");
}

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
