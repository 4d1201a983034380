// The viewer's load of a shift from its three files, whatever they hold.
// Invariants: no crash, no memory error; a load that does not run to its end
// leaves empty tables; a complete one holds every whole record of the files
// and a timetable of exactly the groups' rows that fits its records
// (Celdascorresponden), and one refused as not fitting (kOrdenacionajena)
// was read whole and does not fit; every cell read through Posicionencelda
// (indices out of range included) is -1 or the position of a held subject
// record, and the cell texts of every list entry build, on the tables a
// complete load gives and on tables made by hand from a refused timetable
// (the cells are built from whatever tables they are given).
//
// Input: a byte for the shift (1 to 3) and which files exist (bits 2-4), and
// whether the timetable is sized for the subjects' groups (bit 5); then the
// teacher file, the subject file (each a count byte of chunks, each a repeat
// byte and one record's telling fields, then a tail of raw bytes) and the
// timetable's bytes (repeated to the groups' size when bit 5 is set).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/registros.h"
#include "store/vigencia.h"
#include "tests/fuzz/comun.h"
#include "tests/fuzz/fichas.h"
#include "viewercore/celdas.h"
#include "viewercore/lectores.h"
#include "viewercore/listas.h"
#include "viewercore/tablas.h"

namespace {

using tarvelo::Asignatura;
using tarvelo::Profesor;

constexpr std::size_t kMaximoderegistros = 64;

template <class Registro>
bool Mismosregistros(const std::vector<Registro>& a, const std::vector<Registro>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Registro)) == 0);
}

bool Vacias(const tarvelo::Tablasdeconsulta& t) {
  return t.profesores.registros.empty() && t.asignaturas.registros.empty() && t.grupos.empty() &&
         t.ordenacion.empty() && t.listaprofesores.empty() && t.listagrupos.empty();
}

// Every cell through Posicionencelda and Asignaturaencelda, and the cell texts
// of every list entry.
void Comprobarceldas(const tarvelo::Tablasdeconsulta& t) {
  const int filas = int(t.grupos.size());
  for (int g = -1; g <= filas; ++g)
    for (int celda = -1; celda <= tarvelo::kCeldas; ++celda) {
      const int j = tarvelo::Posicionencelda(t, g, celda);
      if (j < -1 || j >= int(t.asignaturas.registros.size()))
        fuzz::Fallar("Posicionencelda da " + std::to_string(j));
      const bool dentro = g >= 0 && g < filas && celda >= 0 && celda < tarvelo::kCeldas;
      if (!dentro && j != -1) fuzz::Fallar("una celda fuera de la grilla da una posición");
      if (dentro) {
        const std::int32_t v = t.ordenacion[std::size_t(g) * tarvelo::kCeldas + std::size_t(celda)];
        if (j != (v >= 0 && std::size_t(v) < t.asignaturas.registros.size() ? v : -1))
          fuzz::Fallar("Posicionencelda no da la posición guardada");
      }
      if ((j >= 0) != (tarvelo::Asignaturaencelda(t, g, celda) != nullptr))
        fuzz::Fallar("Asignaturaencelda no concuerda con Posicionencelda");
    }
  for (const std::u16string& p : t.listaprofesores) tarvelo::Llenarceldas(t, 0, p, u"");
  for (const std::u16string& g : t.listagrupos) tarvelo::Llenarceldas(t, 1, u"", g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const std::uint8_t forma = entrada.Byte();
  const std::int32_t turno = 1 + forma % 3;
  const std::string profesores =
      fuzz::Archivoderegistros<Profesor>(entrada, fuzz::Leerprofesor, 16, kMaximoderegistros);
  const std::string asignaturas =
      fuzz::Archivoderegistros<Asignatura>(entrada, fuzz::Leerasignatura, 16, kMaximoderegistros);
  std::string ordenacion = entrada.Resto();
  const std::vector<Asignatura> tablaa = fuzz::Tabla<Asignatura>(asignaturas);
  const std::size_t grupos = tarvelo::Listadegrupos(tablaa).size();
  if ((forma & 32) && !ordenacion.empty()) {
    std::string lleno;
    while (lleno.size() < grupos * tarvelo::kBytesporgrupo) lleno += ordenacion;
    ordenacion = lleno.substr(0, grupos * tarvelo::kBytesporgrupo);
  }

  fuzz::Carpetatemporal carpeta;
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  if (forma & 4) fuzz::Escribirarchivo(carpeta.Ruta() + a.profesores, profesores);
  if (forma & 8) fuzz::Escribirarchivo(carpeta.Ruta() + a.asignaturas, asignaturas);
  if (forma & 16) fuzz::Escribirarchivo(carpeta.Ruta() + a.ordenacion, ordenacion);

  const tarvelo::Cargadeturno carga = tarvelo::Cargarturno(carpeta.Ruta(), turno);
  const tarvelo::Tablasdeconsulta& t = carga.tablas;
  if (!carga.completa) {
    if (!Vacias(t)) fuzz::Fallar("una carga fallida deja tablas");
    if (carga.mensajes == std::vector<std::u16string>{std::u16string(tarvelo::kOrdenacionajena)}) {
      // Refused as not true of its records: read whole, and not true of them.
      std::vector<std::int32_t> celdas(ordenacion.size() / sizeof(std::int32_t));
      if (!(forma & 16) || grupos == 0 || ordenacion.size() != grupos * tarvelo::kBytesporgrupo)
        fuzz::Fallar("se rechazó como ajena una ordenación que no se leyó entera");
      if (!celdas.empty()) std::memcpy(celdas.data(), ordenacion.data(), celdas.size() * sizeof(std::int32_t));
      if (tarvelo::Celdascorresponden(celdas, tablaa)) fuzz::Fallar("se rechazó una ordenación que corresponde");
      tarvelo::Tablasdeconsulta hechas;
      const std::vector<Profesor> tablap = fuzz::Tabla<Profesor>(profesores);
      hechas.profesores = {tablap, std::int32_t(tablap.size()), tablap.empty()};
      hechas.asignaturas = {tablaa, std::int32_t(tablaa.size()), tablaa.empty()};
      hechas.grupos = tarvelo::Listadegrupos(tablaa);
      hechas.ordenacion = celdas;
      hechas.listaprofesores = tarvelo::Listadeprofesores(tablap);
      hechas.listagrupos = tarvelo::Listadeetiquetasdegrupo(tablaa);
      Comprobarceldas(hechas);
    }
    return 0;
  }
  if (!tarvelo::Celdascorresponden(t.ordenacion, t.asignaturas.registros))
    fuzz::Fallar("una carga completa tiene una ordenación que no corresponde a sus registros");
  if (!Mismosregistros(t.profesores.registros, fuzz::Tabla<Profesor>(profesores)) ||
      !Mismosregistros(t.asignaturas.registros, tablaa))
    fuzz::Fallar("la carga no tiene los registros enteros de los archivos");
  if (t.grupos.size() != grupos || !tarvelo::Hayordenacion(t) ||
      t.ordenacion.size() * sizeof(std::int32_t) != ordenacion.size())
    fuzz::Fallar("la carga completa no tiene una fila por grupo");
  Comprobarceldas(t);
  return 0;
}
