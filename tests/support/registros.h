#pragma once
// Records, record files and the data folder for tests of every subsystem:
// teachers and subjects made by hand, their bytes, and the process's open
// descriptors (a file left open is a fault the tests look for).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/diario.h"
#include "store/registros.h"
#include "tests/support/carpetas.h"

namespace prueba {

tarvelo::Profesor Hacerprofesor(std::u16string_view apellido, std::u16string_view nombre,
                                std::int32_t numero);
// The group code is worked out from the year and the division, as entry does.
tarvelo::Asignatura Hacerasignatura(std::u16string_view nombre, std::int32_t profesor,
                                    std::int32_t numero, std::int32_t anio,
                                    std::u16string_view division);

// The bytes of records (or cells) as a file holds them.
template <class T>
std::vector<unsigned char> Bytesde(const std::vector<T>& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(v.data());
  return std::vector<unsigned char>(p, p + v.size() * sizeof(T));
}

template <class Registro>
void Escribirregistros(const std::string& ruta, const std::vector<Registro>& registros) {
  Escribirbytes(ruta, Bytesde(registros));
}

// The journal a change of records writes in the data folder `carpeta`, with
// the timetable it voids as the folder holds it now; with its commit record
// when `confirmado` (the change's writes were all made). It names the
// folder's working set, which is given an identity first when it has none
// (durable/identidad.h).
std::string Diariode(const std::string& carpeta, const tarvelo::Cambioderegistros& cambio, bool confirmado = false);

// One write of a change made straight into the open file `fd`, with no
// journal, and flushed: what a change leaves in its files when a run dies
// before its end. 0 or the errno.
int Aplicarescritura(int fd, const tarvelo::Escrituraenlugar& escritura);

// What a start does with a journal it finds in the data folder `carpeta`,
// every shift's timetable being what a change voids.
tarvelo::Resultadodependiente Terminarpendiente(const std::string& carpeta);

// The data folder, made as the program makes it at start-up, "/" at the end.
std::string Carpetadedatos();

// Open descriptors of this process.
int Descriptoresabiertos();
// Those of them open on a file inside a folder (ending in "/").
int Descriptoresen(const std::string& carpeta);

}  // namespace prueba
