/*
 * Adds up weekly hours and writes them as a plain text report. Textoderesumen does the sums in one
 * pass over the teachers, sorts the lines on their UTF-16 labels and only then turns the labels
 * into bytes. Generarresumen makes the whole text before it replaces the file, so nothing on disk
 * is touched while the sums are made.
 */
#include "export/resumen.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "durable/reemplazo.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "viewercore/colacion.h"

namespace tarvelo {
namespace {

constexpr std::string_view kRegla = "---------------------------------";
constexpr std::string_view kFin = "\r\n";

// Tabs and line ends are left out too, so a name holding one cannot break its report line.
bool Imprimible(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

// One byte a character: the Latin-1 byte, or "?" (a pair of surrogates is one
// character).
std::string Bytesde(std::u16string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i];
    if (Imprimible(c)) {
      r += char(static_cast<unsigned char>(c));
      continue;
    }
    // Steps over the low half, so that a pair gives one "?" and not two.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
        texto[i + 1] <= 0xDFFF)
      ++i;
    r += '?';
  }
  return r;
}

// Plain text, so nothing is escaped; the degree sign U+00B0 has a Latin-1 byte of its own (B0).
std::u16string Etiquetadegrupoderesumen(const Asignatura& a) {
  return Entero(a.anio) + u"\u00B0 \"" + Textodecampo(a.division) + u"\"";
}

struct Linea {
  std::string etiqueta;
  std::int64_t horas;
};

// Label padded to the width, " = ", the hours right-aligned in two places.
void Escribirlineas(std::string& texto, const std::vector<Linea>& lineas) {
  std::size_t ancho = 0;
  for (const Linea& l : lineas) ancho = std::max(ancho, l.etiqueta.size());
  for (const Linea& l : lineas) {
    std::string horas = std::to_string(l.horas);
    if (horas.size() < 2) horas.insert(0, 2 - horas.size(), ' ');
    texto += l.etiqueta;
    texto.append(ancho - l.etiqueta.size(), ' ');
    texto += " = ";
    texto += horas;
    texto += kFin;
  }
}

void Encabezado(std::string& texto, std::string_view titulo) {
  texto += kRegla;
  texto += kFin;
  texto += titulo;
  texto += kFin;
  texto += kRegla;
  texto += kFin;
  texto += kFin;
}

}  // namespace

// Strictly less: equal names give false both ways, which std::stable_sort requires of its
// comparison.
bool Compararnombres(std::u16string_view a, std::u16string_view b) { return Compararespanol(a, b) < 0; }

std::string Textoderesumen(std::span<const Profesor> profesores, std::span<const Asignatura> asignaturas) {
  // Sums are kept wide: hours come from files and may be anything.
  std::int64_t total = 0;
  std::map<std::u16string, std::int64_t> grupos;
  std::vector<std::pair<std::u16string, std::int64_t>> docentes;
  for (const Profesor& p : profesores) {
    // Skips the record before its number is compared, so subjects whose profesor is 0 are not
    // counted for it.
    if (p.numero < 1) continue;
    std::int64_t horas = 0;
    for (const Asignatura& a : asignaturas) {
      if (a.profesor != p.numero) continue;
      horas += a.horassemanales;
      // The first subject of a group creates its entry at 0. A group whose subjects have no live
      // teacher therefore gets no line.
      grupos[Etiquetadegrupoderesumen(a)] += a.horassemanales;
    }
    // The same hours go into the group sums, so the total equals the sum of either section. A
    // teacher without subjects still gets a line, with 0.
    total += horas;
    docentes.emplace_back(Etiquetadeprofesor(p), horas);
  }
  std::stable_sort(docentes.begin(), docentes.end(),
                   [](const auto& a, const auto& b) { return Compararnombres(a.first, b.first); });

  // Converted only after grouping and sorting: two labels that differ just in characters written
  // "?" stay separate lines with their own sums.
  std::vector<Linea> lineasdegrupo;
  for (const auto& [etiqueta, horas] : grupos) lineasdegrupo.push_back({Bytesde(etiqueta), horas});
  std::vector<Linea> lineasdeprofesor;
  for (const auto& [etiqueta, horas] : docentes) lineasdeprofesor.push_back({Bytesde(etiqueta), horas});

  std::string texto;
  texto += kRegla;
  texto += kFin;
  texto += "HORAS SEMANALES DEL TURNO = " + std::to_string(total);
  texto += kFin;
  texto += kRegla;
  texto += kFin;
  texto += kFin;
  Encabezado(texto, "HORAS SEMANALES DE LOS GRUPOS");
  Escribirlineas(texto, lineasdegrupo);
  texto += kFin;
  Encabezado(texto, "HORAS SEMANALES DE LOS PROFESORES");
  Escribirlineas(texto, lineasdeprofesor);
  return texto;
}

std::string Generarresumen(const std::string& carpeta, std::span<const Profesor> profesores,
                           std::span<const Asignatura> asignaturas) {
  const std::string ruta = carpeta + kArchivoderesumen;
  const std::string texto = Textoderesumen(profesores, asignaturas);
  // Any result but 0 is a failure; its code is dropped, and the message carries only the path.
  if (Reemplazararchivo(ruta, texto.data(), texto.size()) != 0)
    throw Error{u"Se produjo un error al intentar abrir el archivo:\n" + Utf8aUtf16(ruta)};
  return ruta;
}

std::u16string Textoderesumennoabierto(const std::string& ruta) {
  return u"El resumen se guard\u00F3, pero no se pudo abrir con el programa del sistema para "
         u"archivos de texto. Puede abrirlo desde:\n" + Utf8aUtf16(ruta);
}

}  // namespace tarvelo
