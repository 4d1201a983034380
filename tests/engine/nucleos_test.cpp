// How many helpers an engine takes: from the cores the process may run on,
// not the machine's count.
#include <gtest/gtest.h>
#include <sched.h>

#include "engine/motor.h"

namespace tarvelo {
namespace {

TEST(Nucleos, AyudantesPorNucleos) {
  // Half the cores each, at most four, none below two: on one to three
  // cores the two engines and the complete search already take them all.
  const std::pair<std::int32_t, std::int32_t> casos[] = {
      {1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {64, 4}};
  for (const auto& [nucleos, ayudantes] : casos)
    EXPECT_EQ(Motor::Ayudantespara(nucleos), ayudantes) << nucleos << " núcleos";
}

TEST(Nucleos, SeCuentanLosQueElProcesoPuedeUsar) {
  // Confined to one core (as taskset does), the count is one, whatever the
  // machine has; and the engine then takes no helper.
  cpu_set_t antes;
  ASSERT_EQ(sched_getaffinity(0, sizeof antes, &antes), 0);
  const int propios = CPU_COUNT(&antes);
  EXPECT_EQ(Nucleosdelproceso(), propios);
  int primero = 0;
  while (!CPU_ISSET(primero, &antes)) ++primero;
  cpu_set_t uno;
  CPU_ZERO(&uno);
  CPU_SET(primero, &uno);
  ASSERT_EQ(sched_setaffinity(0, sizeof uno, &uno), 0);
  const std::int32_t confinado = Nucleosdelproceso();
  const std::int32_t ayudantes = Motor::Ayudantespordefecto();
  ASSERT_EQ(sched_setaffinity(0, sizeof antes, &antes), 0);
  EXPECT_EQ(confinado, 1);
  EXPECT_EQ(ayudantes, 0);
}

}  // namespace
}  // namespace tarvelo
