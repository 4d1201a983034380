#include "store/reconstruccion.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/archivosdeturno.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"

namespace tarvelo {
namespace {

// Every whole record the file gives; nothing when it cannot be opened.
template <class Registro>
std::vector<Registro> Leer(const std::string& ruta) {
  Tabladeregistros<Registro> tabla;
  Accesoaarchivos& acceso = Accesodelsistema();
  int error = 0;
  int archivo = ruta.starts_with('/') ? acceso.Abrir(ruta, false, error) : -1;
  if (archivo < 0) return {};
  Leertabla(archivo, tabla, error, acceso);
  Cerrararchivo(archivo, acceso);
  return std::move(tabla.registros);
}

}  // namespace

bool Hayregistrosdetrabajo(const std::string& carpeta) {
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    for (const char* nombre : {a.profesores, a.asignaturas})
      if (Tamanodearchivo(carpeta + nombre) > 0) return true;
  }
  return false;
}

Registrosdelacarpeta Leerregistros(const std::string& carpeta) {
  Registrosdelacarpeta r;
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    r[std::size_t(turno - 1)] = {Leer<Profesor>(carpeta + a.profesores),
                                 Leer<Asignatura>(carpeta + a.asignaturas)};
  }
  return r;
}

bool Hayregistrosvivos(const Registrosdelacarpeta& registros) {
  for (const Registrosdeturno& t : registros) {
    for (const Profesor& p : t.profesores)
      if (Profesorguardado(p)) return true;
    for (const Asignatura& a : t.asignaturas)
      if (Asignaturaguardada(a)) return true;
  }
  return false;
}

std::vector<Lineadeindice> Indicedesderegistros(const std::string& carpeta) {
  return Indicedesderegistros(Leerregistros(carpeta));
}

std::vector<Lineadeindice> Indicedesderegistros(const Registrosdelacarpeta& registros) {
  std::vector<Lineadeindice> lineas;
  const std::vector<Lineadeindice> turnos = Nodosdeturnos();
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    lineas.push_back(turnos[std::size_t(turno - 1)]);
    // Teachers that share a number each list every subject of it, so files
    // of a few hundred records can ask for more lines than an index file may
    // hold, and such a tree would never read back: it stops at the limit,
    // keeping room for the shift nodes still to come.
    const std::size_t tope = kLineasmaximasdeindice - std::size_t(3 - turno);
    const std::vector<Profesor>& profesores = registros[std::size_t(turno - 1)].profesores;
    const std::vector<Asignatura>& asignaturas = registros[std::size_t(turno - 1)].asignaturas;
    // Each teacher's subjects in file order, gathered once: the cost follows
    // the size of the files, not the teachers times the subjects.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> propias;
    for (std::size_t k = 0; k < asignaturas.size(); ++k)
      if (Asignaturaguardada(asignaturas[k])) propias[asignaturas[k].profesor].push_back(k);
    for (const Profesor& p : profesores) {
      if (!Profesorguardado(p)) continue;
      if (lineas.size() == tope) break;
      lineas.push_back({1, Textodenodo(Etiquetadeprofesor(p))});
      auto suyas = propias.find(p.numero);
      if (suyas == propias.end()) continue;
      for (std::size_t k : suyas->second) {
        if (lineas.size() == tope) break;
        const Asignatura& s = asignaturas[k];
        lineas.push_back({2, Textodenodo(Textodecampo(s.nombre) + u" " + Etiquetadegrupo(s))});
      }
    }
  }
  return lineas;
}

}  // namespace tarvelo
