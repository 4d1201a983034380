#pragma once
// Everything a search shows, to hold one run of an engine to another: the
// result, notifications, progress, level, text, counts, best start and the
// file written.
#include <boost/filesystem.hpp>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/motor.h"
#include "tests/support/carpetas.h"

namespace prueba {

struct Salida {
  bool escrito;
  std::int64_t avisos;
  std::int32_t progreso, nivel;
  std::u16string estado;
  tarvelo::Contadores contadores;
  tarvelo::Puntodepartida mejor;
  std::vector<unsigned char> archivo;
  bool operator==(const Salida&) const = default;
};

inline void PrintTo(const Salida& s, std::ostream* o) {
  *o << "{escrito " << s.escrito << ", avisos " << s.avisos << ", progreso " << s.progreso
     << ", nivel " << s.nivel << ", arranques " << s.contadores.arranques << ", llenados "
     << s.contadores.llenados << ", anticipaciones " << s.contadores.anticipaciones
     << ", soluciones " << s.contadores.soluciones << ", archivo " << s.archivo.size() << " bytes}";
}

// One whole search of `m` in `modo` on its run state, cleared first, with
// the timetable file `archivo` removed before.
inline Salida Correr(tarvelo::Motor& m, int modo, const std::string& archivo) {
  tarvelo::Estadodecorrida& corrida = m.corrida;
  corrida.Limpiar();
  corrida.avisos = 0;
  boost::filesystem::remove(archivo);
  const bool escrito = tarvelo::Buscarordenaciones(m, modo);
  return {escrito, corrida.avisos.load(), m.progreso, m.nivel, m.estado, m.contadores, m.mejor,
          boost::filesystem::exists(archivo) ? Leerbytes(archivo) : std::vector<unsigned char>{}};
}

}  // namespace prueba
