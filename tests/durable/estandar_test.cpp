// A program started with a standard stream closed gets "/dev/null" there,
// through the seam, before anything else can land on it; one it was given
// is left as it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "durable/estandar.h"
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
// answers through a pipe what each of 0..2 is then, and what the seam saw.
std::string Enunhijo(std::vector<int> cerrados) {
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return "sin tubo";
  const pid_t hijo = fork();
  if (hijo == 0) {
    // The pipe's write end is kept above the standard descriptors.
    const int escritura = fcntl(tubo[1], F_DUPFD_CLOEXEC, 10);
    std::string vistas;
    prueba::Vigilanciacon vigilancia([&](prueba::Llamada& l) {
      vistas += std::string(" ") + l.nombre;
      return 0;
    });
    for (int fd : cerrados) close(fd);
    tarvelo::Ocupardescriptoresestandar();
    std::string r = {Quees(0), Quees(1), Quees(2)};
    r += vistas;
    if (write(escritura, r.data(), r.size()) != ssize_t(r.size())) _exit(1);
    _exit(0);
  }
  close(tubo[1]);
  std::string r;
  char bufer[256];
  for (ssize_t n; (n = read(tubo[0], bufer, sizeof bufer)) > 0;) r.append(bufer, std::size_t(n));
  close(tubo[0]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? r : "el hijo falló: " + r;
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
