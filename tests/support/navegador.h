#pragma once
// An exported page as Debian's chromium reads it, headless: the document it
// builds, and a screenshot kept for a person to look at.
#include <string>

#include "tests/support/procesos.h"

namespace prueba {

inline constexpr const char* kNavegador = "/usr/bin/chromium";

class Navegador {
 public:
  // The browser's profile lives in `carpeta`, a fresh folder of the test's.
  explicit Navegador(const std::string& carpeta) : perfil(carpeta + "/chromium") {}
  // The page's document as the browser built it (UTF-8).
  Salidadeprograma Documento(const std::string& pagina) const;
  // An 840 × 1400 screenshot of the page into `imagen`, replacing it.
  Salidadeprograma Captura(const std::string& pagina, const std::string& imagen) const;
  // The same into `imagen`'s folder, made if missing, checked as a test:
  // the browser ended in time and its picture shows the page laid out by the
  // template's style sheet (the first title box's frame, 800 pixels wide and
  // centred).
  void Guardarcaptura(const std::string& pagina, const std::string& imagen) const;

 private:
  std::string perfil;
};

}  // namespace prueba
