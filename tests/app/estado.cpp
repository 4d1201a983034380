#include "tests/app/estado.h"

#include <cstdio>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "durable/reemplazo.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"

namespace prueba {
namespace {

// A record file without a byte holds no records, as a missing one: choosing
// a shift makes its two files empty, as the first start makes shift 1's.
bool Vacioderegistros(const std::string& nombre, const std::vector<unsigned char>& bytes) {
  if (!bytes.empty()) return false;
  for (int turno = 1; turno <= 3; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    if (nombre == a.profesores || nombre == a.asignaturas) return true;
  }
  return false;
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
  for (const tarvelo::Lineadeindice& l : tarvelo::Lineasdelarbol(*f.TreeView1))
    lineas.push_back("arbol " + std::to_string(l.nivel) + " " + tarvelo::Utf16aUtf8(l.texto));
  for (const plataforma::Llamada& l : dialogos.llamadas) lineas.push_back("mensaje " + Enunalinea(l.cuadro.texto));
  lineas.push_back(std::string("guardado ") + (Campos(f).guardado ? "si" : "no"));
  return lineas;
}

}  // namespace prueba
