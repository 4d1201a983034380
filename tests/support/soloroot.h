#pragma once
// The one way a test of this project is skipped: it does what only root may
// do (give a file or a folder to another user or group, print through the
// CUPS PDF queue, whose backend runs only under a cupsd started as root).
// Run as a user, such a test is skipped and says why; run as root, as CI
// runs the tests, it runs. The README tells users so, and the test
// Omisiones (tests/omisiones.cmake) keeps every other GTEST_SKIP out.
#include <gtest/gtest.h>
#include <unistd.h>

#define PRUEBA_SOLO_ROOT(motivo)                            \
  if (geteuid() == 0) {                                     \
  } else                                                    \
    GTEST_SKIP() << "only root can run this test: " << motivo
