#pragma once
// The program's version, from the project version the build gives it.
#include <cstdint>
#include <string>

namespace tarvelo {

class Versiondeprograma {
 public:
  Versiondeprograma();
  // "a.b", for window titles.
  std::u16string Versioncorta() const;
  // "Versión: a.b  Build: c.d", for the About box.
  std::u16string Versioncompleta() const { return texto; }
  std::int32_t Mayor() const { return mayor; }
  std::int32_t Menor() const { return menor; }

  // The texts for given numbers (what the constructor builds from the build's).
  Versiondeprograma(std::int32_t mayor, std::int32_t menor, std::int32_t revision,
                    std::int32_t compilacion);

 private:
  std::u16string texto;
  std::int32_t mayor = 0;
  std::int32_t menor = 0;
  std::int32_t revision = 0;
  std::int32_t compilacion = 0;
};

// The maker's web site and the page about this program on it: the About box
// shows the one and opens the other, the exported pages name both.
inline constexpr char16_t kSitiowebdelautor[] = u"www.quindeval.example";
inline constexpr char kPaginadelprograma[] = "https://www.quindeval.example/tarvelo/";

// "Tarvelo " + short version: the main window's title while no set is open,
// and the title a second instance looks for.
std::u16string Titulodeprograma();

}  // namespace tarvelo
