// How large a data file can be, by what its records can address.
#include "store/limites.h"

#include <gtest/gtest.h>

#include "store/indice.h"

namespace tarvelo {
namespace {

TEST(Limites, UnTurnoTieneALoSumoUnRegistroPorCeldaDeCadaGrupo) {
  EXPECT_EQ(kGruposposibles, 2575);  // group codes 0 (year 1, "A") to 2574 (year 99, "26")
  EXPECT_EQ(kMaximoderegistros, 139050);
  EXPECT_TRUE(Registrosadmitidos(0));
  EXPECT_TRUE(Registrosadmitidos(139050));
  EXPECT_FALSE(Registrosadmitidos(139051));
}

// Each name of the data folder has its own bound: a record file, whole
// records up to the bound and less than one more; a timetable, one row per
// group; the index, its reader's; any other name, the largest of them.
TEST(Limites, CadaArchivoDeLaCarpetaTieneElTamanoQueSusRegistrosPermiten) {
  struct Caso {
    const char* nombre;
    std::uint64_t maximo;
  };
  const Caso casos[] = {
      {"acma\xC3\xB1" "ana.dat", 139051ULL * 124 - 1},
      {"actarde.dat", 139051ULL * 124 - 1},
      {"acnoche.dat", 139051ULL * 124 - 1},
      {"mat1.dat", 139051ULL * 424 - 1},
      {"mat2.dat", 139051ULL * 424 - 1},
      {"mat3.dat", 139051ULL * 424 - 1},
      {"tarvelo1.dat", 139050ULL * 216},
      {"tarvelo2.dat", 139050ULL * 216},
      {"tarvelo3.dat", 139050ULL * 216},
      {"indice.dat", std::uint64_t(kTamanomaximodeindice)},
      {"otro.dat", 139051ULL * 424 - 1},
      {"acmanana.dat", 139051ULL * 424 - 1},  // not the teacher file's name
      {"", 139051ULL * 424 - 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Tamanomaximo(c.nombre), c.maximo);
  }
}

TEST(Limites, ElNombreSinCarpeta) {
  EXPECT_EQ(Nombresincarpeta("/d/e/mat1.dat"), "mat1.dat");
  EXPECT_EQ(Nombresincarpeta("mat1.dat"), "mat1.dat");
  EXPECT_EQ(Nombresincarpeta("/d/"), "");
}

}  // namespace
}  // namespace tarvelo
