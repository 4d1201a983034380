#pragma once
// Records and working files for the main window's tests.
#include <cstring>
#include <string>
#include <vector>

#include "store/registros.h"
#include "tests/support/carpetas.h"

namespace prueba {

tarvelo::Profesor Profesorde(std::int32_t numero, std::u16string_view apellido,
                             std::u16string_view nombre);
tarvelo::Asignatura Asignaturade(std::int32_t profesor, std::int32_t numero,
                                 std::u16string_view nombre, std::int32_t anio,
                                 std::u16string_view division);

template <class Registro>
void Escribirregistros(const std::string& ruta, const std::vector<Registro>& registros) {
  std::vector<unsigned char> bytes(registros.size() * sizeof(Registro));
  if (!bytes.empty()) std::memcpy(bytes.data(), registros.data(), bytes.size());
  Escribirbytes(ruta, bytes);
}

// Shift 1's teacher file name as it is on disk.
inline constexpr const char* kProfesores1 = "acma\xC3\xB1" "ana.dat";

// How many descriptors the process holds open.
std::size_t Descriptoresabiertos();

// The data folder of the test (made when missing, 0700) with "/" at the end.
std::string Datosdeprueba();
// Names of the data folder's entries, sorted.
std::vector<std::string> Archivosde(const std::string& carpeta);

}  // namespace prueba
