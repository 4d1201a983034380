// The check that no two classes of a program share a name. Two different
// classes of one qualified name (a struct of a header and a class of a .cpp
// file that happen to be called alike) break the one-definition rule without
// a word from the compiler or the linker: the linker keeps one copy of each
// inline member function, an implicit destructor among them, and the other
// class's objects run it. Which copy wins depends on the build (without
// optimisation, or once inlining changes), so no test of behaviour is sure to
// see it. This reads the debugging information of every object listed and
// names each class, struct, union or enumeration visible outside its file
// (not in an anonymous namespace, not local to a function) that one program
// defines in more than one place (file and line).
//
//   tarvelo-clases [--compilacion CARPETA] [--propia CARPETA]... [--locales] LISTA...
//
// LISTA: one program, its objects one a line; each program is judged on its
// own (two test executables may each have a class of one name), every object
// read once. Only names with a definition under a --propia folder (the
// sources, the build) are judged: a system header reached through two
// spellings of its path is none of ours. --compilacion: the folder every
// object was compiled in (Ninja compiles each source from the build folder),
// taken for the one each object names. --locales also lists the visible
// classes defined in a .cpp file, to be put in an anonymous namespace unless
// a header declares them (informative).
// Ends with 1 when a name is defined in more than one place, 2 when an object
// cannot be read or none was listed.
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/clases/dwarf.h"

namespace {

std::string Normal(const std::string& ruta) {
  return std::filesystem::path(ruta).lexically_normal().string();
}

struct Propias {
  std::vector<std::string> carpetas;  // normalised, ending in "/"
  bool Contiene(const std::string& ruta) const {
    if (carpetas.empty()) return true;
    for (const std::string& c : carpetas)
      if (ruta.rfind(c, 0) == 0) return true;
    return false;
  }
  // The path shown: under the first folder that holds it, relative to it.
  std::string Mostrar(const std::string& ruta) const {
    for (const std::string& c : carpetas)
      if (ruta.rfind(c, 0) == 0) return ruta.substr(c.size());
    return ruta;
  }
};

using Lugares = std::map<std::string, std::set<std::string>>;  // "file:line" -> objects

}  // namespace

int main(int argc, char** argv) {
  Propias propias;
  std::vector<std::string> listas;
  bool locales = false;
  std::string compilacion;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--propia" && i + 1 < argc) {
      std::string c = Normal(argv[++i]);
      if (c.empty() || c.back() != '/') c += '/';
      propias.carpetas.push_back(c);
    } else if (a == "--compilacion" && i + 1 < argc) {
      compilacion = argv[++i];
    } else if (a == "--locales") {
      locales = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "uso: tarvelo-clases [--compilacion CARPETA] [--propia CARPETA]... [--locales] LISTA...\n";
      return 2;
    } else {
      listas.push_back(a);
    }
  }
  // Each program: its name (the list's, without folder and ".txt") and objects.
  std::vector<std::pair<std::string, std::vector<std::string>>> programas;
  std::set<std::string> todos;
  for (const std::string& l : listas) {
    std::ifstream f(l);
    if (!f) {
      std::cerr << "No se pudo leer la lista " << l << "\n";
      return 2;
    }
    std::vector<std::string> objetos;
    for (std::string linea; std::getline(f, linea);)
      if (!linea.empty()) objetos.push_back(Normal(linea));
    programas.emplace_back(std::filesystem::path(l).stem().string(), objetos);
    todos.insert(objetos.begin(), objetos.end());
  }
  if (todos.empty()) {
    std::cerr << "Ningún objeto en las listas: nada que comprobar.\n";
    return 2;
  }

  // Every object read once, the objects shared out among a few threads; of
  // each definition its name and place ("file:line", the path normalised).
  struct Leida {
    std::string nombre, lugar;
    bool propia;
  };
  const std::vector<std::string> objetos(todos.begin(), todos.end());
  std::vector<std::vector<Leida>> leidas(objetos.size());
  const std::size_t hilos = std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
  std::vector<std::string> errores(hilos);
  {
    std::vector<std::future<void>> partes;
    for (std::size_t h = 0; h < hilos; ++h) {
      partes.push_back(std::async(std::launch::async, [&, h] {
        for (std::size_t i = h; i < objetos.size(); i += hilos) {
          try {
            std::map<std::string, std::pair<std::string, bool>> normales;
            for (clases::Definicion& d : clases::Leerdefiniciones(objetos[i], compilacion)) {
              auto n = normales.find(d.archivo);
              if (n == normales.end()) {
                const std::string normal = Normal(d.archivo);
                n = normales.emplace(d.archivo, std::pair{normal, propias.Contiene(normal)}).first;
              }
              leidas[i].push_back({std::move(d.nombre), n->second.first + ":" + std::to_string(d.linea),
                                   n->second.second});
            }
          } catch (const std::exception& e) {
            errores[h] += std::string(e.what()) + "\n";
          }
        }
      }));
    }
  }
  bool ilegible = false;
  for (const std::string& e : errores) {
    if (e.empty()) continue;
    std::cerr << e;
    ilegible = true;
  }
  if (ilegible) return 2;
  std::map<std::string, std::size_t> indice;
  for (std::size_t i = 0; i < objetos.size(); ++i) indice[objetos[i]] = i;
  // The names judged: those with a definition of ours somewhere.
  std::set<std::string> propios;
  for (const auto& l : leidas)
    for (const Leida& d : l)
      if (d.propia) propios.insert(d.nombre);

  // A clash is told once, with every program it is in.
  std::map<std::pair<std::string, Lugares>, std::vector<std::string>> repetidos;
  std::set<std::string> localesvistos;
  for (const auto& [programa, suyos] : programas) {
    std::map<std::string, Lugares> vistos;
    for (const std::string& o : suyos)
      for (const Leida& d : leidas[indice[o]])
        if (propios.count(d.nombre)) vistos[d.nombre][d.lugar].insert(o);
    for (const auto& [nombre, lugares] : vistos) {
      for (const auto& [lugar, donde] : lugares) {
        const std::string archivo = lugar.substr(0, lugar.rfind(':'));
        if (archivo.ends_with(".cpp") || archivo.ends_with(".cc"))
          localesvistos.insert(nombre + " en " + propias.Mostrar(lugar));
      }
      if (lugares.size() > 1) repetidos[{nombre, lugares}].push_back(programa);
    }
  }
  if (locales)
    for (const std::string& l : localesvistos) std::cout << "local: " << l << "\n";
  for (const auto& [clave, programasde] : repetidos) {
    const auto& [nombre, lugares] = clave;
    std::cout << nombre << " se define en " << lugares.size() << " lugares (en " << programasde[0];
    if (programasde.size() > 1) std::cout << " y " << programasde.size() - 1 << " programas más";
    std::cout << "):\n";
    for (const auto& [lugar, donde] : lugares) {
      std::cout << "  " << propias.Mostrar(lugar) << " (";
      std::size_t n = 0;
      for (const std::string& o : donde) {
        if (n == 2) {
          std::cout << ", y " << donde.size() - 2 << " más";
          break;
        }
        std::cout << (n++ ? ", " : "") << propias.Mostrar(Normal(o));
      }
      std::cout << ")\n";
    }
  }
  // Nothing of ours read is no proof: the objects carry no debugging
  // information that this reader understands.
  if (propios.empty()) {
    std::cerr << "No se leyó ninguna clase propia en " << objetos.size()
              << " objetos: ¿se compilaron sin -g?\n";
    return 2;
  }
  std::cout << programas.size() << " programas, " << objetos.size() << " objetos, " << propios.size()
            << " nombres de clase propios; " << repetidos.size() << " definidos en más de un lugar.\n";
  return repetidos.empty() ? 0 : 1;
}
