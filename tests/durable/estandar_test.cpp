// A program started with a standard stream closed gets "/dev/null" there,
// through the seam, before anything else can land on it; one it was given
// is left as it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "durable/estandar.h"
#include "tests/support/procesos.h"
#include "tests/support/vigilancia.h"

namespace {

// What a descriptor is: "nulo" (/dev/null), "cerrado", or "otro".
char Quees(int fd) {
  struct stat st, nulo;
  if (fstat(fd, &st) != 0) return 'c';
  if (stat("/dev/null", &nulo) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == nulo.st_rdev) return 'n';
  return 'o';
}

// In a child, closes the descriptors named of 0..2, makes the call, and
// tells what each of 0..2 is then, and what the seam saw.
std::string Enunhijo(std::vector<int> cerrados) {
  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    std::string vistas;
    prueba::Vigilanciacon vigilancia([&](prueba::Llamada& l) {
      vistas += std::string(" ") + l.nombre;
      return 0;
    });
    for (int fd : cerrados) close(fd);
    tarvelo::Ocupardescriptoresestandar();
    return std::string{Quees(0), Quees(1), Quees(2)} + vistas;
  });
  return s.texto ? *s.texto : "el hijo falló";
}

TEST(Estandar, Unoqfaltaseocupaconnulo) {
  // Standard error closed: each stream asked through the seam, /dev/null
  // opened once, through it, and it lands on 2 (the lowest free).
  const std::string r = Enunhijo({2});
  EXPECT_EQ(r.substr(2, 1), "n") << r;
  EXPECT_EQ(r.substr(3), " fcntl fcntl fcntl open") << r;
}

TEST(Estandar, Todosfaltan) {
  // All three closed: the first open lands on 0 and is kept there, then
  // moved onto 1 and 2.
  const std::string r = Enunhijo({0, 1, 2});
  EXPECT_EQ(r.substr(0, 3), "nnn") << r;
}

TEST(Estandar, Ningunofaltanadasetoca) {
  const std::string r = Enunhijo({});
  EXPECT_EQ(r.find(" open"), std::string::npos) << r;
  EXPECT_EQ(r.find(" dup2"), std::string::npos) << r;
}

}  // namespace
