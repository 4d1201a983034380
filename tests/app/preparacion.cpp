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
  p.pasos = Iniciosdepasos(e.accion, p.preparado.ruta, p.trabajo);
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
  for (std::size_t k = 0; k < p.pasos.size(); ++k) {
    const Inicio& paso = p.pasos[k];
    const std::string ajeno = Nombreajeno(paso, p.antes, p.despues);
    if (paso.bien && paso.rotas.empty() && ajeno.empty()) continue;
    ++p.rotas;
    if (!paso.bien) std::printf("  paso %zu: sus pasos o su inicio no terminaron\n", k + 1);
    for (const std::string& r : paso.rotas) std::printf("  paso %zu %s\n", k + 1, r.c_str());
    if (!ajeno.empty()) std::printf("  paso %zu: %s\n", k + 1, ajeno.c_str());
  }
  return p;
}

std::vector<Inicio> Iniciosdepasos(const std::string& accion, const std::string& de, const Raiz& trabajo) {
  std::vector<Inicio> inicios;
  for (const std::string& paso : Pasosdeaccion(accion)) {
    Copiarraiz(de, trabajo);
    // The step starts the window first, as the action's own run does.
    inicios.push_back(Correr(trabajo, {"accion", "0", paso}).Bien() ? Iniciode(trabajo) : Inicio{});
  }
  return inicios;
}

namespace {

// The set file a start's note names, as its line gives it ("nota NOMBRE:
// ..."), and whether that file holds other records than the working ones.
struct Nombre {
  std::string archivo;
  bool otros = false;
};

Nombre Nombredeinicio(const Inicio& inicio) {
  for (const std::string& l : inicio.estado)
    if (l.starts_with("nota ")) {
      const std::size_t dos = l.rfind(": ");
      if (dos == std::string::npos) return {l.substr(5)};
      return {l.substr(5, dos - 5), l.ends_with(": otros registros")};
    }
  return {};
}

}  // namespace

std::string Nombreajeno(const Inicio& inicio, const Inicio& antes, const Inicio& despues) {
  if (inicio.estado == antes.estado) return "";
  const Nombre n = Nombredeinicio(inicio), d = Nombredeinicio(despues);
  if (!n.otros || n.archivo == d.archivo) return "";
  return "el conjunto lleva el nombre de " + n.archivo + ", que guarda otros registros, y la accion lo deja con el de " +
         d.archivo;
}

std::string Fallodelinicio(const Inicio& inicio, const Inicio& antes, const Inicio& despues, bool solodespues,
                           const std::vector<Inicio>& pasos) {
  const bool esdespues = inicio.estado == despues.estado;
  bool uno = esdespues || (!solodespues && inicio.estado == antes.estado);
  for (const Inicio& paso : pasos) uno = uno || (!solodespues && inicio.estado == paso.estado);
  const std::string ajeno = Nombreajeno(inicio, antes, despues);
  if (inicio.bien && inicio.rotas.empty() && uno && ajeno.empty()) return "";
  return (!inicio.rotas.empty() ? inicio.rotas[0]
          : !inicio.bien        ? "el inicio no termino (" + inicio.fin + ")"
          : !ajeno.empty()      ? ajeno
          : solodespues         ? std::string("no es el despues")
                                : std::string("ni el antes ni el despues")) +
         (uno ? "" : Diferencia(solodespues ? despues.estado : antes.estado, inicio.estado));
}

}  // namespace prueba
