#include "tests/app/apagones.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "sets/archivodeconjunto.h"
#include "tests/app/acciones.h"
#include "tests/app/corridas.h"
#include "tests/app/preparacion.h"
#include "tests/support/apagon.h"
#include "tests/support/grabacion.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

// The folders a power cut acts on; the timetables' records ("ordenada") are
// the test's own, as the start before the action had them.
const std::vector<std::string> kCarpetas = {"datos", "conjuntos"};

// "7 (rename datos/... -> ...)", numbered as the calls are counted from 1.
std::string Llamada(const apagon::Registro& r, std::size_t indice) {
  return std::to_string(indice + 1) + " (" + r.operaciones[indice].llamada + ")";
}

// The recorded calls are the ones the action made, one for one.
bool Mismasllamadas(const apagon::Grabacion& g, const std::vector<std::string>& llamadas) {
  if (g.llamadas.size() != llamadas.size()) return false;
  for (std::size_t i = 0; i < llamadas.size(); ++i)
    if (g.llamadas[i].llamada != llamadas[i]) return false;
  return true;
}

// Starts over every state, `procesos` at a time, in any order.
std::vector<Inicio> Iniciartodos(const Preparacion& p, const apagon::Registro& r, const apagon::Apagones& a,
                            std::size_t procesos) {
  std::vector<Inicio> inicios(a.distintos.size());
  Iniciosaparte(
      a.distintos.size(), procesos, p.raiz,
      [&](std::size_t i, const Raiz& raiz) {
        const apagon::Apagon& x = a.distintos[i];
        apagon::Estadotras(r.inicial, r.operaciones, x.corte, x.perdidas).Escribiren(raiz.ruta, kCarpetas);
        Copiar(p.preparado.ruta + "/ordenada", raiz.ruta + "/ordenada");
      },
      [&](std::size_t i, const Inicio& inicio) { inicios[i] = inicio; });
  return inicios;
}

// Every state started again as a new program: a start in a fork of this
// process must show exactly what it shows. How many differed.
int Compararconnuevos(const Preparacion& p, const apagon::Registro& r, const apagon::Apagones& a,
                      std::size_t procesos, const std::vector<Inicio>& inicios) {
  const Estadoenproceso enproceso = Iniciosenprocesopuestos();
  if (!enproceso) {
    std::printf("  --ambos: los inicios ya son programas nuevos; no hay con que compararlos\n");
    return 1;
  }
  Iniciosenproceso(nullptr);
  const std::vector<Inicio> nuevos = Iniciartodos(p, r, a, procesos);
  Iniciosenproceso(enproceso);
  int distintos = 0;
  for (std::size_t i = 0; i < inicios.size(); ++i) {
    const Inicio& x = inicios[i];
    const Inicio& y = nuevos[i];
    if (x.estado == y.estado && x.rotas == y.rotas && x.bien == y.bien && x.fin == y.fin) continue;
    ++distintos;
    std::printf("  estado %zu: el inicio en un proceso aparte (%s) y el programa nuevo (%s) difieren:%s%s\n", i + 1,
                x.bien ? "bien" : x.fin.c_str(), y.bien ? "bien" : y.fin.c_str(),
                Diferencia(x.estado, y.estado).c_str(), Diferencia(x.rotas, y.rotas).c_str());
  }
  std::printf("  --ambos: %zu estados iniciados de las dos maneras; distintos: %d\n", inicios.size(), distintos);
  return distintos;
}

// Starts over every state, `procesos` at a time, and holds each: how many failed.
int Juzgar(const Preparacion& p, const apagon::Registro& r, const apagon::Apagones& a, std::size_t procesos,
           bool ambos, int& enantes, int& endespues) {
  const std::vector<Inicio> inicios = Iniciartodos(p, r, a, procesos);
  int rotos = ambos ? Compararconnuevos(p, r, a, procesos, inicios) : 0;
  int mostradas = 0;
  std::map<std::string, std::size_t> vistos;  // a failure already printed whole, by its text
  for (std::size_t i = 0; i < a.distintos.size(); ++i) {
    const apagon::Apagon& x = a.distintos[i];
    enantes += inicios[i].estado == p.antes.estado;
    endespues += inicios[i].estado == p.despues.estado;
    // After the last call the action had ended and said so: only the after holds.
    const std::string fallo = Fallodelinicio(inicios[i], p.antes, p.despues, x.final, p.pasos);
    if (fallo.empty()) continue;
    // The calls once, numbered, before the first failure.
    if (!mostradas++)
      for (std::size_t k = 0; k < r.operaciones.size(); ++k) std::printf("  llamada %s\n", Llamada(r, k).c_str());
    std::string perdidas;
    for (const apagon::Unidad& u : x.perdidas) perdidas += " " + apagon::Textodeunidad(r.operaciones, u);
    ++rotos;
    const auto [igual, nuevo] = vistos.emplace(fallo, i + 1);
    std::printf("  estado %zu, apagon tras la llamada %zu%s, perdidas:%s: %s\n", i + 1, x.corte + 1,
                x.final && x.corte + 1 < r.operaciones.size() ? " (y tras la ultima)" : "",
                perdidas.empty() ? " ninguna" : perdidas.c_str(),
                nuevo ? fallo.c_str() : ("como el estado " + std::to_string(igual->second)).c_str());
  }
  std::fflush(stdout);
  return rotos;
}

// The folders of one state, kept for a look by hand; the start before and
// the start after beside them.
void Conservar(const Preparacion& p, const apagon::Registro& r, const apagon::Apagones& a, std::size_t n) {
  if (n > a.distintos.size()) {
    std::printf("no hay un estado %zu\n", n);
    return;
  }
  const apagon::Apagon& x = a.distintos[n - 1];
  const Raiz raiz{p.raiz + "/estado-" + std::to_string(n)};
  raiz.Crear();
  apagon::Estadotras(r.inicial, r.operaciones, x.corte, x.perdidas).Escribiren(raiz.ruta, kCarpetas);
  Copiar(p.preparado.ruta + "/ordenada", raiz.ruta + "/ordenada");
  for (std::size_t k = 0; k < r.operaciones.size(); ++k) std::printf("  llamada %s\n", Llamada(r, k).c_str());
  std::string perdidas;
  for (const apagon::Unidad& u : x.perdidas) perdidas += " " + apagon::Textodeunidad(r.operaciones, u);
  std::printf("estado %zu: apagon tras la llamada %zu, perdidas:%s\nsus carpetas: %s (sin iniciar)\n", n,
              x.corte + 1, perdidas.c_str(), raiz.ruta.c_str());
  for (const char* c : {"antes", "despues"})
    for (const std::string& l : c[0] == 'a' ? p.antes.estado : p.despues.estado) std::printf("  %s %s\n", c, l.c_str());
  std::fflush(stdout);
}

}  // namespace

// The files of the data folder a start deletes without reading a byte of
// them: a replace's new file never renamed into place (Borrartemporales),
// the work copy of a save or an open, and whatever lies in an unpacking
// folder (copies the swap never reads back: before its commit a swap is
// undone and they go, after it the folder holds the old set, discarded).
bool Seborrasinleer(const std::string& ruta) {
  const std::string carpeta = "datos/Quindeval/Tarvelo/";
  if (!ruta.starts_with(carpeta)) return false;
  const std::string resto = ruta.substr(carpeta.size());
  const std::size_t barra = resto.find('/');
  if (barra != std::string::npos) return tarvelo::Escarpetadedesempaquetado(resto.substr(0, barra));
  return resto == tarvelo::kArchivotemporal || tarvelo::Esnombretemporal(resto);
}

int Apagones(std::vector<std::string> nombres) {
  apagon::Limites limites;
  limites.sinleer = Seborrasinleer;
  std::size_t procesos = 4, solo = 0;
  bool contar = false, ambos = false;
  while (!nombres.empty() && nombres[0].starts_with("--")) {
    const std::string o = nombres[0];
    nombres.erase(nombres.begin());
    if (o == "--contar" || o == "--ambos") {
      (o == "--contar" ? contar : ambos) = true;
    } else if (!nombres.empty() && (o == "--todas" || o == "--fragmentos" || o == "--alazar" || o == "--procesos" ||
                                    o == "--estado")) {
      (o == "--todas"        ? limites.operaciones
       : o == "--fragmentos" ? limites.unidades
       : o == "--alazar"     ? limites.alazar
       : o == "--procesos"   ? procesos
                             : solo) = std::stoul(nombres[0]);
      nombres.erase(nombres.begin());
    } else {
      std::printf("no hay una opcion %s\n", o.c_str());
      return 64;
    }
  }
  if (nombres.empty())
    for (const Escenario& e : Escenarios()) nombres.push_back(e.nombre);
  int malos = 0;
  for (const std::string& nombre : nombres) {
    const Escenario* e = Buscarescenario(nombre);
    if (!e) {
      std::printf("no hay un escenario %s\n", nombre.c_str());
      ++malos;
      continue;
    }
    const Preparacion p = Prepararescenario(*e, true);
    if (!p.lista) {
      ++malos;
      continue;
    }
    int rotas = p.rotas;
    const std::optional<apagon::Grabacion> g = apagon::Leergrabacion(p.grabacion);
    if (!g || !Mismasllamadas(*g, p.llamadas)) {
      std::printf("%s: la grabacion no tiene las llamadas de la accion\n", nombre.c_str());
      ++malos;
      fs::remove_all(p.raiz);
      continue;
    }
    const apagon::Registro r = apagon::Modelar(*g);
    // A call the model cannot place would leave states out: the check does not hold.
    for (const std::string& aviso : r.avisos) std::printf("  sin modelo: %s\n", aviso.c_str());
    rotas += int(r.avisos.size());
    const apagon::Apagones a = apagon::Enumerar(r.inicial, r.operaciones, limites);
    if (!a.muestreados.empty()) {
      std::string cortes;
      for (std::size_t k : a.muestreados) cortes += " " + std::to_string(k + 1);
      std::printf("  muestreados (mas de %zu fragmentos pendientes) los apagones tras las llamadas%s\n",
                  limites.unidades, cortes.c_str());
    }
    if (!a.operacionesmuestreadas.empty()) {
      std::string cortes;
      for (std::size_t k : a.operacionesmuestreadas) cortes += " " + std::to_string(k + 1);
      std::printf("  y sus llamadas enteras (mas de %zu pendientes) tras las llamadas%s\n", limites.operaciones,
                  cortes.c_str());
    }
    if (solo) {
      Conservar(p, r, a, solo);
      continue;
    }
    int enantes = 0, endespues = 0;
    if (!contar) rotas += Juzgar(p, r, a, procesos, ambos, enantes, endespues);
    std::printf(
        "%s: %zu llamadas; %zu estados tras un apagon (de %zu combinaciones); inicios iguales al de antes: %d, "
        "al de despues: %d; rotos: %d\n",
        nombre.c_str(), p.llamadas.size(), a.distintos.size(), a.probados, enantes, endespues, rotas);
    std::fflush(stdout);
    malos += rotas > 0;
    fs::remove_all(p.raiz);
  }
  return malos == 0 ? 0 : 1;
}

}  // namespace prueba
