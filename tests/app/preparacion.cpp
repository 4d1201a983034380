#include "tests/app/preparacion.h"

#include <cstdio>

namespace prueba {

const Escenario* Buscarescenario(const std::string& nombre) {
  for (const Escenario& e : Escenarios())
    if (e.nombre == nombre) return &e;
  return nullptr;
}

Preparacion Prepararescenario(const Escenario& e, bool grabar) {
  Preparacion p;
  p.raiz = Nuevaraiz();
  p.preparado.ruta = p.raiz + "/preparado";
  p.trabajo.ruta = p.raiz + "/trabajo";
  p.preparado.Crear();
  p.trabajo.Crear();
  if (!Correr(p.preparado, {"preparar", e.nombre}).Bien()) {
    std::printf("%s: no se pudo preparar\n", e.nombre.c_str());
    p.rotas = 1;
    return p;
  }
  p.lista = true;
  // Before and after, each as a start over the folders the checks use; a
  // second start shows what the first did.
  Copiarraiz(p.preparado.ruta, p.trabajo);
  p.antes = Iniciode(p.trabajo);
  const Inicio otra = Iniciode(p.trabajo);
  Copiarraiz(p.preparado.ruta, p.trabajo);
  if (grabar) p.grabacion = p.raiz + "/grabacion";
  const Salida entera = Correr(p.trabajo, {"accion", "0", e.accion, p.grabacion, e.nombre});
  // The calls' names, then what the scenario's action broke of its own promises.
  std::vector<std::string> suyas;
  for (const std::string& l : entera.lineas) (l.starts_with("ROTA: ") ? suyas : p.llamadas).push_back(l);
  if (!p.llamadas.empty() && p.llamadas.back() == "hecho") p.llamadas.pop_back();
  p.despues = Iniciode(p.trabajo);
  p.mitad = Iniciodemitad(e.accion, p.preparado.ruta, p.trabajo);
  p.rotas = int(!p.antes.rotas.empty()) + int(!p.despues.rotas.empty()) + int(p.antes.estado != otra.estado) +
            int(suyas.size());
  for (const std::string& r : p.antes.rotas) std::printf("  antes %s\n", r.c_str());
  for (const std::string& r : p.despues.rotas) std::printf("  despues %s\n", r.c_str());
  for (const std::string& r : suyas) std::printf("  la accion entera: %s\n", r.substr(6).c_str());
  // An action that stops over a swap it can neither end nor undo leaves it
  // for the next start, which undoes it: that start is the start before.
  if (!entera.Bien() || (p.antes.estado == p.despues.estado) != e.detiene) {
    std::printf(e.detiene ? "%s: la accion no termino, o el inicio tras ella no es el de antes:%s\n"
                          : "%s: la accion no cambio nada o no termino%s\n",
                e.nombre.c_str(), e.detiene ? Diferencia(p.antes.estado, p.despues.estado).c_str() : "");
    ++p.rotas;
  }
  if (p.mitad && (!p.mitad->bien || !p.mitad->rotas.empty())) {
    ++p.rotas;
    if (!p.mitad->bien) std::printf("  mitad: el primer paso o su inicio no termino\n");
    for (const std::string& r : p.mitad->rotas) std::printf("  mitad %s\n", r.c_str());
  }
  return p;
}

std::optional<Inicio> Iniciodemitad(const std::string& accion, const std::string& de, const Raiz& trabajo) {
  const std::string mitad = Mitaddeaccion(accion);
  if (mitad.empty()) return std::nullopt;
  Copiarraiz(de, trabajo);
  // The step starts the window first, as the action's own run does.
  if (!Correr(trabajo, {"accion", "0", mitad}).Bien()) return Inicio{};
  return Iniciode(trabajo);
}

std::string Fallodelinicio(const Inicio& inicio, const Inicio& antes, const Inicio& despues, bool solodespues,
                           const std::optional<Inicio>& mitad) {
  const bool esdespues = inicio.estado == despues.estado;
  const bool uno = esdespues || (!solodespues && (inicio.estado == antes.estado ||
                                                  (mitad && inicio.estado == mitad->estado)));
  if (inicio.bien && inicio.rotas.empty() && uno) return "";
  return (!inicio.rotas.empty() ? inicio.rotas[0]
          : !inicio.bien        ? "el inicio no termino (" + inicio.fin + ")"
          : solodespues         ? std::string("no es el despues")
                                : std::string("ni el antes ni el despues")) +
         (uno ? "" : Diferencia(solodespues ? despues.estado : antes.estado, inicio.estado));
}

}  // namespace prueba
