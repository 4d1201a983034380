#include "platform/instanciaunica.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QWidget>

#include "tests/support/carpetas.h"

namespace plataforma {
namespace {

class Instancia : public prueba::ConEntorno {};

TEST_F(Instancia, LaSegundaPideLevantarLaVentanaDeLaPrimera) {
  Instanciaunica primera;
  ASSERT_TRUE(primera.Tomar("Tarvelo 1.0"));
  QWidget ventana;
  ventana.setWindowTitle("Tarvelo 1.0");
  ventana.showMinimized();
  ASSERT_TRUE(ventana.isMinimized());
  primera.Establecerventana(&ventana);

  Instanciaunica segunda;
  EXPECT_FALSE(segunda.Tomar("Tarvelo 1.0"));
  QElapsedTimer t;
  t.start();
  while (ventana.isMinimized() && t.elapsed() < 3000) QApplication::processEvents();
  EXPECT_FALSE(ventana.isMinimized());
}

TEST_F(Instancia, OtroTituloNoLevantaNada) {
  Instanciaunica primera;
  ASSERT_TRUE(primera.Tomar("Tarvelo 1.0"));
  QWidget ventana;
  ventana.setWindowTitle("Tarvelo 1.0 - Escuela");  // a set is open
  ventana.showMinimized();
  primera.Establecerventana(&ventana);
  Instanciaunica segunda;
  EXPECT_FALSE(segunda.Tomar("Tarvelo 1.0"));
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  EXPECT_TRUE(ventana.isMinimized());
}

// The window given may be destroyed before the instance: a later request
// finds none and raises nothing.
TEST_F(Instancia, UnaVentanaDestruidaNoSeLevanta) {
  Instanciaunica primera;
  ASSERT_TRUE(primera.Tomar("Tarvelo 1.0"));
  auto* ventana = new QWidget;
  ventana->setWindowTitle("Tarvelo 1.0");
  primera.Establecerventana(ventana);
  delete ventana;
  Instanciaunica segunda;
  EXPECT_FALSE(segunda.Tomar("Tarvelo 1.0"));
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
}

TEST_F(Instancia, AlTerminarLaPrimeraOtraPuedeEmpezar) {
  {
    Instanciaunica primera;
    ASSERT_TRUE(primera.Tomar("t"));
  }
  Instanciaunica nueva;
  EXPECT_TRUE(nueva.Tomar("t"));
}

// Sets (or unsets, with nullopt) an environment variable while it lives.
class Variable {
 public:
  Variable(const char* nombre_, std::optional<std::string> valor) : nombre(nombre_) {
    if (const char* v = std::getenv(nombre)) anterior = v;
    if (valor)
      setenv(nombre, valor->c_str(), 1);
    else
      unsetenv(nombre);
  }
  ~Variable() {
    if (anterior)
      setenv(nombre, anterior->c_str(), 1);
    else
      unsetenv(nombre);
  }

 private:
  const char* nombre;
  std::optional<std::string> anterior;
};

// The folder Qt gives for the runtime folder may be empty (no
// XDG_RUNTIME_DIR and no usable folder under the temporary one), and one
// given may be relative: then no lock is taken, nothing is made in the root
// or the current folder, and every start runs.
TEST_F(Instancia, SinCarpetaAbsolutaNoHayBloqueoYTodasArrancan) {
  const std::string raiz = entorno.Raiz();
  ASSERT_EQ(mkdir((raiz + "/relativa").c_str(), 0700), 0);
  char actual[4096];
  ASSERT_NE(getcwd(actual, sizeof actual), nullptr);
  ASSERT_EQ(chdir(raiz.c_str()), 0);
  {
    Instanciaunica primera(QStringLiteral("relativa")), segunda(QStringLiteral("relativa"));
    EXPECT_TRUE(primera.Tomar("t"));
    EXPECT_TRUE(segunda.Tomar("t"));
  }
  EXPECT_EQ(chdir(actual), 0);
  EXPECT_TRUE(prueba::Archivosde(raiz + "/relativa").empty());

  // No XDG_RUNTIME_DIR, and where Qt would make one under the temporary
  // folder there is a file: Qt gives an empty folder.
  Variable tmpdir("TMPDIR", raiz);
  Variable runtime("XDG_RUNTIME_DIR", std::nullopt);
  prueba::Escribirtexto(raiz + "/runtime-" + getpwuid(geteuid())->pw_name, "no es una carpeta");
  ASSERT_TRUE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
  Instanciaunica primera, segunda;
  EXPECT_TRUE(primera.Tomar("t"));
  EXPECT_TRUE(segunda.Tomar("t"));
}

int Sinbloqueos(int, int) {
  errno = ENOLCK;
  return -1;
}

int Tomadoporotro(int, int) {
  errno = EWOULDBLOCK;
  return -1;
}

// Puts flock back whatever happens in the test.
struct Bloqueofalso {
  explicit Bloqueofalso(Funciondebloqueo f) { Establecerbloqueo(f); }
  ~Bloqueofalso() { Establecerbloqueo(nullptr); }
};

// Only a lock held by another process means another instance: a lock the
// system cannot give lets the program run without the rule.
TEST_F(Instancia, SoloUnBloqueoAjenoEsOtraInstancia) {
  {
    Bloqueofalso falso(Sinbloqueos);
    Instanciaunica primera, segunda;
    EXPECT_TRUE(primera.Tomar("t"));
    EXPECT_TRUE(segunda.Tomar("t"));
  }
  Bloqueofalso falso(Tomadoporotro);
  Instanciaunica otra;
  EXPECT_FALSE(otra.Tomar("t"));
}

}  // namespace
}  // namespace plataforma
