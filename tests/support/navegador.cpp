#include "tests/support/navegador.h"

#include <filesystem>
#include <vector>

namespace prueba {
namespace {

std::vector<std::string> Base(const std::string& perfil) {
  return {kNavegador, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + perfil};
}

}  // namespace

Salidadeprograma Navegador::Documento(const std::string& pagina) const {
  std::vector<std::string> a = Base(perfil);
  a.insert(a.end(), {"--dump-dom", "file://" + pagina});
  return Ejecutarprograma(a, 90);
}

Salidadeprograma Navegador::Captura(const std::string& pagina, const std::string& imagen) const {
  std::filesystem::remove(imagen);
  std::vector<std::string> a = Base(perfil);
  a.insert(a.end(), {"--hide-scrollbars", "--window-size=840,1400", "--screenshot=" + imagen,
                     "file://" + pagina});
  return Ejecutarprograma(a, 90);
}

}  // namespace prueba
