/*
 * Keeps a list of faults and a position in it: each watched call is compared only with the fault
 * at that position, and a match returns its error and moves on to the next.
 */
#include "tests/app/fallas.h"

#include <cstring>

#include "durable/intercambio.h"
#include "tests/support/vigilancia.h"

namespace prueba {
namespace {

// The folder a path is directly in, as one of the places a fault names.
bool Esta(const char* ruta, Lugar lugar, const std::string& datos) {
  if (lugar == Lugar::cualquiera) return true;
  if (!ruta) return false;
  std::string r = ruta;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  // With its end slashes gone, the data folder itself no longer begins with `datos`, so it is in
  // none of the places.
  if (!r.starts_with(datos)) return false;
  const std::string dentro = r.substr(datos.size());
  const std::size_t barra = dentro.find('/');
  if (lugar == Lugar::datos) return barra == std::string::npos && !dentro.empty();
  // Exactly one slash may remain: "carpeta/x.dat" goes on, "x.dat" and "carpeta/b/x.dat" do not.
  if (barra == std::string::npos || dentro.find('/', barra + 1) != std::string::npos) return false;
  const std::string carpeta = dentro.substr(0, barra);
  return lugar == Lugar::apartado ? carpeta.starts_with(tarvelo::kPrefijoapartado)
                                  : tarvelo::Escarpetadedesempaquetado(carpeta);
}

class Enorden : public Vigilancia {
 public:
  Enorden(std::vector<Falla> f, std::string d) : Vigilancia(false), fallas(std::move(f)), datos(std::move(d)) {}
  std::size_t hechas = 0;

 protected:
  int Mirar(Llamada& l) override {
    if (hechas >= fallas.size()) return 0;
    const Falla& f = fallas[hechas];
    if (std::strcmp(l.nombre, f.llamada) != 0 || !Esta(l.ruta, f.ruta, datos) || !Esta(l.destino, f.destino, datos))
      return 0;
    if (f.entrada && (!l.ruta || Nombredearchivo(l.ruta) != f.entrada)) return 0;
    // With `vez` 2, the first fit makes `vistas` 1 and passes; the second makes it 2 and fails.
    if (++vistas < f.vez) return 0;
    ++hechas;
    vistas = 0;
    return f.error;
  }

 private:
  // Copies of the structs, not of their strings: `llamada` and `entrada` must outlive the watcher.
  std::vector<Falla> fallas;
  std::string datos;
  int vistas = 0;
};

Enorden* instalada = nullptr;

}  // namespace

void Fallarenorden(const std::vector<Falla>& fallas, const std::string& datos) {
  if (fallas.empty() || instalada) return;
  instalada = new Enorden(fallas, datos);  // for the rest of the process
  instalada->Instalar();
}

std::size_t Fallashechas() { return instalada ? instalada->hechas : 0; }

}  // namespace prueba
