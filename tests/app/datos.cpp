#include "tests/app/datos.h"

#include <algorithm>
#include <boost/filesystem.hpp>

#include "store/directorios.h"

namespace prueba {

tarvelo::Profesor Profesorde(std::int32_t numero, std::u16string_view apellido,
                             std::u16string_view nombre) {
  tarvelo::Profesor p;
  p.numero = numero;
  tarvelo::Ponercampo(p.apellido, apellido);
  tarvelo::Ponercampo(p.nombre, nombre);
  return p;
}

tarvelo::Asignatura Asignaturade(std::int32_t profesor, std::int32_t numero,
                                 std::u16string_view nombre, std::int32_t anio,
                                 std::u16string_view division) {
  tarvelo::Asignatura a;
  a.profesor = profesor;
  a.numero = numero;
  a.anio = anio;
  tarvelo::Ponercampo(a.nombre, nombre);
  tarvelo::Ponercampo(a.division, division);
  return a;
}

std::size_t Descriptoresabiertos() {
  std::size_t n = 0;
  for (auto it = boost::filesystem::directory_iterator("/proc/self/fd");
       it != boost::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

std::string Datosdeprueba() {
  return tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
}

std::vector<std::string> Archivosde(const std::string& carpeta) {
  std::vector<std::string> r;
  for (auto it = boost::filesystem::directory_iterator(carpeta);
       it != boost::filesystem::directory_iterator(); ++it)
    r.push_back(it->path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace prueba
