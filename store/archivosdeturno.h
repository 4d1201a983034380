#pragma once
// The one map from a shift to its file names in the data folder (UTF-8 on
// disk). Any shift other than 1 and 2 is taken as 3.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

struct Archivosdeturno {
  const char* profesores;   // "acmañana.dat", "actarde.dat", "acnoche.dat"
  const char* asignaturas;  // "mat1.dat", "mat2.dat", "mat3.dat"
  const char* ordenacion;   // "tarvelo1.dat", "tarvelo2.dat", "tarvelo3.dat"
};

const Archivosdeturno& Archivosdelturno(std::int32_t turno);

// The three shifts' timetable files: what is made from the records, and goes
// when the records may hold part of a change.
std::vector<std::string> Ordenacionesdeturnos();

constexpr const char* kArchivoindice = "indice.dat";

}  // namespace tarvelo
