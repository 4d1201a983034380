// The main of the tests that use widgets: the application object exists for
// the whole run, on Qt's offscreen platform unless another one is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/aplicacion.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  plataforma::Aplicacion aplicacion(argc, argv);
  return RUN_ALL_TESTS();
}
