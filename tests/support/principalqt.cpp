// The main of the tests that use widgets: the application object exists for
// the whole run, on Qt's offscreen platform unless another one is asked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <string>

#include "platform/aplicacion.h"

namespace {

// Without a session's runtime folder (CI, a console) Qt makes
// "runtime-<user>" in the temporary folder as it starts and leaves it there:
// the run gets one of its own, removed at its end. A death test's child
// finds the folder of its parent's test in XDG_RUNTIME_DIR and makes none.
struct Carpetadeejecucion {
  Carpetadeejecucion() {
    const char* actual = std::getenv("XDG_RUNTIME_DIR");
    if (actual && *actual) return;
    std::string plantilla = (boost::filesystem::temp_directory_path() / "tarvelo-prueba-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) return;
    carpeta = plantilla;
    setenv("XDG_RUNTIME_DIR", carpeta.c_str(), 1);
  }
  ~Carpetadeejecucion() {
    if (carpeta.empty()) return;
    boost::system::error_code e;
    boost::filesystem::remove_all(carpeta, e);
  }
  std::string carpeta;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Carpetadeejecucion ejecucion;
  ::testing::InitGoogleTest(&argc, argv);
  int r;
  {
    plataforma::Aplicacion aplicacion(argc, argv);
    r = RUN_ALL_TESTS();
  }
  return r;
}
