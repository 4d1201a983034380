#pragma once
// The one map from a shift to its file names in the data folder (UTF-8 on
// disk). Any shift other than 1 and 2 is taken as 3.
#include <cstdint>

namespace tarvelo {

struct Archivosdeturno {
  const char* profesores;   // "acmañana.dat", "actarde.dat", "acnoche.dat"
  const char* asignaturas;  // "mat1.dat", "mat2.dat", "mat3.dat"
  const char* ordenacion;   // "tarvelo1.dat", "tarvelo2.dat", "tarvelo3.dat"
};

const Archivosdeturno& Archivosdelturno(std::int32_t turno);

constexpr const char* kArchivoindice = "indice.dat";

}  // namespace tarvelo
