#include "tests/app/estado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "durable/reemplazo.h"
#include "sets/archivodeconjunto.h"
#include "sets/nota.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"

namespace prueba {
namespace {

bool Esderegistros(const std::string& nombre) {
  for (int turno = 1; turno <= 3; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    if (nombre == a.profesores || nombre == a.asignaturas) return true;
  }
  return false;
}

// A record file without a byte holds no records, as a missing one: choosing
// a shift makes its two files empty, as the first start makes shift 1's.
bool Vacioderegistros(const std::string& nombre, const std::vector<unsigned char>& bytes) {
  return bytes.empty() && Esderegistros(nombre);
}

// The record files among files by name, those that hold records.
using Registros = std::map<std::string, std::vector<unsigned char>>;

Registros Soloregistros(const Registros& archivos) {
  Registros r;
  for (const auto& [nombre, bytes] : archivos)
    if (Esderegistros(nombre) && !bytes.empty()) r.emplace(nombre, bytes);
  return r;
}

// The files a set file holds, by name on disk; nothing when it is not there
// or is no sound set.
std::optional<Registros> Miembros(const std::string& archivo) {
  const int fd = open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  tarvelo::Contenidodeconjunto c;
  c.defecto = tarvelo::Defectodeconjunto::ilegible;
  if (fstat(fd, &st) == 0) c = tarvelo::Leercabecera(fd, std::uint64_t(st.st_size));
  close(fd);
  if (c.defecto != tarvelo::Defectodeconjunto::ninguno) return std::nullopt;
  const std::vector<unsigned char> bytes = Leerbytes(archivo);
  Registros r;
  for (const tarvelo::Miembrodeconjunto& m : c.miembros) {
    if (m.posicion + m.tamano > bytes.size()) return std::nullopt;
    const auto desde = bytes.begin() + std::ptrdiff_t(m.posicion);
    r.emplace(tarvelo::Nombreendisco(m.nombre), std::vector<unsigned char>(desde, desde + std::ptrdiff_t(m.tamano)));
  }
  return r;
}

// The set file the data folder's note names, by its name, looked for in the
// set files' folder (a start in another folder names the same file there),
// and what it holds against the working records.
std::string Lineadenota(const std::string& datos, const std::string& conjuntos) {
  int error = 0;
  const std::optional<std::u16string> nota = tarvelo::Leernota(datos, error);
  if (error) return "nota no se lee";
  if (!nota) return "nota ninguna";
  const std::string ruta = tarvelo::Utf16aUtf8(*nota);
  const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
  if (!Existe(conjuntos + nombre)) return "nota " + nombre + ": sin archivo";
  const std::optional<Registros> suyos = Miembros(conjuntos + nombre);
  if (!suyos) return "nota " + nombre + ": no es un conjunto";
  return "nota " + nombre +
         (Soloregistros(*suyos) == Soloregistros(Instantanea(datos)) ? ": sus registros" : ": otros registros");
}

}  // namespace

std::vector<std::string> Lineasdecarpeta(const std::string& que, const std::string& carpeta) {
  std::vector<std::string> lineas;
  for (const auto& [nombre, bytes] : Instantanea(carpeta))
    if (!Vacioderegistros(nombre, bytes))
      lineas.push_back(que + " " + nombre +
                       (nombre.ends_with("/") ? "" : " " + std::to_string(bytes.size()) + " " + Huella(bytes)));
  return lineas;
}

std::string Enunalinea(const std::u16string& texto) {
  std::string r;
  for (char c : tarvelo::Utf16aUtf8(texto)) {
    if (c == '\n') {
      if (!r.ends_with(" / ")) r += " / ";
    } else {
      r += c;
    }
  }
  return r;
}

std::vector<std::string> Estadodelinicio(TFEdit& f, const plataforma::Dialogosguionados& dialogos,
                                         const std::string& conjuntos) {
  std::vector<std::string> lineas = Lineasdecarpeta("dato", Campos(f).directorio);
  // A save killed between naming its new file and renaming it over the set
  // file leaves it beside, under its temporary name, as an editor's save
  // would: the set file itself is the old one or the new one whole, and that
  // is what is held against the starts before and after.
  for (std::string& l : Lineasdecarpeta("conjunto", conjuntos)) {
    const std::string nombre = l.substr(9, l.find(' ', 9) - 9);
    if (!tarvelo::Esnombretemporal(nombre)) lineas.push_back(std::move(l));
  }
  lineas.push_back("titulo " + f.windowTitle().toStdString());
  // Whose set a run cut now would start as: the note's file, which must not
  // hold other records once the working ones are in another set file.
  lineas.push_back(Lineadenota(Campos(f).directorio, conjuntos));
  for (const tarvelo::Lineadeindice& l : tarvelo::Lineasdelarbol(*f.TreeView1))
    lineas.push_back("arbol " + std::to_string(l.nivel) + " " + tarvelo::Utf16aUtf8(l.texto));
  for (const plataforma::Llamada& l : dialogos.llamadas) lineas.push_back("mensaje " + Enunalinea(l.cuadro.texto));
  lineas.push_back(std::string("guardado ") + (Campos(f).guardado ? "si" : "no"));
  return lineas;
}

}  // namespace prueba
