#include "tests/support/navegador.h"

#include <gtest/gtest.h>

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

void Navegador::Guardarcaptura(const std::string& pagina, const std::string& imagen) const {
  std::filesystem::create_directories(std::filesystem::path(imagen).parent_path());
  const Salidadeprograma foto = Captura(pagina, imagen);
  ASSERT_FALSE(foto.agotado);
  EXPECT_GT(std::filesystem::exists(imagen) ? std::filesystem::file_size(imagen) : 0u, 10000u) << foto.errores;
}

}  // namespace prueba
