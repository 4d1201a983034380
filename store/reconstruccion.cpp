#include "store/reconstruccion.h"
#include "durable/es.h"
#include "durable/mirada.h"
#include "durable/sistema.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/archivosdeturno.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"

namespace tarvelo {
namespace {

// Every whole record the file gives. A file that is not there gives none; one
// that is there (a link that leads nowhere included) but cannot be read whole
// gives none and is listed in `ilegibles`; one read that ends in part of a
// record is listed in `cortados`.
template <class Registro>
std::vector<Registro> Leer(const std::string& ruta, Registrosdeturno& turno) {
  if (!ruta.starts_with('/')) return {};
  Tabladeregistros<Registro> tabla;
  int error = 0;
  int archivo = es::Abrirdatos(ruta, false, error);
  if (archivo < 0) {
    // Nothing there is no file; a link that leads nowhere is one that does
    // not open, and so is a name that cannot even be looked at.
    if (error == ENOENT) {
      const Mirada m = Mirar(ruta);
      if (m.Falta()) return {};
      if (m.Fallida()) error = m.error;
    }
    turno.ilegibles.push_back({ruta, error});
    return {};
  }
  const Lectura lectura = Leertabla(archivo, tabla, error);
  // The size of the file that was read, not of whatever the path names by now.
  struct stat st;
  const std::uint64_t tamano = sistema::Estado(archivo, &st) == 0 ? std::uint64_t(st.st_size) : 0;
  Cerrararchivo(archivo);
  if (lectura == Lectura::fallida) {
    // A file that ended early while it was read has no code of its own.
    turno.ilegibles.push_back({ruta, error != 0 ? error : EIO, tamano});
    return {};
  }
  if (tamano % sizeof(Registro) != 0) turno.cortados.push_back({ruta, tamano, sizeof(Registro)});
  return std::move(tabla.registros);
}

// One kind of file of every shift, shift after shift.
template <class Archivo>
std::vector<Archivo> Juntar(const Registrosdelacarpeta& registros, std::vector<Archivo> Registrosdeturno::*lista) {
  std::vector<Archivo> todos;
  for (const Registrosdeturno& t : registros) todos.insert(todos.end(), (t.*lista).begin(), (t.*lista).end());
  return todos;
}

// The lines under each shift's node (the first of its text) in a tree's lines,
// as far as they form teachers with their subjects: a subject before any
// teacher and anything deeper than a subject are left out.
std::array<std::vector<Lineadeindice>, 3> Lineasdeturnos(const std::vector<Lineadeindice>& indice) {
  std::array<std::vector<Lineadeindice>, 3> lineas;
  std::array<bool, 3> vistos{};
  const std::vector<Lineadeindice> turnos = Nodosdeturnos();
  std::vector<Lineadeindice>* actual = nullptr;
  bool conprofesor = false;
  for (const Lineadeindice& l : indice) {
    if (l.nivel == 0) {
      actual = nullptr;
      conprofesor = false;
      for (std::size_t t = 0; t < turnos.size(); ++t) {
        if (l.texto != turnos[t].texto || vistos[t]) continue;
        vistos[t] = true;
        actual = &lineas[t];
        break;
      }
    } else if (actual && (l.nivel == 1 || (l.nivel == 2 && conprofesor))) {
      actual->push_back(l);
      conprofesor = true;
    }
  }
  return lineas;
}

}  // namespace

Registrosdetrabajo Hayregistrosdetrabajo(const std::string& carpeta) {
  Registrosdetrabajo r;
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    for (const char* nombre : {a.profesores, a.asignaturas}) {
      const std::string ruta = carpeta + nombre;
      if (!ruta.starts_with('/')) continue;
      int error = 0;
      es::Descriptor archivo(es::Abrirdatos(ruta, false, error));
      std::int64_t tamano = -1;
      if (archivo.Abierto()) tamano = es::Tamano(archivo.fd, error);
      if (tamano > 0) return {true, 0, {}};
      // Nothing there, or no file of records (a folder, a pipe), holds none;
      // a file that does not open or whose size cannot be told may: unless
      // another one says there are records, nothing is known.
      if (tamano < 0 && error != ENOENT && error != es::kNoregular && !r.error) {
        r.error = error ? error : EIO;
        r.ruta = ruta;
      }
    }
  }
  return r;
}

Registrosdelacarpeta Leerregistros(const std::string& carpeta) {
  Registrosdelacarpeta r;
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    Registrosdeturno& t = r[std::size_t(turno - 1)];
    t.profesores = Leer<Profesor>(carpeta + a.profesores, t);
    t.asignaturas = Leer<Asignatura>(carpeta + a.asignaturas, t);
  }
  return r;
}

std::vector<Archivoilegible> Archivosilegibles(const Registrosdelacarpeta& registros) {
  return Juntar(registros, &Registrosdeturno::ilegibles);
}

std::vector<Archivocortado> Archivoscortados(const Registrosdelacarpeta& registros) {
  return Juntar(registros, &Registrosdeturno::cortados);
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

std::vector<Lineadeindice> Indicedesderegistros(const Registrosdelacarpeta& registros,
                                                const std::vector<Lineadeindice>& indice) {
  std::vector<Lineadeindice> lineas;
  const std::vector<Lineadeindice> turnos = Nodosdeturnos();
  const std::array<std::vector<Lineadeindice>, 3> conservadas = Lineasdeturnos(indice);
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    lineas.push_back(turnos[std::size_t(turno - 1)]);
    // Teachers that share a number each list every subject of it, so files
    // of a few hundred records can ask for more lines than an index file may
    // hold, and such a tree would never read back: it stops at the limit,
    // keeping room for the shift nodes still to come.
    const std::size_t tope = kLineasmaximasdeindice - std::size_t(3 - turno);
    if (!registros[std::size_t(turno - 1)].ilegibles.empty()) {
      for (const Lineadeindice& l : conservadas[std::size_t(turno - 1)]) {
        if (lineas.size() == tope) break;
        lineas.push_back(l);
      }
      continue;
    }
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
