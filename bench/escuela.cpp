#include "bench/escuela.h"

#include <boost/filesystem.hpp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "durable/reemplazo.h"
#include "store/archivosdeturno.h"
#include "store/protegidos.h"

namespace banco {

namespace {

template <typename T>
void Escribir(const std::string& ruta, const std::vector<T>& registros) {
  if (tarvelo::Reemplazararchivo(ruta, registros.data(), registros.size() * sizeof(T)) != 0)
    throw std::runtime_error("no se pudo escribir " + ruta);
}

// Whole records only: a partial record at the end is not read.
template <typename T>
bool Leer(const std::string& ruta, std::vector<T>& registros, std::string& error) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    error = "no se pudo abrir " + ruta;
    return false;
  }
  std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  if (f.bad()) {
    error = "no se pudo leer " + ruta;
    return false;
  }
  registros.resize(bytes.size() / sizeof(T));
  if (!registros.empty()) std::memcpy(registros.data(), bytes.data(), registros.size() * sizeof(T));
  return true;
}

}  // namespace

void Crearcarpeta(const std::string& carpeta) {
  boost::system::error_code error;
  boost::filesystem::create_directories(carpeta, error);
  // A file of that name is no folder, whatever create_directories said.
  if (!error && !boost::filesystem::is_directory(carpeta, error) && !error)
    error = boost::system::errc::make_error_code(boost::system::errc::not_a_directory);
  if (error) throw std::runtime_error("no se pudo crear la carpeta " + carpeta + ": " + error.message());
}

void Escribirescuela(const std::string& carpeta, const Escuela& escuela, std::int32_t turno) {
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  Escribir(carpeta + a.profesores, escuela.profesores);
  Escribir(carpeta + a.asignaturas, escuela.asignaturas);
}

bool Leerescuela(const std::string& carpeta, std::int32_t turno, Escuela& escuela,
                 std::string& error) {
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  return Leer(carpeta + a.profesores, escuela.profesores, error) &&
         Leer(carpeta + a.asignaturas, escuela.asignaturas, error);
}

bool Tamanodetexto(const std::string& texto, Tamano& tamano) {
  if (texto == "tiny") tamano = Tamano::diminuta;
  else if (texto == "small") tamano = Tamano::pequena;
  else if (texto == "medium") tamano = Tamano::mediana;
  else if (texto == "large") tamano = Tamano::grande;
  else if (texto == "real") tamano = Tamano::real;
  else return false;
  return true;
}

bool Variantedetexto(const std::string& texto, Variante& variante) {
  if (texto.empty() || texto == "normal") variante = Variante::normal;
  else if (texto == "tight") variante = Variante::ajustada;
  else if (texto == "infeasible") variante = Variante::imposible;
  else if (texto == "pigeonhole") variante = Variante::palomar;
  else if (texto == "hard") variante = Variante::dificil;
  else return false;
  return true;
}

const char* Nombre(Tamano t) {
  return t == Tamano::diminuta  ? "tiny"
         : t == Tamano::pequena ? "small"
         : t == Tamano::mediana ? "medium"
         : t == Tamano::grande  ? "large"
                                : "real";
}
const char* Nombre(Variante v) {
  switch (v) {
    case Variante::normal: return "normal";
    case Variante::ajustada: return "tight";
    case Variante::imposible: return "infeasible";
    case Variante::palomar: return "pigeonhole";
    default: return "hard";
  }
}

}  // namespace banco
